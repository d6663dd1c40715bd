/*
 * Builds and runs the start page. buildPage fills the template from the connected package,
 * loadcover shows the result and then writes a tip into it, and openDrillpack switches packages,
 * returning to the earlier one when the new one does not open. The package lives in the shared
 * gclsPaper() and the tip position in the settings, not in this window, so a freshly built start
 * page picks up where this one stopped.
 */
#include "shell/whatsnew.h"

#include "content/clspaper.h"
#include "core/clsmessage.h"
#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/utility.h"
#include "platform/numbers.h"
#include "render/clstemplate.h"
#include "render/wb.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/shellstate.h"

#include <QPointer>

namespace {

const QString kSettingsKey = QStringLiteral("Orvanta/Quizmill");

QString number(qint64 n)
{
    return QString::number(n);
}

// Up to `limit` entries of a what's-new section, each an instance of block.
void addNewsRows(clsTemplate &page, bool announcements, int limit, const QString &block)
{
    // Announcements and news differ only in the getter called, so both the reading of entries and
    // the count choose by the same flag.
    clsXML &xml = gclsWhatsNewXML();
    auto read = [&](const QString &tag, int no) {
        return announcements ? xml.getWhatsNewAnnouncement(QString(), QString(), no, tag)
                             : xml.getWhatsNewNews(QString(), QString(), no, tag);
    };
    // Entry number -1 asks for the number of entries. It comes back as text; text that is no whole
    // number counts as 0 and adds no rows.
    const int count = platform::wholeNumber<qint32>(announcements
                                                        ? xml.getWhatsNewAnnouncement(QString(), QString(), -1)
                                                        : xml.getWhatsNewNews(QString(), QString(), -1))
                          .value_or(0);
    // The limit counts entries looked at, not rows added: with a limit of 3 and a blank second
    // title, two rows appear.
    for (int i = 0; i < count && i < limit; ++i) {
        const QString title = trimAll(read(QStringLiteral("title"), i));
        if (title.isEmpty())
            continue;
        page.SetVariable(QStringLiteral("newsTitle"), page.EscapeHtml(title));
        page.SetVariable(QStringLiteral("newsDetails"), trimAll(read(QStringLiteral("details"), i)));
        page.AddBlock(block);
    }
}

} // namespace

whatsnew::whatsnew(main_mdi *owner) : MdiChild(QStringLiteral("whatsnew"), QStringLiteral("Whats New"), owner) {}

QString whatsnew::templateName()
{
    return QStringLiteral("whatsnew.html");
}

QString whatsnew::buildPage()
{
    clsTemplate page;
    page.ReadTemplateFromFile(templateName());
    const clsPaper &paper = gclsPaper();
    page.SetVariable(QStringLiteral("engineVersion"), getEngineVersion());
    // Without a connected package the page gets just the engine version and noPackageBlock.
    if (paper.isConnected) {
        page.SetVariable(QStringLiteral("packageCaption"), page.EscapeHtml(trimAll(paper.caption)));
        page.SetVariable(QStringLiteral("packageVersion"), page.EscapeHtml(paper.VersionNo));
        page.SetVariable(QStringLiteral("packageTime"), number(paper.totalTime));
        page.SetVariable(QStringLiteral("packagePassScore"), number(paper.passScore));
        // At most 14 rows, numbered from 1, with their names from messages 6211 to 6224. A package
        // with 20 tests still shows 14.
        const int tests = qMin<int>(paper.totalTest, 14);
        for (int i = 1; i <= tests; ++i) {
            page.SetVariable(QStringLiteral("testName"), gclsMessage().msg(6210 + i));
            page.SetVariable(QStringLiteral("testType"), number(i));
            // A test without questions keeps its row and says so in the detail text.
            const qint16 questions = paper.gettestq(qint16(i));
            page.SetVariable(QStringLiteral("testDetail"), questions > 0 ? number(questions) + QStringLiteral(" questions")
                                                                         : QStringLiteral("No questions yet"));
            page.AddBlock(QStringLiteral("testRow"));
        }
        if (paper.haveFinalTest) {
            page.SetVariable(QStringLiteral("finalQuestions"), number(paper.totalFinalTest));
            page.AddBlock(QStringLiteral("finalTestRow"));
        }
        if (paper.haveQuiz) {
            page.SetVariable(QStringLiteral("quizQuestions"), number(paper.TotalQuiz));
            page.AddBlock(QStringLiteral("quizRow"));
        }
        // The row needs at least 11 notes; a package with exactly 10 does not get it.
        if (paper.totalStudyNotes > 10)
            page.AddBlock(QStringLiteral("studyNotesRow"));
        page.AddBlock(QStringLiteral("objectivesRow"));
        if (paper.haveArticles)
            page.AddBlock(QStringLiteral("articlesRow"));
        addNewsRows(page, true, 1, QStringLiteral("announcementRow"));
        addNewsRows(page, false, 3, QStringLiteral("newsRow"));
        page.AddBlock(QStringLiteral("packageBlock"));
    } else {
        page.AddBlock(QStringLiteral("noPackageBlock"));
    }
    return page.GenerateOutputToString();
}

void whatsnew::prepare()
{
    browser();
}

void whatsnew::Form_Load()
{
    loadcover();
    resizeme();
}

void whatsnew::loadcover()
{
    // The page must be set first, because the tip is written into an element of it.
    browser()->setdocument(buildPage());
    nextTip();
}

void whatsnew::showTip(const QString &text)
{
    // While there is no browser yet the tip is silently dropped.
    if (wb1)
        wb1->setInnerHTML(QStringLiteral("Tip"), text);
}

void whatsnew::nextTip()
{
    showTip(getNextTip());
}

void whatsnew::previousTip()
{
    clsRegistry &reg = gclsRegistry();
    const QString stored =
        reg.GetRegSetting(QStringLiteral("Software"), kSettingsKey, QStringLiteral("Tip"), QStringLiteral("0"));
    // A missing or unreadable setting counts as 0.
    const qint16 last = clsRegistry::toInt16(stored).value_or(0);
    // One step back: a stored 5 gives 4, and 0 gives -1. The lowest 16-bit value has no
    // predecessor in range, so it goes to 0 instead of overflowing.
    qint16 n = last == -32768 ? qint16(0) : qint16(last - 1);
    const QString tip =
        gclsTipsXML().getTips(QStringLiteral("/tips"), QStringLiteral("tip"), QString(), QString(), n);
    // Stores the value n has after getTips has run, so keep this order.
    reg.SaveRegSetting(QStringLiteral("Software"), kSettingsKey, QStringLiteral("Tip"), QString::number(n));
    showTip(tip);
}

void whatsnew::openDrillpack(const QString &path)
{
    clsPaper &paper = gclsPaper();
    // The identity of the current package is copied before setpath points the shared paper
    // elsewhere; the failure branch needs it to go back.
    const QString code = paper.Drillpack_Code;
    const QString fullPath = paper.Drillpack_FullPath;
    const QString folder = paper.Drillpack_Path;
    paper.setpath(path);
    const bool opened = paper.connectdrillpack(true);
    // Success takes both a connection and a package code; either one missing leads to the restore.
    if (!paper.Drillpack_Code.isEmpty() && opened) {
        main_mdi *mainWindow = owner();
        // Going home can destroy this window while its own method is still running. The QPointer
        // turns null in that case, which is the only way to notice it without touching the dead
        // object.
        QPointer<whatsnew> self(this);
        if (mainWindow) {
            mainWindow->setWindowTitle(paper.brand + QStringLiteral(" - ") + paper.caption);
            // Home puts a freshly built start page in this one's place.
            mainWindow->m_home_Click();
        }
        // Covers both outcomes of going home: the window is gone, or it still exists but is no
        // longer loaded. From there on no member may be used, and the new start page shows itself.
        if (!self || (mainWindow && !mainWindow->forms().isLoaded(this)))
            return;
    } else {
        paper.Drillpack_Code = code;
        paper.Drillpack_FullPath = fullPath;
        paper.Drillpack_Path = folder;
        // An empty earlier path means there is nothing to reconnect, so only the fields are put
        // back.
        if (!fullPath.isEmpty())
            paper.connectdrillpack(false);
    }
    // Reached after a failed open, and after a successful one when this window is still in place
    // or has no main window.
    loadcover();
}

void whatsnew::Form_Activate()
{
    gclsMenu().resetMenus();
    main_mdi *mainWindow = owner();
    if (mainWindow) {
        mainWindow->clearstatusbar(QStringLiteral("Ready"), QString(), QString());
        mainWindow->setToolbarStripVisible(false);
        // Without a package the brand and caption are empty: keep the caption.
        const clsPaper &paper = gclsPaper();
        if (paper.isConnected)
            mainWindow->setWindowTitle(paper.brand + QStringLiteral(" - ") + paper.caption);
    }
    // The start page has no screen name, so a name left by an earlier screen must not stay behind.
    currentScreen().clear();
    resizeme();
}

void whatsnew::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("showtip")) {
        // A "Type" of -1 steps back; any other value, or none, steps forward.
        if (objWithFunc.attribute(QStringLiteral("Type")).trimmed() == QLatin1String("-1"))
            previousTip();
        else
            nextTip();
    } else if (funcName == QLatin1String("learntab")) {
        if (wb1) {
            // The two tabs are switched as a pair: one gets display "none", the other an empty
            // value, which in CSS drops the inline setting and lets the page's own style apply.
            wb1->setStyle(QStringLiteral("practicetab"), QStringLiteral("display"), QStringLiteral("none"));
            wb1->setStyle(QStringLiteral("learntab"), QStringLiteral("display"), QString());
        }
    } else if (funcName == QLatin1String("practicetab")) {
        if (wb1) {
            wb1->setStyle(QStringLiteral("practicetab"), QStringLiteral("display"), QString());
            wb1->setStyle(QStringLiteral("learntab"), QStringLiteral("display"), QStringLiteral("none"));
        }
    } else {
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
    }
}

void whatsnew::wb1_KeyDown(qint32 keycode, const PageElement &srcObj)
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    // Esc works as the Close command only while the toolbar is visible; otherwise it is passed on
    // like any other key. The return keeps one key press from being handled twice.
    if (keycode == 27 && mainWindow->tb && mainWindow->tb->isVisible()) {
        mainWindow->m_close_Click();
        return;
    }
    mainWindow->webKeyDn(keycode, srcObj, mainWindow);
}

void whatsnew::wb1_KeyUp(qint32 keycode, const PageElement &srcObj)
{
    // Key releases are passed on without a special case for Esc.
    if (owner())
        owner()->webKeyUp(keycode, srcObj, owner());
}
