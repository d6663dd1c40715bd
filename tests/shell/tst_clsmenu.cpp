// The menu-state manager on the real menu tree and toolbar: the package
// menus for fixture packages, the screen states, and the accessors.

#include "content/clspaper.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "render/clseditor.h"
#include "sessions/clssession.h"
#include "shell/clsmenu.h"
#include "shell/diagnosescreens.h"
#include "shell/layerreset.h"
#include "shell/mainmenus.h"
#include "shell/menuhost.h"
#include "shell/shellstate.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

// A host without a main window of its own: it hands out the actions of a real menu tree and
// records the toolbar and status calls, so the tests can check what clsMenu asked for. The window
// is not shown by the tests; QAction::isVisible() reports the action's own flag and needs no
// window on screen.
class FakeHost : public MenuHost
{
public:
    // Must stay declared before menus, which takes its address. Members are built in this order
    // and destroyed in reverse, so the window outlives the menu tree.
    QWidget window;
    MainMenus menus{&window};
    bool stripVisible = false;
    QString status[6];
    int sizeCalls = 0;

    QAction *menuControl(const QString &name) const override { return menus.control(name); }
    QAction *toolbarButton(const QString &key) const override { return menus.button(key); }
    void setToolbarHideAll() override
    {
        for (QAction *b : menus.buttons())
            b->setVisible(false);
        // The separator is the one toolbar action left visible after hiding all, which is why
        // visibleButtons() leaves it out.
        menus.button(QStringLiteral("sep1"))->setVisible(true);
    }
    void setToolbarSize() override { ++sizeCalls; }
    void setToolbarStripVisible(bool visible) override { stripVisible = visible; }
    void setStatusText(int panel, const QString &text) override { status[panel] = text; }

    // The keys come back sorted, not in toolbar order, so the lists the tests compare with must be
    // in alphabetical order too.
    QStringList visibleButtons() const
    {
        QStringList keys;
        for (QAction *b : menus.buttons()) {
            if (b->isVisible() && b->objectName() != QLatin1String("sep1"))
                keys.append(b->objectName());
        }
        keys.sort();
        return keys;
    }
    // The action is used without a null check here and in the helpers below, so a test must pass a
    // name that the tree really has. Unknown names are tried through clsMenu instead.
    bool visible(const QString &name) const { return menus.control(name)->isVisible(); }
    bool buttonShown(const QString &key) const { return menus.button(key)->isVisible(); }
    bool buttonOn(const QString &key) const { return isControlEnabled(menus.button(key)); }
    bool enabled(const QString &name) const { return isControlEnabled(menus.control(name)); }
    QString caption(const QString &name) const { return menus.control(name)->text(); }
};

// Its showDiagnose() does nothing; what counts is that a DiagnoseScreens object is set at all,
// since the m_diagnose item is enabled by that.
class NoDiagnoseWindow : public DiagnoseScreens
{
public:
    void showDiagnose(QWidget *) override {}
};

// The facts of a package that decide which menu items appear. Tests also fill it by position, as
// in Package{3, true, true, 20} for 3 tests, a quiz, a final test and 20 notes, so a changed field
// order would silently change those tests.
struct Package {
    int tests = 0;
    bool quiz = false;
    bool finalTest = false;
    int notes = 0;
    bool articles = false;
    int studyTips = 0;
    int howTos = 0;
    int articleCount = 0;
    int glossary = 0;
    bool discussion = false;
    bool adaptive = false;
};

// Starts from a reset paper, so no value of an earlier package survives, and marks it connected
// and with questions. It does not touch the menus: a test calls resetMenus() or a screen method
// afterwards, and a test that needs haveQuestions off must clear it after this call.
void openPackage(const Package &p)
{
    resetGclsPaper();
    clsPaper &paper = gclsPaper();
    paper.isConnected = true;
    paper.haveQuestions = true;
    paper.Drillpack_Code = QStringLiteral("NF110");
    paper.totalTest = qint16(p.tests);
    paper.haveQuiz = p.quiz;
    paper.haveFinalTest = p.finalTest;
    paper.totalStudyNotes = qint16(p.notes);
    paper.haveArticles = p.articles;
    paper.totalStudyTips = qint16(p.studyTips);
    paper.totalHowTos = qint16(p.howTos);
    paper.totalArticles = qint16(p.articleCount);
    paper.totalGlossary = qint16(p.glossary);
    paper.allowDiscussion = p.discussion;
    paper.showadaptive = p.adaptive;
}

// Both ends are included and the numbers count from 1: testItems(1, 3) gives m_testa, m_testb and
// m_testc, and 14 gives m_testn. A start above the end gives an empty list.
QStringList testItems(int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names.append(QStringLiteral("m_test") + QChar(u'a' + i - 1));
    return names;
}

// The commands that act on the item on screen. They are expected to be off whenever no item is
// open, so several tests check the list as a whole; resultMenu() leaves out m_result, which stays
// on there.
const QStringList kItemCommands = {QStringLiteral("m_first"), QStringLiteral("m_previous"), QStringLiteral("m_next"),
                                   QStringLiteral("m_last"), QStringLiteral("m_exhibit"), QStringLiteral("m_pause"),
                                   QStringLiteral("m_mycomment"), QStringLiteral("m_learnnow"),
                                   QStringLiteral("m_itemreview"), QStringLiteral("m_result"),
                                   QStringLiteral("m_feedback"), QStringLiteral("m_parlwise"), QStringLiteral("m_tag")};

} // namespace

// Needed for Package to be a column type of the test tables. It has to stand outside any namespace
// and after the full definition of the type.
Q_DECLARE_METATYPE(Package)

class tst_clsMenu : public QObject
{
    Q_OBJECT

    FakeHost *m_host = nullptr;

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so a row starts
    // with a fresh menu tree. The feedback preference is turned on here because the notes views
    // expect the feedback commands; feedbackPreferenceOff() turns it off for itself.
    void init()
    {
        resetShellLayer();
        m_host = new FakeHost;
        clsMenu::setHost(m_host);
        gclsOptions().show_feedbackform = 1;
    }

    void cleanup()
    {
        // The shell layer is reset while the host still exists, because clsMenu was given a plain
        // pointer to it. Deleting the host first would leave that pointer dangling during the
        // reset.
        resetShellLayer();
        delete m_host;
        m_host = nullptr;
    }

    // Checks the tree as MainMenus builds it, before any clsMenu call has changed it. The captions
    // are compared exactly: the doubled ampersand is how Qt shows a single one, and the blanks at
    // the end of the index caption and around the close button's text belong to the strings.
    void treeAsLoaded()
    {
        QCOMPARE(m_host->menus.menuBar()->actions().size(), 9); // eight menus and Buy
        QVERIFY(m_host->visible(QStringLiteral("m_order")));
        QVERIFY(!m_host->enabled(QStringLiteral("m_close")));
        QCOMPARE(m_host->caption(QStringLiteral("m_feedback")), QStringLiteral("Rating && Feedback"));
        QCOMPARE(m_host->caption(QStringLiteral("m_index")), QStringLiteral("Notes and Articles Index "));
        QCOMPARE(m_host->menus.control(QStringLiteral("m_exit"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
        QCOMPARE(m_host->menus.button(QStringLiteral("close"))->text(), QStringLiteral("    Close    "));
        QCOMPARE(m_host->menus.buttons().size(), 24);
    }

    // A name that is not in the tree must be harmless: the setters do nothing, and the getters
    // answer false or an empty string. The rest of the test shows that menu names and toolbar keys
    // are two separate sets.
    void accessorsIgnoreUnknownNames()
    {
        clsMenu &menu = gclsMenu();
        menu.menuenable(QStringLiteral("m_nosuchitem"), true);
        menu.menuvisible(QStringLiteral("m_nosuchitem"), false);
        menu.menucaption(QStringLiteral("m_nosuchitem"), QStringLiteral("x"));
        QVERIFY(!menu.ismenuenable(QStringLiteral("m_nosuchitem")));
        QCOMPARE(menu.getmenucaption(QStringLiteral("m_nosuchitem")), QString());

        // Names are found without regard to case: m_itemReview, m_itemreview and M_ITEMREVIEW all
        // reach the same action.
        menu.menuenable(QStringLiteral("m_itemReview"), true);
        QVERIFY(m_host->enabled(QStringLiteral("m_itemreview")));
        QVERIFY(menu.ismenuenable(QStringLiteral("M_ITEMREVIEW")));
        menu.menucaption(QStringLiteral("M_Result"), QStringLiteral("&Review"));
        QCOMPARE(menu.getmenucaption(QStringLiteral("m_result")), QStringLiteral("&Review"));
        // Toolbar keys are no control names: the buttons keep their state and
        // the menu accessors answer as for an unknown name.
        QAction *close = m_host->menus.button(QStringLiteral("close"));
        // Turned on first, so that a menu accessor wrongly reaching the button with "close" would
        // show up as a change to disabled.
        setControlEnabled(close, true);
        menu.menuenable(QStringLiteral("close"), false);
        QVERIFY(isControlEnabled(close));
        QVERIFY(!menu.ismenuenable(QStringLiteral("close")));
        QVERIFY(!menu.ismenuavailable(QStringLiteral("close")));
        QCOMPARE(menu.getmenucaption(QStringLiteral("next")), QString());
        menu.menucaption(QStringLiteral("Next"), QStringLiteral("x"));
        QCOMPARE(m_host->menus.button(QStringLiteral("next"))->text(), QStringLiteral("Next"));
        // Made visible first for the same reason: only a visible button can show that
        // menuvisible() left it alone.
        m_host->menus.button(QStringLiteral("exhibit"))->setVisible(true);
        menu.menuvisible(QStringLiteral("Exhibit"), false);
        QVERIFY(m_host->menus.button(QStringLiteral("exhibit"))->isVisible());
        // The button accessors reach them by key.
        menu.buttonenable(QStringLiteral("Close"), false);
        QVERIFY(!isControlEnabled(close));
        menu.buttonvisible(QStringLiteral("exhibit"), false);
        QVERIFY(!m_host->menus.button(QStringLiteral("exhibit"))->isVisible());
        menu.buttoncaption(QStringLiteral("next"), QStringLiteral("Onward"));
        QCOMPARE(m_host->menus.button(QStringLiteral("next"))->text(), QStringLiteral("Onward"));
        // A top-level menu is a control too.
        menu.menuvisible(QStringLiteral("m_qandf"), false);
        // A top-level menu is shown and hidden through its menuAction(), the entry in the menu
        // bar, so that is what has to be read here.
        QVERIFY(!m_host->menus.topMenu(QStringLiteral("m_qandf"))->menuAction()->isVisible());
    }

    // Each row names the items that must be visible and those that must be hidden. The lists need
    // not cover the whole tree: an item in neither list is simply not checked.
    void packageMenus_data()
    {
        QTest::addColumn<Package>("package");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");

        // Nearly every field is set, so this row shows which items depend on them. The glossary
        // count stays 0, and m_glossary is therefore among the hidden items.
        Package full;
        full.tests = 3;
        full.quiz = true;
        full.finalTest = true;
        full.notes = 29;
        full.articles = true;
        full.studyTips = 2;
        full.howTos = 1;
        full.articleCount = 3;
        full.discussion = true;
        full.adaptive = true;
        QTest::newRow("tests, quiz, final test, notes, articles")
            << full
            << (testItems(1, 3) + QStringList{"m_quiz", "m_finaltest", "m_finaltestsep", "m_articlesmain",
                                              "m_studytips", "m_howto", "m_articles", "m_studynotes", "m_index",
                                              "m_flashcard", "m_notesall", "m_qandf", "m_parlwise", "m_cat",
                                              "m_adpativsep"})
            << (testItems(4, 14) + QStringList{"m_glossary", "m_keyterms", "m_videos", "m_order", "m_diagnose",
                                               "m_10", "m_additional_recommendation", "m_presentation",
                                               "m_printtestpaper", "m_howorder", "m_studyguide", "m_studyguidesep"});

        // Ten notes without a quiz are still too few for the study notes, index and flash card
        // items. Together with the row of 11 notes below, this fixes the limit: 10 hides them, 11
        // shows them.
        Package bare;
        bare.notes = 10;
        QTest::newRow("no tests, quiz, final test or notes")
            << bare << QStringList{"m_diagnostictest", "m_timetest", "m_ramdomtest", "m_notesobjectives"}
            << (testItems(1, 14) + QStringList{"m_quiz", "m_finaltest", "m_finaltestsep", "m_articlesmain",
                                               "m_studynotes", "m_index", "m_flashcard", "m_notesall", "m_qandf",
                                               "m_parlwise", "m_cat", "m_adpativsep", "m_order"});

        // Two edges in one package. There are 16 tests but just 14 menu items, so m_testa to
        // m_testn are all shown and the surplus is ignored. With 9 notes the study notes items are
        // hidden, but the quiz alone is enough to show m_qandf.
        Package quizFewNotes;
        quizFewNotes.tests = 16;
        quizFewNotes.quiz = true;
        quizFewNotes.notes = 9;
        QTest::newRow("quiz, 9 notes, 16 tests")
            << quizFewNotes << (testItems(1, 14) + QStringList{"m_qandf", "m_quiz"})
            << QStringList{"m_flashcard", "m_studynotes", "m_index", "m_notesall", "m_finaltest"};

        // The other side of the limit: 11 notes show the study notes items and m_qandf without
        // help from a quiz. One test shows m_testa alone.
        Package notesOnly;
        notesOnly.tests = 1;
        notesOnly.notes = 11;
        QTest::newRow("11 notes, no quiz")
            << notesOnly
            << (testItems(1, 1) + QStringList{"m_qandf", "m_flashcard", "m_studynotes", "m_index", "m_notesall"})
            << (testItems(2, 14) + QStringList{"m_quiz"});
    }

    // The package must be open before resetMenus(), which reads the paper to set visibility,
    // enabled states and captions. Visibility differs by row, while the enabled states checked
    // below are the same for all rows.
    void packageMenus()
    {
        QFETCH(Package, package);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        openPackage(package);
        gclsMenu().resetMenus();
        // The item's name is passed as the failure message, since a loop would otherwise not tell
        // which item failed.
        for (const QString &name : shown)
            QVERIFY2(m_host->visible(name), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(!m_host->visible(name), qPrintable(name));

        // Every test and notes item ends enabled; item commands and the
        // related questions disabled; reports and the package list enabled.
        for (const QString &name : testItems(1, 14) + QStringList{"m_quiz", "m_finaltest", "m_cat", "m_studynotes",
                                                                   "m_flashcard", "m_glossary", "m_performance",
                                                                   "m_testreadiness", "m_selectpaper"})
            QVERIFY2(m_host->enabled(name), qPrintable(name));
        // These depend on an open screen, not on the package, so they stay off even for the row
        // that has everything.
        for (const QString &name : kItemCommands + QStringList{"m_questions", "m_close", "m_printersetup"})
            QVERIFY2(!m_host->enabled(name), qPrintable(name));

        // The package code from openPackage() is appended to the caption. The close caption keeps
        // its final blank because no screen name follows it yet, and the button's text changes
        // from the "    Close    " of the loaded tree to lower case.
        QCOMPARE(m_host->caption(QStringLiteral("m_updateDrillpack")), QStringLiteral("Update Drillpack NF110"));
        QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&Close "));
        QCOMPARE(m_host->menus.button(QStringLiteral("close"))->text(), QStringLiteral("    close    "));
        QCOMPARE(m_host->menus.button(QStringLiteral("close"))->toolTip(), QStringLiteral("Close"));
        QVERIFY(!m_host->stripVisible);
    }

    // Each row removes one of the two conditions for running a test and keeps the other, so each
    // is shown to be enough by itself to keep the tests off.
    void withoutUserDatabaseOrQuestionsTestsStayOff_data()
    {
        QTest::addColumn<bool>("userDatabase");
        QTest::addColumn<bool>("questions");
        QTest::newRow("no user database") << false << true;
        QTest::newRow("no questions") << true << false;
    }
    void withoutUserDatabaseOrQuestionsTestsStayOff()
    {
        QFETCH(bool, userDatabase);
        QFETCH(bool, questions);
        Package full;
        full.tests = 3;
        full.quiz = true;
        full.finalTest = true;
        full.notes = 12;
        full.adaptive = true;
        openPackage(full);
        // Has to follow openPackage(), which sets haveQuestions to true. Both conditions are in
        // place before the first resetMenus() below.
        gclsPaper().haveQuestions = questions;
        clsMenu::setUserDatabaseUsable(userDatabase);
        clsMenu &menu = gclsMenu();
        const QStringList tests = testItems(1, 14)
            + QStringList{"m_ramdomtest", "m_diagnostictest", "m_timetest", "m_cat", "m_quiz", "m_finaltest"};
        const QStringList reports = {"m_performance", "m_objectivereadiness", "m_testreadiness"};
        // Every way the package state and the screens turn them on.
        menu.resetMenus();
        // Explicit requests to enable must not get past the missing condition, so they are made
        // after the reset, where a plain assignment would win.
        menu.testsenable(true);
        menu.reportsenable(true);
        menu.setResultMenu();
        // With the user database but no questions, the three reports are on and the tests off;
        // without the user database both groups are off.
        for (const QString &name : tests + reports) {
            // The reports of earlier sessions need only the user database.
            QVERIFY2(m_host->enabled(name) == (userDatabase && reports.contains(name)), qPrintable(name));
            // Asked with an upper-case name to show that case does not matter. The answer depends
            // on the name alone and is true in both rows, also where the database is usable.
            QVERIFY2(clsMenu::needsUserDatabase(name.toUpper()), qPrintable(name));
        }
        // The rest of the package state is as usual.
        for (const QString &name : QStringList{"m_studynotes", "m_flashcard", "m_notesobjectives", "m_selectpaper"}) {
            QVERIFY2(m_host->enabled(name), qPrintable(name));
            QVERIFY2(!clsMenu::needsUserDatabase(name), qPrintable(name));
        }
        // Being off does not hide an item: the package has 3 tests, so m_testc stays visible
        // though disabled.
        QVERIFY(m_host->visible(QStringLiteral("m_testc")));
        // The part below needs a row in which the flag was false, to show that a new manager
        // returns it to true. That row also has questions, so the tests can come on.
        if (userDatabase)
            return;

        // A fresh menu manager starts with the user database usable.
        resetGclsMenu();
        QVERIFY(clsMenu::userDatabaseUsable());
        gclsMenu().resetMenus();
        // The first three names are m_testa, m_testb and m_testc, the tests this package has.
        for (const QString &name : tests.mid(0, 3) + QStringList{"m_quiz", "m_performance"})
            QVERIFY2(m_host->enabled(name), qPrintable(name));
    }

    // Editor mode makes m_diagnose and m_10 visible; that m_diagnose is also enabled comes from
    // the DiagnoseScreens object set here. The next test leaves that object out and gets a visible
    // but disabled item.
    void editorModeShowsDiagnose()
    {
        openPackage(Package{});
        gclsEditor().IsEditor = true;
        setDiagnoseScreens(std::make_unique<NoDiagnoseWindow>());
        gclsMenu().resetMenus();
        // Removed before the checks, not after them: a failing QVERIFY returns from the function
        // at once, and the object would then stay set for later tests.
        setDiagnoseScreens(nullptr);
        QVERIFY(m_host->visible(QStringLiteral("m_diagnose")));
        QVERIFY(m_host->enabled(QStringLiteral("m_diagnose")));
        QVERIFY(m_host->visible(QStringLiteral("m_10")));
    }

    // Relies on no DiagnoseScreens object being set when resetMenus() runs. The item still shows
    // that editor mode is on, but it has nothing to open.
    void diagnoseWithoutItsWindowStaysDisabled()
    {
        openPackage(Package{});
        gclsEditor().IsEditor = true;
        gclsMenu().resetMenus();
        QVERIFY(m_host->visible(QStringLiteral("m_diagnose")));
        QVERIFY(!m_host->enabled(QStringLiteral("m_diagnose")));
    }

    // Opens and closes a package to show how little resetMenus() does without one: it disables the
    // item, test, notes and report groups and leaves visibility, captions and the package list
    // item as they were.
    void noPackageDisablesTheGroupsOnly()
    {
        openPackage(Package{});
        gclsMenu().resetMenus();
        QVERIFY(!m_host->visible(QStringLiteral("m_order")));
        // Both values differ from what a reset with an open package makes, which is the caption
        // "&Close " and an enabled m_selectpaper. Finding them unchanged below proves that this
        // part of the reset was not run.
        gclsMenu().menucaption(QStringLiteral("m_close"), QStringLiteral("&Close Notes"));
        gclsMenu().menuenable(QStringLiteral("m_selectpaper"), false);

        resetGclsPaper();
        gclsMenu().resetMenus();
        for (const QString &name : kItemCommands + QStringList{"m_testa", "m_ramdomtest", "m_studynotes",
                                                               "m_notesobjectives", "m_performance", "m_questions"})
            QVERIFY2(!m_host->enabled(name), qPrintable(name));
        QVERIFY(!m_host->enabled(QStringLiteral("m_selectpaper")));
        QVERIFY(!m_host->visible(QStringLiteral("m_order")));
        QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&Close Notes"));
    }

    // No package has been opened since init(), so m_order still has its visibility from the loaded
    // tree. disableMenu() turns the groups off but must not hide it, and the package list stays
    // enabled so that a package can be chosen.
    void orderVisibleUntilThePackageOpens()
    {
        gclsMenu().disableMenu();
        QVERIFY(m_host->visible(QStringLiteral("m_order")));
        QVERIFY(!m_host->enabled(QStringLiteral("m_ramdomtest")));
        QVERIFY(!m_host->enabled(QStringLiteral("m_notesobjectives")));
        QVERIFY(!m_host->enabled(QStringLiteral("m_performance")));
        QVERIFY(m_host->enabled(QStringLiteral("m_selectpaper")));
    }

    // One row for each kind of notes view: the words that follow "Close", the visible buttons in
    // alphabetical order, and whether the related questions item and the navigation items are on.
    void notesViews_data()
    {
        QTest::addColumn<int>("moduleType");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("questionsItem");
        QTest::addColumn<bool>("navigation");

        // The complete set; the lists for articles and flash cards are made from it by removal.
        // Articles lose "questions", and flash cards lose "index" as well, so a button added here
        // is expected in those views too.
        const QStringList full = {"close", "feedback", "first", "help", "index", "last", "next", "parlwise",
                                  "previous", "print", "questions", "tag", "write"};
        QTest::newRow("1 single notes") << 1 << "Notes" << full << true << true;
        QTest::newRow("2 objectives") << 2 << "Objectives" << QStringList{"close", "help", "print"} << false << false;
        QTest::newRow("3 objectives with notes")
            << 3 << "Objectives with Notes" << QStringList{"close", "help", "print"} << false << false;
        QStringList articles = full;
        articles.removeAll(QStringLiteral("questions"));
        QTest::newRow("4 articles") << 4 << "Articles" << articles << false << true;
        QTest::newRow("5 study guide") << 5 << "Study Guide" << QStringList{"close", "help", "index", "print"} << false
                                       << false;
        QStringList cards = articles;
        cards.removeAll(QStringLiteral("index"));
        QTest::newRow("6 flash cards") << 6 << "Flash Card" << cards << false << true;
        QTest::newRow("7 notes list") << 7 << "Notes List" << QStringList{"close", "help", "print", "questions"}
                                      << true << false;
        // A number without a view of its own gets no name after "Close", so the caption is just
        // "&Close " with its blank.
        QTest::newRow("0 other") << 0 << QString() << QStringList{"close", "feedback", "help", "index", "print"}
                                 << false << false;
    }

    void notesViews()
    {
        QFETCH(int, moduleType);
        QFETCH(QString, close);
        QFETCH(QStringList, buttons);
        QFETCH(bool, questionsItem);
        QFETCH(bool, navigation);
        Package p;
        // The parlwise button in the expected lists appears just for a package that allows
        // discussion, so it must be allowed before the view is set.
        p.discussion = true;
        openPackage(p);
        gclsMenu().setNotesMenu(moduleType);
        QCOMPARE(m_host->visibleButtons(), buttons);
        // The menu caption has an access key and the tooltip has none: type 6 gives "&Close Flash
        // Card" and "Close Flash Card".
        QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&Close ") + close);
        QCOMPARE(m_host->menus.button(QStringLiteral("close"))->toolTip(), QStringLiteral("Close ") + close);
        QVERIFY(m_host->enabled(QStringLiteral("m_close")));
        QVERIFY(m_host->enabled(QStringLiteral("m_printersetup")));
        QCOMPARE(m_host->enabled(QStringLiteral("m_questions")), questionsItem);
        // Moving through the items and tagging them go together: both are on for types 1, 4 and 6
        // and off for the others. m_pause belongs to a running test and stays off in all of them.
        QCOMPARE(m_host->enabled(QStringLiteral("m_next")), navigation);
        QCOMPARE(m_host->enabled(QStringLiteral("m_tag")), navigation);
        QVERIFY(!m_host->enabled(QStringLiteral("m_pause")));
        QVERIFY(m_host->stripVisible);
        // Checks that the toolbar was laid out at least once after its buttons changed; how often
        // is left open.
        QVERIFY(m_host->sizeCalls > 0);
    }

    // With the preference off, the feedback button keeps its place in the notes view but is
    // disabled, and so is the menu item. The preference is set before setNotesMenu(), which
    // applies it.
    void feedbackPreferenceOff()
    {
        openPackage(Package{});
        gclsOptions().show_feedbackform = 0;
        gclsMenu().setNotesMenu(1);
        QVERIFY(m_host->menus.button(QStringLiteral("feedback"))->isVisible());
        QVERIFY(!isControlEnabled(m_host->menus.button(QStringLiteral("feedback"))));
        QVERIFY(!m_host->enabled(QStringLiteral("m_feedback")));
    }

    // Asking for the command enables the menu item, but a package without discussion keeps both
    // the item and the button hidden. Enabled and visible are therefore decided separately here.
    void parlwiseWithoutDiscussion()
    {
        openPackage(Package{});
        gclsMenu().setParlwiseMenu(true);
        QVERIFY(!m_host->visible(QStringLiteral("m_parlwise")));
        QVERIFY(m_host->enabled(QStringLiteral("m_parlwise")));
        QVERIFY(!m_host->menus.button(QStringLiteral("parlwise"))->isVisible());
    }

    // The text has three forms: none, one and many. A negative count is treated as zero, so -3
    // gives the same text and disabled state as 0.
    void relatedQuestions_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("none") << 0 << "No question is available." << false;
        QTest::newRow("negative") << -3 << "No question is available." << false;
        QTest::newRow("one") << 1 << "1 Question is available." << true;
        QTest::newRow("four") << 4 << "4 Questions are available." << true;
    }

    // The count sets the button's tooltip, its enabled state, the menu item and status panel 5
    // together. It must not make the button visible: which buttons a view shows is decided by
    // setNotesMenu() alone, and type 2 does not show this one.
    void relatedQuestions()
    {
        QFETCH(int, count);
        QFETCH(QString, tooltip);
        QFETCH(bool, enabled);
        openPackage(Package{});
        gclsMenu().setNotesMenu(2); // the button stays hidden in this view
        gclsMenu().relatedQuestionsMenu(count);
        QAction *button = m_host->menus.button(QStringLiteral("questions"));
        QCOMPARE(button->toolTip(), tooltip);
        QCOMPARE(isControlEnabled(button), enabled);
        QVERIFY(!button->isVisible());
        QCOMPARE(m_host->enabled(QStringLiteral("m_questions")), enabled);
        QCOMPARE(m_host->status[5], tooltip);
    }

    // A session id of -1 marks practice started from the notes, and the result screen then offers
    // the notes button. An ordinary id such as 12 does not.
    void resultMenu_data()
    {
        QTest::addColumn<int>("sessionId");
        QTest::addColumn<bool>("notesButton");
        QTest::newRow("practice session") << -1 << true;
        QTest::newRow("test session") << 12 << false;
    }

    void resultMenu()
    {
        QFETCH(int, sessionId);
        QFETCH(bool, notesButton);
        openPackage(Package{});
        gclsSession().sessionId = sessionId;
        // All item commands are turned on first, so that finding them off afterwards is the work
        // of setResultMenu() and not the state they started in.
        gclsMenu().itemsenable(true);
        gclsMenu().setResultMenu();
        // On the result screen this item leads back to the questions, so its caption changes to
        // "&Review" and it is the one item command left on. On the toolbar the same swap is made
        // with two buttons: treview is shown and result is hidden.
        QCOMPARE(m_host->caption(QStringLiteral("m_result")), QStringLiteral("&Review"));
        QVERIFY(m_host->enabled(QStringLiteral("m_result")));
        for (const QString &name : kItemCommands) {
            if (name != QLatin1String("m_result"))
                QVERIFY2(!m_host->enabled(name), qPrintable(name));
        }
        QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&Close Result"));
        QCOMPARE(m_host->menus.button(QStringLiteral("notes"))->isVisible(), notesButton);
        QVERIFY(m_host->menus.button(QStringLiteral("treview"))->isVisible());
        QVERIFY(!m_host->menus.button(QStringLiteral("result"))->isVisible());
        gclsSession().sessionId = 0;
    }

    // The two arguments give two different screens. With 1 there are just the close and start
    // buttons, and the navigation items are not touched; with 0 the navigation buttons appear and
    // their menu items are enabled.
    void reviewMenu()
    {
        openPackage(Package{});
        // Turned off beforehand, so the check after setReviewMenu(1) can tell that the call did
        // not enable it.
        gclsMenu().menuenable(QStringLiteral("m_next"), false);
        gclsMenu().setReviewMenu(1);
        QCOMPARE(m_host->visibleButtons(), (QStringList{"close", "start"}));
        QVERIFY(!m_host->enabled(QStringLiteral("m_next")));
        gclsMenu().setReviewMenu(0);
        QCOMPARE(m_host->visibleButtons(),
                 (QStringList{"close", "first", "help", "index", "last", "next", "previous", "print"}));
        // The caption and the tooltip differ on purpose in this check: the menu item names no
        // screen, while the button says "Close Review".
        QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&Close "));
        QCOMPARE(m_host->menus.button(QStringLiteral("close"))->toolTip(), QStringLiteral("Close Review"));
        QVERIFY(m_host->enabled(QStringLiteral("m_next")));
    }

    // The screens are set one after another with no reset between them, so each call has to
    // replace the buttons and close texts of the one before. The exact button lists would show any
    // button left over.
    void reportsAndPresentation()
    {
        openPackage(Package{});
        gclsMenu().setPerformanceMenu();
        QCOMPARE(m_host->visibleButtons(), (QStringList{"close", "print"}));
        QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&Close Test History"));
        gclsMenu().setReadinessMenu();
        QCOMPARE(m_host->menus.button(QStringLiteral("close"))->toolTip(), QStringLiteral("Close Readiness report"));
        gclsMenu().setPPTMenu(true);
        QCOMPARE(m_host->visibleButtons(), (QStringList{"close", "first", "last", "next", "previous", "print"}));
        QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&Close PPT"));
        QVERIFY(m_host->visible(QStringLiteral("m_first")) && m_host->enabled(QStringLiteral("m_first")));
    }
    // ---- test-screen states ---------------------------------------------------------

    void navigationMenu_data()
    {
        // The position tells where the current item stands, and the four flags follow the order
        // first, previous, next, last. Values beyond the range are taken as its nearest end: -5
        // acts as -2 and 7 as 2.
        QTest::addColumn<int>("pos");
        QTest::addColumn<QList<bool>>("on"); // first, prior, next, last
        QTest::newRow("-5 as -2") << -5 << QList<bool>{false, false, true, false};
        // Differs from -1 in the last flag alone: one can go forward, but not jump to the end.
        QTest::newRow("-2 forward only") << -2 << QList<bool>{false, false, true, false};
        QTest::newRow("-1 first item") << -1 << QList<bool>{false, false, true, true};
        QTest::newRow("0 only item") << 0 << QList<bool>{false, false, false, false};
        QTest::newRow("1 last item") << 1 << QList<bool>{true, true, false, false};
        QTest::newRow("2 any other") << 2 << QList<bool>{true, true, true, true};
        QTest::newRow("7 as 2") << 7 << QList<bool>{true, true, true, true};
    }
    void navigationMenu()
    {
        QFETCH(int, pos);
        QFETCH(QList<bool>, on);
        const QStringList items = {"m_first", "m_previous", "m_next", "m_last"};
        const QStringList keys = {"first", "previous", "next", "last"};
        // Shows every other button: first and next visible, previous and last hidden. The mixed
        // start lets the loop below see a change of visibility in either direction.
        for (int i = 0; i < 4; ++i)
            m_host->menus.button(keys[i])->setVisible(i % 2 == 0);
        gclsMenu().setNavigationMenu(qint16(pos));
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(m_host->enabled(items[i]) == on[i], qPrintable(items[i]));
            QVERIFY2(m_host->buttonOn(keys[i]) == on[i], qPrintable(keys[i]));
            // Visibility is not touched.
            QCOMPARE(m_host->buttonShown(keys[i]), i % 2 == 0);
        }
    }

    // The mode is kept nowhere but in the m_learnnow caption, which names what the command will do
    // next. With "&Learn" the call switches to "&Test" and returns true; with any other caption it
    // goes back to "&Learn" and returns false. The button's text and tooltip change along with it.
    void toggleLearnMode()
    {
        clsMenu &menu = gclsMenu();
        QCOMPARE(m_host->caption(QStringLiteral("m_learnnow")), QStringLiteral("&Learn"));
        QVERIFY(menu.toggleLearnMode());
        QCOMPARE(m_host->caption(QStringLiteral("m_learnnow")), QStringLiteral("&Test"));
        QCOMPARE(m_host->menus.button(QStringLiteral("learnnow"))->text(), QStringLiteral("Test"));
        QCOMPARE(m_host->menus.button(QStringLiteral("learnnow"))->toolTip(), QStringLiteral("Test Now"));
        QVERIFY(!menu.toggleLearnMode());
        QCOMPARE(m_host->caption(QStringLiteral("m_learnnow")), QStringLiteral("&Learn"));
        QCOMPARE(m_host->menus.button(QStringLiteral("learnnow"))->text(), QStringLiteral("Learn"));
        QCOMPARE(m_host->menus.button(QStringLiteral("learnnow"))->toolTip(), QStringLiteral("Learn Now"));
        // Compared letter by letter.
        menu.menucaption(QStringLiteral("m_learnnow"), QStringLiteral("&learn"));
        QVERIFY(!menu.toggleLearnMode());
        QCOMPARE(m_host->caption(QStringLiteral("m_learnnow")), QStringLiteral("&Learn"));
    }

    void testMenu_data()
    {
        // Positive types are numbered tests such as Test A; -3 is the quiz and -1 the adaptive
        // test, which have no way back to earlier questions.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<int>("testcomment");
        QTest::addColumn<int>("sessionId");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        // On in a running test and in a review alike, so these are added to the enabled list of
        // each row.
        const QStringList always = {"m_first", "m_previous", "m_next", "m_last", "m_result", "m_tag", "m_feedback"};
        QTest::newRow("Test A running")
            << 1 << true << 1 << 5 << "test"
            << QStringList{"close", "feedback", "first", "help", "last", "learnnow", "next", "pause", "previous", "print", "review", "tag", "write"}
            << always + QStringList{"m_pause", "m_itemreview", "m_close", "m_mycomment", "m_learnnow"}
            << QStringList{"m_parlwise", "m_testa", "m_studynotes", "m_performance", "m_selectpaper"};
        // A quiz loses the first, previous and last buttons, although the menu items of those
        // names stay enabled. The review button is still listed as visible, but m_itemreview is
        // off.
        QTest::newRow("quiz running")
            << -3 << true << 1 << 5 << "test"
            << QStringList{"close", "feedback", "help", "learnnow", "next", "pause", "print", "review", "tag", "write"}
            << always + QStringList{"m_pause", "m_close"}
            << QStringList{"m_itemreview", "m_parlwise"};
        // With testcomment at 0 the m_mycomment item is off while a test runs. The write button
        // keeps its place in the toolbar and is merely disabled.
        QTest::newRow("adaptive running, my notes off")
            << -1 << true << 0 << 5 << "test"
            << QStringList{"close", "feedback", "help", "learnnow", "next", "pause", "print", "review", "tag", "write"}
            << always << QStringList{"m_itemreview", "m_mycomment"};
        // In a review the package's tests, notes and reports are available again, and m_mycomment
        // is on even though testcomment is 0: the preference counts just while a test is running.
        QTest::newRow("review")
            << 1 << false << 0 << 5 << "review"
            << QStringList{"close", "feedback", "first", "help", "last", "next", "previous", "print", "result", "tag", "write"}
            << always + QStringList{"m_mycomment", "m_testa", "m_studynotes", "m_performance", "m_selectpaper"}
            << QStringList{"m_pause", "m_itemreview", "m_close", "m_learnnow"};
        // The session id of -1 adds the notes button and leaves m_studynotes on during the test,
        // so one can return to the notes. The objectives stay off as in any running test.
        QTest::newRow("practice from the notes")
            << 1 << true << 1 << -1 << "test"
            << QStringList{"close", "feedback", "first", "help", "last", "learnnow", "next", "notes", "pause", "previous", "print", "review", "tag", "write"}
            << always + QStringList{"m_studynotes"} << QStringList{"m_notesobjectives"};
    }
    void testMenu()
    {
        QFETCH(int, type);
        QFETCH(bool, testMode);
        QFETCH(int, testcomment);
        QFETCH(int, sessionId);
        QFETCH(QString, screen);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        openPackage(Package{3, true, true, 20});
        // Brings the package's items to their enabled state first. Without this, the disabled list
        // would pass even if setTestMenu() turned nothing off.
        gclsMenu().resetMenus();
        gclsOptions().learnnow = 1;
        gclsOptions().testcomment = qint16(testcomment);
        clsSession &s = gclsSession();
        s.sessionTestType = qint16(type);
        s.testMode = testMode;
        s.sessionId = sessionId;
        // Clears the toolbar, because the exact list compared below must hold just what
        // setTestMenu() itself makes visible.
        m_host->setToolbarHideAll();
        gclsMenu().setTestMenu();
        QCOMPARE(currentScreen(), screen);
        QCOMPARE(m_host->visibleButtons(), buttons);
        for (const QString &name : enabled)
            QVERIFY2(m_host->enabled(name), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(!m_host->enabled(name), qPrintable(name));
        QVERIFY(m_host->stripVisible);
        if (testMode) {
            QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&End Test"));
            QCOMPARE(m_host->menus.button(QStringLiteral("close"))->text(), QStringLiteral("End Test"));
            // The review button of a quiz or an adaptive test is shown, but off.
            QCOMPARE(m_host->buttonOn(QStringLiteral("review")), type > 0);
        } else {
            QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&Close"));
            QCOMPARE(m_host->menus.button(QStringLiteral("close"))->toolTip(), QStringLiteral("Close Test"));
            QCOMPARE(m_host->status[5], QStringLiteral("Test Over"));
            QVERIFY(!m_host->buttonOn(QStringLiteral("learnnow")));
        }
        // The write button follows the same rule as m_mycomment: on in a review whatever the
        // preference, and on in a running test when testcomment is not 0. The review row has 0 and
        // expects on; the adaptive row has 0 and expects off.
        QCOMPARE(m_host->buttonOn(QStringLiteral("write")), !testMode || testcomment != 0);
        // The session and the current screen are shared objects outside this test, so they are put
        // back to the idle state for the tests that follow.
        s.sessionId = 0;
        s.testMode = false;
        currentScreen().clear();
    }

    // The learn command is off in a running numbered test when the learnnow preference is 0. The
    // "Test A running" row of testMenu() is the same case with the preference at 1 and the command
    // on.
    void learnFollowsThePreference()
    {
        openPackage(Package{3});
        clsSession &s = gclsSession();
        s.sessionTestType = 1;
        s.testMode = true;
        gclsOptions().learnnow = 0;
        gclsMenu().setTestMenu();
        QVERIFY(!m_host->enabled(QStringLiteral("m_learnnow")));
        QVERIFY(!m_host->buttonOn(QStringLiteral("learnnow")));
        s.testMode = false;
        currentScreen().clear();
    }

    // Hides and shows the navigation commands in the menu and the toolbar together. The learn
    // command is the exception: its button goes, but its menu item stays, as does the pause item.
    void showTestNavigation()
    {
        gclsMenu().showTestNavigation(false);
        for (const char *key : {"first", "previous", "last", "exhibit", "review", "write", "learnnow", "next"})
            QVERIFY2(!m_host->buttonShown(QLatin1String(key)), key);
        for (const char *name : {"m_previous", "m_first", "m_last", "m_exhibit", "m_itemreview", "m_mycomment", "m_7", "m_next"})
            QVERIFY2(!m_host->visible(QLatin1String(name)), name);
        QVERIFY(m_host->visible(QStringLiteral("m_learnnow")));
        QVERIFY(m_host->visible(QStringLiteral("m_pause")));
        gclsMenu().showTestNavigation(true);
        QVERIFY(m_host->visible(QStringLiteral("m_next")) && m_host->buttonShown(QStringLiteral("exhibit")));
    }

    // A batch makes only the final state of each control: a control set off
    // and on again is not touched; reads see the collected values.
    void batchMakesTheFinalStates()
    {
        clsMenu &menu = gclsMenu();
        QAction *pause = m_host->menus.control(QStringLiteral("m_pause"));
        // The action is set to enabled before the spy is attached, so this change is not counted
        // and the later switch off and on ends where it began.
        setControlEnabled(pause, true);
        QSignalSpy changed(pause, &QAction::changed);
        {
            // The braces matter: the collected states are made when the batch leaves scope, so the
            // checks after the block see the finished menus.
            clsMenu::Batch batch;
            menu.menuenable(QStringLiteral("m_pause"), false);
            // While the batch is open, the manager answers from the collected value and says
            // disabled, while the action itself is still enabled, as the next check shows.
            QVERIFY(!menu.ismenuenable(QStringLiteral("m_pause")));
            QVERIFY(pause->isEnabled());
            menu.menuenable(QStringLiteral("m_pause"), true);
            menu.menucaption(QStringLiteral("m_close"), QStringLiteral("&End Test"));
            QCOMPARE(menu.getmenucaption(QStringLiteral("m_close")), QStringLiteral("&End Test"));
            menu.showTestNavigation(false);
            QVERIFY(!m_host->stripVisible);
            menu.setPPTMenu(true); // hides every button first: what was collected is made before
            // setPPTMenu() has asked for this button to be shown, but that request is still
            // waiting in the batch, so the button remains hidden until the block ends.
            QVERIFY(m_host->menus.button(QStringLiteral("first"))->isVisible() == false);
        }
        // Off and on again adds up to no change, so the action must not have sent a single signal.
        // Applying each call at once would have given two.
        QCOMPARE(changed.count(), 0);
        // Two captions were collected for the same item, "&End Test" and then the one from
        // setPPTMenu(); the later one is what remains.
        QCOMPARE(m_host->caption(QStringLiteral("m_close")), QStringLiteral("&Close PPT"));
        QVERIFY(m_host->buttonShown(QStringLiteral("first")));
        // The strip asked for inside the batch is shown at its end.
        QVERIFY(m_host->stripVisible);
    }

    // False has a different effect by command: the exhibit button stays visible and is disabled,
    // whereas the pause button is hidden. The menu item is disabled in both cases.
    void exhibitItemReviewAndPause()
    {
        clsMenu &menu = gclsMenu();
        menu.setExhibitMenu(false);
        QVERIFY(m_host->buttonShown(QStringLiteral("exhibit")) && !m_host->buttonOn(QStringLiteral("exhibit")));
        QVERIFY(!m_host->enabled(QStringLiteral("m_exhibit")));
        menu.setItemReviewMenu(true);
        QVERIFY(m_host->buttonShown(QStringLiteral("review")) && m_host->buttonOn(QStringLiteral("review")));
        QVERIFY(m_host->enabled(QStringLiteral("m_itemreview")));
        menu.setPauseMenu(false);
        QVERIFY(!m_host->buttonShown(QStringLiteral("pause")) && !m_host->enabled(QStringLiteral("m_pause")));
    }
};

// This main creates the application object that the widgets and the menu bar of FakeHost need; the
// application-less variant would not do here.
QTEST_MAIN(tst_clsMenu)
#include "tst_clsmenu.moc"
