/*
 * Shows the instruction page of the session's test type, fills its fields with the defaults and
 * starts the test from what the user leaves in them. Form_Load puts up a blank page first, shows
 * the window and lets waiting events run before loadpage builds the real page. loadpage runs again
 * for a completed document or buildPageAgain, and writes the defaults over what was entered. It
 * also fills m_state, which ok_Click hands to the start, so a page has to be built before a start.
 */
#include "testing/w_help.h"

#include "content/clspaper.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "sessions/testpages.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "testing/testwindows.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The options page as the start reads it: one read of the page each.
class PageOptions : public TestOptionsPage
{
public:
    explicit PageOptions(wb *control) : m_wb(control) {}
    QString value(const QString &id) override { return m_wb->value(PageRef(id)); }
    bool checked(const QString &id, int index) override { return m_wb->checked(PageRef(id, index)); }

private:
    wb *m_wb;
};

} // namespace

w_help::w_help(main_mdi *owner) : MdiChild(QStringLiteral("w_help"), QStringLiteral("Test Help"), owner) {}

void w_help::Form_Load()
{
    // The events run below may close and destroy this window; self is then null and loadpage is
    // not called on a dead object.
    QPointer<w_help> self(this);
    browser()->setdocument(gclsHTMLPages().getPage(QStringLiteral("blankPage.html")));
    resizeme();
    setMainCaption(testCaption(gclsSession().sessionTestType));
    showInFront();
    QCoreApplication::processEvents();
    if (self)
        loadpage();
}

void w_help::Form_Activate()
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    clsMenu &menu = gclsMenu();
    mainWindow->setToolbarHideAll();
    menu.buttoncaption(QStringLiteral("close"), QStringLiteral("    Close    "));
    menu.buttonvisible(QStringLiteral("close"), true);
    menu.buttonvisible(QStringLiteral("test"), true);
    mainWindow->setToolbarSize();
    mainWindow->setToolbarStripVisible(true);
    // Nothing of a screen before (a result's "Test Over") stays.
    mainWindow->clearstatusbar(QStringLiteral("Test Options"), QString(), QString());
    resizeme();
}

void w_help::loadpage()
{
    ++m_pagesBuilt;
    const qint16 type = gclsSession().sessionTestType;
    // Only type -5 loads its counts from fixedTime; for another type the page gets them as m_state
    // holds them.
    if (type == -5)
        m_state.fixedTime.load();
    browser()->setdocument(
        getTestInstructionPage(m_state.fixedTime.notAttemptedCount, m_state.fixedTime.incorrectCount));
    setTestDefaults();
    resizeme();
}

void w_help::setTestDefaults()
{
    const TestDefaults d = testDefaults(gclsSession().sessionTestType);
    // Kept in the state as well as on the page, because the start reads m_state beside the fields.
    m_state.maxQuestions = d.count;
    wb *page = browser();
    page->setValue(QStringLiteral("tot_q"), QString::number(d.count));
    page->setValue(QStringLiteral("tot_time"), QString::number(d.time));
    page->setValue(QStringLiteral("passScore"), QString::number(d.passScore));
    // The two rb_learn buttons are told apart by index: learn checks index 1, otherwise index 0.
    page->setChecked(PageRef(QStringLiteral("rb_learn"), d.learn ? 1 : 0), true);
    page->setChecked(QStringLiteral("None"), d.none);
    page->setChecked(QStringLiteral("rand"), d.keepOrder);
}

void w_help::ok_Click()
{
    PageOptions page(browser());
    // Zero means the test was made. Another value is a message number: its text goes into the
    // page's Err element, the window stays open and the options are not saved.
    if (const qint32 message = startTestFromOptions(page, m_state)) {
        wb1->setInnerHTML(QStringLiteral("Err"), gclsMessage().msg(message));
        return;
    }
    gclsOptions().saveOption();
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    mainWindow->closeAllForms();
    // After this the window may be gone, so the last step uses the local mainWindow and no member.
    mainWindow->forms().unload(this);
    openTestWindow(mainWindow);
}

void w_help::closeWindow()
{
    if (owner())
        owner()->forms().unload(this);
}

void w_help::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("starttest"))
        ok_Click();
    else if (funcName == QLatin1String("close"))
        closeWindow();
    else
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
}

void w_help::wb1_DocumentComplete(const QString &url)
{
    Q_UNUSED(url)
    // The control raises no DocumentComplete for the pages it is given, so
    // the page written here cannot start another build.
    loadpage();
}
