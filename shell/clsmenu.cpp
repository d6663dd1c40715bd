#include "shell/clsmenu.h"

#include "content/clspaper.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "render/clseditor.h"
#include "sessions/clssession.h"
#include "shell/diagnosescreens.h"
#include "shell/mainmenus.h"
#include "shell/menuhost.h"

#include <QAction>

namespace {

MenuHost *g_host = nullptr;
bool g_userDatabaseUsable = true;

const char *const kTestItems[] = {"m_testa", "m_testb", "m_testc", "m_testd", "m_teste", "m_testf", "m_testg",
                                  "m_testh", "m_testi", "m_testj", "m_testk", "m_testl", "m_testm", "m_testn"};
// The test items around the lettered ones, in the order testsenable sets them.
const char *const kTestItemsBefore[] = {"m_ramdomtest", "m_diagnostictest", "m_timetest"};
const char *const kTestItemsAfter[] = {"m_cat", "m_quiz", "m_finaltest"};
const char *const kReportItems[] = {"m_performance", "m_objectivereadiness", "m_testreadiness"};

// Menu items and menus only: toolbar buttons have keys of their own, some
// the same as a menu command's word ("close", "next"), and are reached only
// through the button accessors.
QAction *findControl(const QString &name)
{
    return g_host ? g_host->menuControl(name) : nullptr;
}

QAction *findButton(const QString &key)
{
    return g_host ? g_host->toolbarButton(key) : nullptr;
}

// One row of the notes views.
struct NotesView {
    QString name;
    bool nav, feedback, tag, notes, discussion, index, questions;
};

NotesView notesView(int moduleType)
{
    switch (moduleType) {
    case 1: return {QStringLiteral("Notes"), true, true, true, true, true, true, true};
    case 2: return {QStringLiteral("Objectives"), false, false, false, false, false, false, false};
    case 3: return {QStringLiteral("Objectives with Notes"), false, false, false, false, false, false, false};
    case 4: return {QStringLiteral("Articles"), true, true, true, true, true, true, false};
    case 5: return {QStringLiteral("Study Guide"), false, false, false, false, false, true, false};
    case 6: return {QStringLiteral("Flash Card"), true, true, true, true, true, false, false};
    case 7: return {QStringLiteral("Notes List"), false, false, false, false, false, false, true};
    default: return {QString(), false, true, false, false, false, true, false};
    }
}

} // namespace

void clsMenu::setHost(MenuHost *host)
{
    g_host = host;
}

MenuHost *clsMenu::host()
{
    return g_host;
}

void clsMenu::setUserDatabaseUsable(bool usable)
{
    g_userDatabaseUsable = usable;
}

bool clsMenu::userDatabaseUsable()
{
    return g_userDatabaseUsable;
}

bool clsMenu::needsUserDatabase(const QString &name)
{
    auto in = [&name](const auto &names) {
        for (const char *n : names) {
            if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    return in(kTestItemsBefore) || in(kTestItems) || in(kTestItemsAfter) || in(kReportItems);
}

// ---- accessors --------------------------------------------------------------

void clsMenu::menuenable(const QString &name, bool enable)
{
    setControlEnabled(findControl(name), enable);
}

void clsMenu::menuvisible(const QString &name, bool enable)
{
    if (QAction *a = findControl(name))
        a->setVisible(enable);
}

bool clsMenu::ismenuenable(const QString &name) const
{
    return isControlEnabled(findControl(name));
}

void clsMenu::menucaption(const QString &name, const QString &caption)
{
    if (QAction *a = findControl(name))
        a->setText(caption);
}

QString clsMenu::getmenucaption(const QString &name) const
{
    const QAction *a = findControl(name);
    return a ? a->text() : QString();
}

bool clsMenu::ismenuavailable(const QString &name) const
{
    const QAction *a = findControl(name);
    return a && a->isVisible() && a->isEnabled();
}

void clsMenu::buttonvisible(const QString &key, bool visible)
{
    if (QAction *b = findButton(key))
        b->setVisible(visible);
}

void clsMenu::buttonenable(const QString &key, bool enable)
{
    setControlEnabled(findButton(key), enable);
}

void clsMenu::buttoncaption(const QString &key, const QString &caption)
{
    if (QAction *b = findButton(key))
        b->setText(caption);
}

void clsMenu::buttontooltip(const QString &key, const QString &tooltip)
{
    if (QAction *b = findButton(key))
        b->setToolTip(tooltip);
}

void clsMenu::hideAllButtons()
{
    if (g_host)
        g_host->setToolbarHideAll();
}

void clsMenu::sizeToolbar()
{
    if (g_host)
        g_host->setToolbarSize();
}

void clsMenu::showStrip()
{
    if (g_host)
        g_host->setToolbarStripVisible(true);
}

// ---- group switches ---------------------------------------------------------

void clsMenu::itemsenable(bool enable)
{
    for (const char *name : {"m_first", "m_previous", "m_next", "m_last", "m_exhibit", "m_pause", "m_mycomment",
                             "m_learnnow", "m_itemreview", "m_result", "m_feedback", "m_parlwise", "m_tag"})
        menuenable(QLatin1String(name), enable);
}

void clsMenu::testsenable(bool enable)
{
    enable = enable && g_userDatabaseUsable;
    for (const char *name : kTestItemsBefore)
        menuenable(QLatin1String(name), enable);
    for (const char *name : kTestItems)
        menuenable(QLatin1String(name), enable);
    for (const char *name : kTestItemsAfter)
        menuenable(QLatin1String(name), enable);
}

void clsMenu::notesenable(bool enable)
{
    for (const char *name : {"m_studynotes", "m_notesobjectives", "m_flashcard", "m_notesall", "m_articles",
                             "m_howto", "m_studytips", "m_studyguide", "m_videos", "m_online_ref", "m_handson",
                             "m_keyterms", "m_glossary"})
        menuenable(QLatin1String(name), enable);
    if (!enable)
        menuenable(QStringLiteral("m_questions"), false);
}

void clsMenu::reportsenable(bool enable)
{
    enable = enable && g_userDatabaseUsable;
    for (const char *name : kReportItems)
        menuenable(QLatin1String(name), enable);
}

void clsMenu::drillpackselectoptionenable(bool enable)
{
    menuenable(QStringLiteral("m_selectpaper"), enable);
}

void clsMenu::disableMenu()
{
    testsenable(false);
    itemsenable(false);
    notesenable(false);
    reportsenable(false);
}

// ---- package state ----------------------------------------------------------

void clsMenu::resetMenus()
{
    if (!gclsPaper().isConnected) {
        notesenable(false);
        testsenable(false);
        reportsenable(false);
        itemsenable(false);
        return;
    }
    setPackageMenus();
    itemsenable(false);
    testsenable(true);
    notesenable(true);
    menuenable(QStringLiteral("m_questions"), false);
    reportsenable(true);
    drillpackselectoptionenable(true);
}

void clsMenu::setPackageMenus()
{
    const clsPaper &paper = gclsPaper();
    menucaption(QStringLiteral("m_updateDrillpack"), QStringLiteral("Update Drillpack ") + paper.Drillpack_Code);

    menuenable(QStringLiteral("m_ramdomtest"), true);
    menuenable(QStringLiteral("m_diagnostictest"), true);
    menuenable(QStringLiteral("m_timetest"), true);

    for (const char *name : kTestItems)
        menuvisible(QLatin1String(name), false);
    if (paper.totalTest > 0) {
        int position = 1;
        for (const char *name : kTestItems) {
            if (position > paper.totalTest)
                break;
            menuvisible(QLatin1String(name), true);
            ++position;
        }
    }

    menuvisible(QStringLiteral("m_quiz"), paper.haveQuiz);
    menuvisible(QStringLiteral("m_finaltest"), paper.haveFinalTest);
    menuvisible(QStringLiteral("m_finaltestsep"), paper.haveFinalTest);
    menuvisible(QStringLiteral("m_articlesmain"), paper.haveArticles);

    menuvisible(QStringLiteral("m_studytips"), paper.totalStudyTips > 0);
    menuvisible(QStringLiteral("m_howto"), paper.totalHowTos > 0);
    menuvisible(QStringLiteral("m_articles"), paper.totalArticles > 0);
    menuvisible(QStringLiteral("m_glossary"), paper.totalGlossary > 0);
    menuvisible(QStringLiteral("m_keyterms"), paper.totalKeyTerms > 0);
    menuvisible(QStringLiteral("m_handson"), paper.totalHandsOn > 0);
    menuvisible(QStringLiteral("m_online_ref"), paper.totalOnlineRef > 0);
    menuvisible(QStringLiteral("m_additional_recommendation"), false);
    menuvisible(QStringLiteral("m_videos"), paper.totalVideos > 0);
    const bool manyNotes = paper.totalStudyNotes > 10;
    menuvisible(QStringLiteral("m_studynotes"), manyNotes);
    menuvisible(QStringLiteral("m_index"), manyNotes);
    menuvisible(QStringLiteral("m_flashcard"), manyNotes);
    menuvisible(QStringLiteral("m_notesall"), manyNotes);

    menuenable(QStringLiteral("m_finaltest"), paper.haveFinalTest);
    menuenable(QStringLiteral("m_quiz"), paper.haveQuiz);
    menuenable(QStringLiteral("m_studyguide"), paper.haveStudyGuide);
    menuvisible(QStringLiteral("m_studyguide"), paper.haveStudyGuide);
    menuvisible(QStringLiteral("m_studyguidesep"), paper.haveStudyGuide);

    menuvisible(QStringLiteral("m_order"), false);

    const bool editor = gclsEditor().IsEditor;
    menuvisible(QStringLiteral("m_diagnose"), editor);
    menuvisible(QStringLiteral("m_10"), editor);
    // Without the diagnostics window registered the item stays disabled.
    menuenable(QStringLiteral("m_diagnose"), editor && diagnoseScreens());

    menuvisible(QStringLiteral("m_parlwise"), paper.allowDiscussion);
    menuenable(QStringLiteral("m_performance"), true);
    menuvisible(QStringLiteral("m_qandf"), manyNotes || paper.haveQuiz);
    menuvisible(QStringLiteral("m_adpativsep"), paper.showadaptive);
    menuvisible(QStringLiteral("m_cat"), paper.showadaptive);

    resetClose();
}

void clsMenu::resetClose()
{
    buttoncaption(QStringLiteral("close"), QStringLiteral("    close    "));
    buttontooltip(QStringLiteral("close"), QStringLiteral("Close"));
    menuenable(QStringLiteral("m_close"), false);
    menuenable(QStringLiteral("m_printersetup"), false);
    menucaption(QStringLiteral("m_close"), QStringLiteral("&Close "));
}

// ---- single-command setters -------------------------------------------------

void clsMenu::setCloseMenu(const QString &shortName, const QString &longName)
{
    buttoncaption(QStringLiteral("close"), QStringLiteral("    Close    "));
    buttontooltip(QStringLiteral("close"), QStringLiteral("Close ") + longName);
    buttonvisible(QStringLiteral("close"), true);
    buttonvisible(QStringLiteral("print"), true);
    menuenable(QStringLiteral("m_close"), true);
    menuenable(QStringLiteral("m_printersetup"), true);
    menucaption(QStringLiteral("m_close"), QStringLiteral("&Close ") + shortName);
}

void clsMenu::setNavVisible(bool enable)
{
    for (const char *name : {"m_first", "m_previous", "m_next", "m_last"})
        menuenable(QLatin1String(name), enable);
    for (const char *key : {"first", "previous", "next", "last"})
        buttonvisible(QLatin1String(key), enable);
}

void clsMenu::setTagMenu(bool enable)
{
    menuenable(QStringLiteral("m_tag"), enable);
    buttonvisible(QStringLiteral("tag"), enable);
    buttonenable(QStringLiteral("tag"), enable);
}

void clsMenu::setParlwiseMenu(bool enable)
{
    const bool discussion = gclsPaper().allowDiscussion;
    menuvisible(QStringLiteral("m_parlwise"), discussion);
    menuenable(QStringLiteral("m_parlwise"), enable);
    buttonvisible(QStringLiteral("parlwise"), enable && discussion);
    buttonenable(QStringLiteral("parlwise"), enable);
}

void clsMenu::setFeedbackMenu(bool enable)
{
    buttonvisible(QStringLiteral("feedback"), enable);
    const bool value = enable && gclsOptions().show_feedbackform != 0;
    menuenable(QStringLiteral("m_feedback"), value);
    buttonenable(QStringLiteral("feedback"), value);
}

void clsMenu::setCommentMenu(bool enable, bool vis)
{
    menuenable(QStringLiteral("m_mycomment"), enable);
    buttonenable(QStringLiteral("write"), enable);
    buttonvisible(QStringLiteral("write"), vis);
}

// ---- screen states ----------------------------------------------------------

void clsMenu::setNotesMenu(int moduleType)
{
    hideAllButtons();
    menuenable(QStringLiteral("m_pause"), false);
    notesenable(true);
    buttonvisible(QStringLiteral("index"), true);
    const NotesView view = notesView(moduleType);
    if (!view.index)
        buttonvisible(QStringLiteral("index"), false);
    if (view.questions)
        buttonvisible(QStringLiteral("questions"), true);
    setCloseMenu(view.name, view.name);
    setNavVisible(view.nav);
    setFeedbackMenu(view.feedback);
    setTagMenu(view.tag);
    setCommentMenu(view.notes, view.notes);
    setParlwiseMenu(view.discussion);
    const QAction *questions = findButton(QStringLiteral("questions"));
    menuenable(QStringLiteral("m_questions"), questions && questions->isVisible());
    buttonvisible(QStringLiteral("help"), true);
    sizeToolbar();
    showStrip();
}

void clsMenu::relatedQuestionsMenu(int totalq)
{
    QString tooltip;
    if (totalq < 1) {
        buttonenable(QStringLiteral("questions"), false);
        tooltip = gclsMessage().msg(9020);
    } else {
        buttonenable(QStringLiteral("questions"), true);
        tooltip = QString::number(totalq) + gclsMessage().msg(totalq == 1 ? 9001 : 9010);
    }
    buttontooltip(QStringLiteral("questions"), tooltip);
    const QAction *questions = findButton(QStringLiteral("questions"));
    menuenable(QStringLiteral("m_questions"), isControlEnabled(questions));
    if (g_host)
        g_host->setStatusText(5, questions ? questions->toolTip() : tooltip);
}

void clsMenu::setReviewMenu(int typ)
{
    hideAllButtons();
    if (typ == 1) {
        buttonvisible(QStringLiteral("start"), true);
        buttonvisible(QStringLiteral("close"), true);
    } else {
        menuenable(QStringLiteral("m_pause"), false);
        buttonvisible(QStringLiteral("index"), true);
        setCloseMenu(QString(), QStringLiteral("Review"));
        setNavVisible(true);
        buttonvisible(QStringLiteral("help"), true);
    }
    sizeToolbar();
    showStrip();
}

void clsMenu::setResultMenu()
{
    hideAllButtons();
    setCloseMenu(QStringLiteral("Result"), QStringLiteral("Test Result"));
    buttonvisible(QStringLiteral("treview"), true);
    buttonvisible(QStringLiteral("result"), false);
    notesenable(true);
    testsenable(true);
    itemsenable(false);
    reportsenable(true);
    menuenable(QStringLiteral("m_result"), true);
    menucaption(QStringLiteral("m_result"), QStringLiteral("&Review"));
    buttonvisible(QStringLiteral("notes"), gclsSession().sessionId == -1);
    menuenable(QStringLiteral("m_parlwise"), false);
    menuenable(QStringLiteral("m_tag"), false);
    menuenable(QStringLiteral("m_feedback"), false);
}

void clsMenu::setPerformanceMenu()
{
    hideAllButtons();
    setCloseMenu(QStringLiteral("Test History"), QStringLiteral("Test history report"));
    sizeToolbar();
    showStrip();
}

void clsMenu::setReadinessMenu()
{
    hideAllButtons();
    setCloseMenu(QStringLiteral("Readiness"), QStringLiteral("Readiness report"));
    sizeToolbar();
    showStrip();
}

void clsMenu::setPPTMenu(bool enable)
{
    hideAllButtons();
    for (const char *key : {"first", "previous", "last", "next"}) {
        buttonvisible(QLatin1String(key), enable);
        buttonenable(QLatin1String(key), enable);
    }
    for (const char *name : {"m_previous", "m_first", "m_last", "m_next"}) {
        menuvisible(QLatin1String(name), enable);
        menuenable(QLatin1String(name), enable);
    }
    setCloseMenu(QStringLiteral("PPT"), QStringLiteral("PPT"));
    sizeToolbar();
    showStrip();
}

// ---- the one instance -------------------------------------------------------

namespace {
clsMenu *g_menu = nullptr;
}

clsMenu &gclsMenu()
{
    if (!g_menu)
        g_menu = new clsMenu;
    return *g_menu;
}

void resetGclsMenu()
{
    delete g_menu;
    g_menu = nullptr;
    g_userDatabaseUsable = true;
}
