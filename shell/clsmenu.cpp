/*
 * Sets the captions, visibility and enabled state of the menu items and toolbar buttons for the
 * open package and the current screen. Controls are looked up by name through a registered
 * MenuHost, and the accessors skip writes to a control that is not found. Screen methods mostly
 * start by hiding all buttons, then switch on what they need, so later calls deliberately override
 * earlier ones. Inside a Batch the writes are collected and reach the controls when the outermost
 * batch ends; reads through the accessors see the collected values first. The host, the batch and
 * the database flag are shared by all clsMenu objects.
 */
#include "shell/clsmenu.h"

#include "content/clspaper.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "render/clseditor.h"
#include "sessions/clssession.h"
#include "shell/diagnosescreens.h"
#include "shell/mainmenus.h"
#include "shell/menuhost.h"
#include "shell/shellstate.h"

#include <QAction>
#include <QHash>

#include <optional>
#include <utility>

namespace {

// Not owned. Null means lookups find nothing and the host calls are skipped.
MenuHost *g_host = nullptr;
// When false, testsenable and reportsenable turn their items off whatever they are asked for.
bool g_userDatabaseUsable = true;

// While a batch is open, the writes are kept here and made when it closes:
// only the final state of each control is applied, so a control set off and
// on again within one screen state is not redrawn.
struct Pending {
    // An empty optional means the property was not written during the batch and stays as it is on
    // the control, which differs from a written false or empty text.
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<QString> text;
    std::optional<QString> tooltip;
};
// Non-null exactly while a batch is open; the write helpers use this to choose between collecting
// and writing. The keys are plain pointers, so an action has to outlive the batch that holds
// writes for it.
QHash<QAction *, Pending> *g_pending = nullptr;
// Number of Batch objects alive. With two nested ones the inner destructor brings it from 2 to 1
// and writes nothing; the outer one reaches 0 and applies everything.
int g_batchDepth = 0;
// The host's sizing and strip, asked for during a batch, made at its end.
bool g_sizeAsked = false;
bool g_stripAsked = false;

// The four write helpers follow one pattern: ignore a null control, collect the value while a
// batch is open, otherwise apply it at once. A later write to the same property replaces the
// collected one.
void writeEnabled(QAction *a, bool on)
{
    if (!a)
        return;
    if (g_pending)
        (*g_pending)[a].enabled = on;
    else
        setControlEnabled(a, on);
}

void writeVisible(QAction *a, bool on)
{
    if (!a)
        return;
    if (g_pending)
        (*g_pending)[a].visible = on;
    else
        a->setVisible(on);
}

void writeText(QAction *a, const QString &text)
{
    if (!a)
        return;
    if (g_pending)
        (*g_pending)[a].text = text;
    else
        a->setText(text);
}

void writeTooltip(QAction *a, const QString &text)
{
    if (!a)
        return;
    if (g_pending)
        (*g_pending)[a].tooltip = text;
    else
        a->setToolTip(text);
}

// Makes the collected writes now (the batch stays open): before the host
// acts on the controls as they stand.
void flushPending()
{
    if (!g_pending)
        return;
    // The hash has no defined order, so nothing may depend on one control being written before
    // another.
    for (auto it = g_pending->cbegin(); it != g_pending->cend(); ++it) {
        QAction *a = it.key();
        const Pending &p = it.value();
        if (p.visible)
            a->setVisible(*p.visible);
        if (p.enabled)
            setControlEnabled(a, *p.enabled);
        if (p.text)
            a->setText(*p.text);
        if (p.tooltip)
            a->setToolTip(*p.tooltip);
    }
    // Emptied but not deleted: writes that follow in the same batch are collected afresh.
    g_pending->clear();
}

// The returned pointer is good only until the next collected write or flush, since either can move
// or remove the entry. The cast serves the key lookup alone; the action is not changed.
const Pending *pendingOf(const QAction *a)
{
    if (!g_pending || !a)
        return nullptr;
    const auto it = g_pending->constFind(const_cast<QAction *>(a));
    return it == g_pending->constEnd() ? nullptr : &*it;
}

// A collected value wins over the control's own state, so code inside a batch sees what it has
// just set.
bool readEnabled(const QAction *a)
{
    if (const Pending *p = pendingOf(a); p && p->enabled)
        return *p->enabled;
    return isControlEnabled(a);
}

bool readVisible(const QAction *a)
{
    if (const Pending *p = pendingOf(a); p && p->visible)
        return *p->visible;
    // A control that was not found counts as not visible.
    return a && a->isVisible();
}

QString readText(const QAction *a)
{
    if (const Pending *p = pendingOf(a); p && p->text)
        return *p->text;
    // A control that was not found has an empty caption.
    return a ? a->text() : QString();
}

// The order matters: setPackageMenus shows these from the front, as many as the package has tests.
const char *const kTestItems[] = {"m_testa", "m_testb", "m_testc", "m_testd", "m_teste", "m_testf", "m_testg",
                                  "m_testh", "m_testi", "m_testj", "m_testk", "m_testl", "m_testm", "m_testn"};
// The test items around the lettered ones, in the order testsenable sets them.
const char *const kTestItemsBefore[] = {"m_ramdomtest", "m_diagnostictest", "m_timetest"};
// The test and report tables drive both the switches and needsUserDatabase, so a name added to one
// of them is covered in both places.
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
    // Used for the Close caption and the Close tooltip.
    QString name;
    // What setNotesMenu switches on for the view; notes stands for the comment command, and
    // questions for the related-questions button.
    bool nav, feedback, tag, notes, discussion, index, questions;
};

// Maps a module type to its row. Type 6, for example, gives "Flash Card" with navigation,
// feedback, tag, comment and discussion, but neither index nor questions. An unknown type gets no
// name and keeps just feedback and index.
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
    // The caller keeps ownership and has to set null here before the host is destroyed.
    g_host = host;
}

MenuHost *clsMenu::host()
{
    return g_host;
}

void clsMenu::setUserDatabaseUsable(bool usable)
{
    // Stores the flag only; the items change at the next testsenable or reportsenable.
    g_userDatabaseUsable = usable;
}

bool clsMenu::userDatabaseUsable()
{
    return g_userDatabaseUsable;
}

bool clsMenu::needsUserDatabase(const QString &name)
{
    // A generic lambda taking the array by reference, because the tables differ in length and the
    // range loop needs the array type.
    auto in = [&name](const auto &names) {
        for (const char *n : names) {
            if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    // Case does not matter: "M_QUIZ" matches "m_quiz", while "m_tag" is in none of the tables and
    // gives false.
    return in(kTestItemsBefore) || in(kTestItems) || in(kTestItemsAfter) || in(kReportItems);
}

// ---- accessors --------------------------------------------------------------

void clsMenu::menuenable(const QString &name, bool enable)
{
    writeEnabled(findControl(name), enable);
}

void clsMenu::menuvisible(const QString &name, bool enable)
{
    writeVisible(findControl(name), enable);
}

bool clsMenu::ismenuenable(const QString &name) const
{
    return readEnabled(findControl(name));
}

void clsMenu::menucaption(const QString &name, const QString &caption)
{
    writeText(findControl(name), caption);
}

QString clsMenu::getmenucaption(const QString &name) const
{
    return readText(findControl(name));
}

bool clsMenu::ismenuavailable(const QString &name) const
{
    const QAction *a = findControl(name);
    // Available means found, visible and enabled, with writes collected in an open batch taken
    // into account.
    return a && readVisible(a) && readEnabled(a);
}

void clsMenu::buttonvisible(const QString &key, bool visible)
{
    writeVisible(findButton(key), visible);
}

void clsMenu::buttonenable(const QString &key, bool enable)
{
    writeEnabled(findButton(key), enable);
}

void clsMenu::buttoncaption(const QString &key, const QString &caption)
{
    writeText(findButton(key), caption);
}

void clsMenu::buttontooltip(const QString &key, const QString &tooltip)
{
    writeTooltip(findButton(key), tooltip);
}

clsMenu::Batch::Batch()
{
    // The old depth is compared, so only the outermost batch creates the store and nested ones
    // share it.
    if (g_batchDepth++ == 0)
        g_pending = new QHash<QAction *, Pending>;
}

clsMenu::Batch::~Batch()
{
    if (--g_batchDepth > 0)
        return;
    // The controls get their final state before the host is asked to size or show the toolbar. The
    // store is removed before those calls as well, so that writes made from within them go
    // straight to the controls.
    flushPending();
    delete g_pending;
    g_pending = nullptr;
    // Both requests are taken and cleared before the host is checked; without a host they would
    // otherwise linger and fire at the end of a later batch.
    const bool strip = std::exchange(g_stripAsked, false);
    const bool size = std::exchange(g_sizeAsked, false);
    if (!g_host)
        return;
    // When both were asked for, only the strip call is made.
    if (strip)
        g_host->setToolbarStripVisible(true);
    else if (size)
        g_host->setToolbarSize();
}

void clsMenu::hideAllButtons()
{
    // Writes made before the hide must land before it. If "print" had been set visible earlier in
    // the batch and stayed collected, the final flush would come after the hide and bring the
    // button back.
    flushPending();
    if (g_host)
        g_host->setToolbarHideAll();
}

void clsMenu::sizeToolbar()
{
    // Repeated requests in a batch end in a single call at its end; showStrip works the same way.
    if (g_pending) {
        g_sizeAsked = true;
        return;
    }
    if (g_host)
        g_host->setToolbarSize();
}

void clsMenu::showStrip()
{
    if (g_pending) {
        g_stripAsked = true;
        return;
    }
    if (g_host)
        g_host->setToolbarStripVisible(true);
}

// ---- group switches ---------------------------------------------------------

void clsMenu::itemsenable(bool enable)
{
    // Changes the menu items alone; the matching toolbar buttons have their own setters.
    for (const char *name : {"m_first", "m_previous", "m_next", "m_last", "m_exhibit", "m_pause", "m_mycomment",
                             "m_learnnow", "m_itemreview", "m_result", "m_feedback", "m_parlwise", "m_tag"})
        menuenable(QLatin1String(name), enable);
}

void clsMenu::testsenable(bool enable)
{
    // A package without questions has no test to start.
    enable = enable && g_userDatabaseUsable && gclsPaper().haveQuestions;
    for (const char *name : kTestItemsBefore)
        menuenable(QLatin1String(name), enable);
    for (const char *name : kTestItems)
        menuenable(QLatin1String(name), enable);
    for (const char *name : kTestItemsAfter)
        menuenable(QLatin1String(name), enable);
}

void clsMenu::notesenable(bool enable)
{
    // m_questions is not in this list: turning the notes on does not enable it, since that depends
    // on the view shown, but turning them off disables it too.
    for (const char *name : {"m_studynotes", "m_notesobjectives", "m_flashcard", "m_notesall", "m_articles",
                             "m_howto", "m_studytips", "m_studyguide", "m_videos", "m_online_ref", "m_handson",
                             "m_keyterms", "m_glossary"})
        menuenable(QLatin1String(name), enable);
    if (!enable)
        menuenable(QStringLiteral("m_questions"), false);
}

void clsMenu::reportsenable(bool enable)
{
    // Reports need the user database but, unlike the tests, not a package with questions.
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
    // Covers the four groups only. The close, printer and package-selection items keep their
    // state.
    testsenable(false);
    itemsenable(false);
    notesenable(false);
    reportsenable(false);
}

// ---- package state ----------------------------------------------------------

void clsMenu::resetMenus()
{
    // Without a package the groups are switched off and the method ends, so visibility and
    // captions stay as they were.
    if (!gclsPaper().isConnected) {
        notesenable(false);
        testsenable(false);
        reportsenable(false);
        itemsenable(false);
        return;
    }
    // Has to come first: it enables some test and report items unconditionally, and the group
    // switches below then apply the database and question checks to them.
    setPackageMenus();
    itemsenable(false);
    testsenable(true);
    // This also enables note items the package does not have; those are kept out of reach by the
    // visibility set in setPackageMenus.
    notesenable(true);
    // No notes view is open yet, so there are no related questions to go to.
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

    // All are hidden first, so that moving from a package with ten tests to one with three does
    // not leave seven old items showing.
    for (const char *name : kTestItems)
        menuvisible(QLatin1String(name), false);
    if (paper.totalTest > 0) {
        int position = 1;
        for (const char *name : kTestItems) {
            // Positions count from 1. With totalTest 3, m_testa to m_testc are shown and position
            // 4 ends the loop; a total above the table's length shows the whole table.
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
    // The limit is exclusive: 10 notes hide these items, 11 show them.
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
    // Shown when at least one of the two it depends on is there: enough study notes or a quiz.
    menuvisible(QStringLiteral("m_qandf"), manyNotes || paper.haveQuiz);
    menuvisible(QStringLiteral("m_adpativsep"), paper.showadaptive);
    menuvisible(QStringLiteral("m_cat"), paper.showadaptive);

    // Ends with the close command in its idle state, as no screen has named itself through
    // setCloseMenu yet.
    resetClose();
}

void clsMenu::resetClose()
{
    // Undoes the captions and menu state of setCloseMenu, but leaves the visibility of the buttons
    // alone.
    buttoncaption(QStringLiteral("close"), QStringLiteral("    close    "));
    buttontooltip(QStringLiteral("close"), QStringLiteral("Close"));
    menuenable(QStringLiteral("m_close"), false);
    menuenable(QStringLiteral("m_printersetup"), false);
    menucaption(QStringLiteral("m_close"), QStringLiteral("&Close "));
}

// ---- single-command setters -------------------------------------------------

void clsMenu::setCloseMenu(const QString &shortName, const QString &longName)
{
    // The short name goes into the menu and the long one into the tooltip: "Result" and "Test
    // Result" give "&Close Result" and "Close Test Result". An empty short name leaves just the
    // word Close.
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
    // The menu items are enabled or disabled while the buttons are shown or hidden. Whether a
    // shown button can be pressed is left to setNavigationMenu and setPPTMenu.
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
    // The package decides whether discussion exists at all: without it the item and the button
    // stay hidden, even when enable is true.
    const bool discussion = gclsPaper().allowDiscussion;
    menuvisible(QStringLiteral("m_parlwise"), discussion);
    menuenable(QStringLiteral("m_parlwise"), enable);
    buttonvisible(QStringLiteral("parlwise"), enable && discussion);
    buttonenable(QStringLiteral("parlwise"), enable);
}

void clsMenu::setFeedbackMenu(bool enable)
{
    // Visibility follows the request alone. With the feedback form switched off in the options,
    // the button is shown but disabled.
    buttonvisible(QStringLiteral("feedback"), enable);
    const bool value = enable && gclsOptions().show_feedbackform != 0;
    menuenable(QStringLiteral("m_feedback"), value);
    buttonenable(QStringLiteral("feedback"), value);
}

void clsMenu::setCommentMenu(bool enable, bool vis)
{
    // The two flags are separate so that the button can be shown disabled, as in a test whose
    // options forbid comments.
    menuenable(QStringLiteral("m_mycomment"), enable);
    buttonenable(QStringLiteral("write"), enable);
    buttonvisible(QStringLiteral("write"), vis);
}

// ---- screen states ----------------------------------------------------------

void clsMenu::setNotesMenu(int moduleType)
{
    // Clears what the previous screen showed; everything below adds to an empty toolbar.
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
    // The menu item follows the button. After the hide above, the button is visible only if this
    // view asked for it, and readVisible is needed because inside a batch that request is still
    // collected.
    const QAction *questions = findButton(QStringLiteral("questions"));
    menuenable(QStringLiteral("m_questions"), questions && readVisible(questions));
    buttonvisible(QStringLiteral("help"), true);
    sizeToolbar();
    showStrip();
}

void clsMenu::relatedQuestionsMenu(int totalq)
{
    QString tooltip;
    // No questions disables the button and uses a message without a number. Otherwise the count is
    // put in front of the text, and a count of 1 takes a different message from larger counts: 1
    // uses 9001, 5 uses 9010.
    if (totalq < 1) {
        buttonenable(QStringLiteral("questions"), false);
        tooltip = gclsMessage().msg(9020);
    } else {
        buttonenable(QStringLiteral("questions"), true);
        tooltip = QString::number(totalq) + gclsMessage().msg(totalq == 1 ? 9001 : 9010);
    }
    buttontooltip(QStringLiteral("questions"), tooltip);
    const QAction *questions = findButton(QStringLiteral("questions"));
    // Copies the button's state, including a value still collected in a batch, so the menu and the
    // toolbar agree.
    menuenable(QStringLiteral("m_questions"), readEnabled(questions));
    if (g_host)
        g_host->setStatusText(5, questions ? questions->toolTip() : tooltip);
}

void clsMenu::setReviewMenu(int typ)
{
    hideAllButtons();
    // Type 1 offers just start and close; other types get index, navigation, help and a named
    // Close command.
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
    // Turns off the whole item group, so m_result has to be enabled after it.
    itemsenable(false);
    reportsenable(true);
    menuenable(QStringLiteral("m_result"), true);
    // On this screen the result command leads on to the review, hence the other caption;
    // setTestMenu puts "&Result" back.
    menucaption(QStringLiteral("m_result"), QStringLiteral("&Review"));
    // Shown after a practice session started from the study notes, which has the id -1.
    buttonvisible(QStringLiteral("notes"), gclsSession().sessionId == -1);
    menuenable(QStringLiteral("m_parlwise"), false);
    menuenable(QStringLiteral("m_tag"), false);
    menuenable(QStringLiteral("m_feedback"), false);
}

void clsMenu::setPerformanceMenu()
{
    hideAllButtons();
    // Called after the hide, because it makes the close and print buttons visible again.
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
    // Unlike setNavVisible, this switches both visibility and enabled state, for the buttons as
    // well as the menu items.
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

// ---- test-screen states -------------------------------------------------------

void clsMenu::setNavigationMenu(qint16 pos)
{
    // The position decides which directions are open: -1 is the first item, 1 the last, 0 the only
    // one, and larger values lie between. For -1, first and previous go off; for 0, all four do.
    bool first = true, previous = true, next = true, last = true;
    // Below -1 only forward movement is left: -2 turns off first, previous and last, and next
    // stays on.
    if (pos < -1) {
        first = previous = last = false;
    } else {
        if (pos == -1 || pos == 0)
            first = previous = false;
        if (pos == 1 || pos == 0)
            next = last = false;
    }
    const struct {
        const char *item;
        const char *key;
        bool on;
    } rows[] = {{"m_first", "first", first}, {"m_previous", "previous", previous}, {"m_next", "next", next},
                {"m_last", "last", last}};
    // The item and its button are written from one row, so they cannot differ.
    for (const auto &row : rows) {
        menuenable(QLatin1String(row.item), row.on);
        buttonenable(QLatin1String(row.key), row.on);
    }
}

void clsMenu::setExhibitMenu(bool enable)
{
    // The button is shown even when disabled, unlike pause, which disappears.
    buttonenable(QStringLiteral("exhibit"), enable);
    buttonvisible(QStringLiteral("exhibit"), true);
    menuenable(QStringLiteral("m_exhibit"), enable);
}

void clsMenu::setItemReviewMenu(bool enable)
{
    buttonenable(QStringLiteral("review"), enable);
    buttonvisible(QStringLiteral("review"), true);
    menuenable(QStringLiteral("m_itemreview"), enable);
}

void clsMenu::setPauseMenu(bool enable)
{
    menuenable(QStringLiteral("m_pause"), enable);
    buttonvisible(QStringLiteral("pause"), enable);
    buttonenable(QStringLiteral("pause"), enable);
}

bool clsMenu::toggleLearnMode()
{
    // The mode is kept nowhere but in this caption, and the comparison is exact, so the text here
    // and in the writes below must stay the same. "&Learn" becomes "&Test" and returns true; any
    // other caption becomes "&Learn" and returns false.
    if (getmenucaption(QStringLiteral("m_learnnow")) == QLatin1String("&Learn")) {
        buttoncaption(QStringLiteral("learnnow"), QStringLiteral("Test"));
        buttontooltip(QStringLiteral("learnnow"), QStringLiteral("Test Now"));
        menucaption(QStringLiteral("m_learnnow"), QStringLiteral("&Test"));
        return true;
    }
    buttoncaption(QStringLiteral("learnnow"), QStringLiteral("Learn"));
    buttontooltip(QStringLiteral("learnnow"), QStringLiteral("Learn Now"));
    menucaption(QStringLiteral("m_learnnow"), QStringLiteral("&Learn"));
    return false;
}

void clsMenu::showTestNavigation(bool vis)
{
    // Changes visibility only; what was enabled before is still enabled when the controls come
    // back.
    for (const char *key : {"first", "previous", "last", "exhibit", "review", "write", "learnnow"})
        buttonvisible(QLatin1String(key), vis);
    for (const char *name : {"m_previous", "m_first", "m_last", "m_exhibit", "m_itemreview", "m_mycomment", "m_7", "m_next"})
        menuvisible(QLatin1String(name), vis);
    buttonvisible(QStringLiteral("next"), vis);
}

void clsMenu::setTestMenu()
{
    const clsSession &session = gclsSession();
    const clsOptions &options = gclsOptions();
    // True while the test runs, false when its finished items are looked through; most choices
    // below depend on it.
    const bool testMode = session.testMode;
    // Set for both cases at first and replaced by "review" further down once the test is over.
    currentScreen() = QStringLiteral("test");

    // An adaptive test or a quiz is walked forward only while it runs.
    const bool sequential = (session.sessionTestType == -1 || session.sessionTestType == -3) && testMode;
    if (sequential) {
        setNavVisible(false);
        // setNavVisible(false) has just hidden all four buttons, so the one for moving forward is
        // brought back.
        menuvisible(QStringLiteral("m_next"), true);
        buttonvisible(QStringLiteral("next"), true);
        setItemReviewMenu(false);
    } else {
        setItemReviewMenu(true);
        setNavVisible(true);
    }
    buttonvisible(QStringLiteral("result"), !testMode);
    // No other test, study material, report or package during a test.
    notesenable(!testMode);
    testsenable(!testMode);
    reportsenable(!testMode);
    menuenable(QStringLiteral("m_selectpaper"), !testMode);
    // Enables the item group broadly; the calls after it narrow the state again according to
    // options and mode, so they have to stay behind it.
    itemsenable(true);
    // The item commands come on together; a sequential test still has no item review.
    if (sequential)
        menuenable(QStringLiteral("m_itemreview"), false);
    buttonvisible(QStringLiteral("treview"), false);
    menucaption(QStringLiteral("m_result"), QStringLiteral("&Result"));
    // Offered according to the options here; after the test it is switched off regardless of them.
    menuenable(QStringLiteral("m_learnnow"), options.learnnow != 0);
    buttonenable(QStringLiteral("learnnow"), options.learnnow != 0);
    buttonvisible(QStringLiteral("help"), true);
    setFeedbackMenu(true);
    setTagMenu(true);
    // Discussion opens only once the test is over, and then only if the package allows it.
    setParlwiseMenu(!testMode);
    buttonvisible(QStringLiteral("print"), true);
    menuenable(QStringLiteral("m_printersetup"), true);

    if (!testMode) {
        currentScreen() = QStringLiteral("review");
        buttonvisible(QStringLiteral("result"), true);
        if (g_host) {
            g_host->setStatusText(1, QString());
            g_host->setStatusText(4, QString());
            g_host->setStatusText(5, QStringLiteral("Test Over"));
        }
        buttonenable(QStringLiteral("learnnow"), false);
        menuenable(QStringLiteral("m_learnnow"), false);
        menucaption(QStringLiteral("m_close"), QStringLiteral("&Close"));
        buttoncaption(QStringLiteral("close"), QStringLiteral("    Close    "));
        buttontooltip(QStringLiteral("close"), QStringLiteral("Close Test"));
        buttonvisible(QStringLiteral("close"), true);
        menuenable(QStringLiteral("m_close"), false);
        setPauseMenu(false);
        // After the test, comments are open whatever the option says; while it runs, testcomment
        // decides and the button stays visible either way.
        setCommentMenu(true, true);
        // Takes back the item review that setItemReviewMenu(true) and itemsenable(true) switched
        // on above.
        menuenable(QStringLiteral("m_itemreview"), false);
        buttonenable(QStringLiteral("review"), false);
        buttonvisible(QStringLiteral("review"), false);
    } else {
        setPauseMenu(true);
        buttonvisible(QStringLiteral("learnnow"), true);
        // While the test runs, closing means ending it, so the menu item, button and tooltip all
        // say so.
        menucaption(QStringLiteral("m_close"), QStringLiteral("&End Test"));
        buttoncaption(QStringLiteral("close"), QStringLiteral("End Test"));
        buttontooltip(QStringLiteral("close"), QStringLiteral("End Test"));
        buttonvisible(QStringLiteral("close"), true);
        menuenable(QStringLiteral("m_close"), true);
        setCommentMenu(options.testcomment != 0, true);
    }
    // The way back to the study notes that started a practice session.
    if (session.sessionId == -1) {
        buttonvisible(QStringLiteral("notes"), true);
        // Must follow notesenable, which has disabled this item during a running test.
        menuenable(QStringLiteral("m_studynotes"), true);
    } else {
        buttonvisible(QStringLiteral("notes"), false);
    }
    showStrip();
}

// ---- the one instance -------------------------------------------------------

namespace {
// Created on first use and owned here.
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
    // References obtained from gclsMenu before this call are no longer valid; the next call
    // creates a new object. The database flag returns to its default, while the registered host
    // stays.
    delete g_menu;
    g_menu = nullptr;
    g_userDatabaseUsable = true;
}
