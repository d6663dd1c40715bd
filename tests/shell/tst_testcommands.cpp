// The main window's test commands against screens of the test's own, which
// record what they are asked: the page command "starttest", the test-start
// captions, the toolbar keys, the item commands and their gates, the result
// command by screen, and the commands whose screens the program lacks.

#include "content/clspaper.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "sessions/clssession.h"
#include "shell/clsmenu.h"
#include "shell/layerreset.h"
#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/mdichild.h"
#include "shell/shellstate.h"
#include "shell/shellwiring.h"
#include "shell/testscreens.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Stands in for the real test screens and turns requests from the main window into lines of text,
// so a test can compare both which screens were asked and in what order. The fixture below
// registers one before it builds a main window, then drives that window by page command, menu item
// or toolbar key. The message box handler writes to the same list, so an unexpected message breaks
// a comparison as surely as a wrong screen call. Shell state such as the current screen, the
// session and the open flags is shared, and is reset around each test.
class RecordingScreens : public TestScreens
{
public:
    // Not owned, and dereferenced without a null check: it must be set before the object is
    // registered, and the list must outlive the registration.
    QStringList *log = nullptr;
    void showCreateATest() override { *log << QStringLiteral("showCreateATest"); }
    void unloadOptions() override { *log << QStringLiteral("unloadOptions"); }
    // Notes the session's test type at the moment of the call, which proves that the type was
    // stored before the options were shown and not after.
    void showOptions() override
    {
        *log << QStringLiteral("showOptions:%1").arg(gclsSession().sessionTestType);
    }
    void startFromOptions() override { *log << QStringLiteral("startFromOptions"); }
    // A fixed answer that leaves no line in the log, so a query by the window does not disturb the
    // expected lists.
    bool isTestWindowLoaded() const override { return true; }
    // The direction is appended as it comes, so an empty one is logged as "moverecord:" with
    // nothing behind the colon.
    void moverecord(const QString &direction) override { *log << QStringLiteral("moverecord:") + direction; }
    void showItemReview() override { *log << QStringLiteral("showItemReview"); }
    void result_b_Click() override { *log << QStringLiteral("result_b_Click"); }
    void learnnow() override { *log << QStringLiteral("learnnow"); }
    void showTestWindow() override { *log << QStringLiteral("showTestWindow"); }
    void openTestOnCurrentSession() override { *log << QStringLiteral("openTestOnCurrentSession"); }
    void hideResult() override { *log << QStringLiteral("hideResult"); }
    void reloadResult() override { *log << QStringLiteral("reloadResult"); }
    void reloadOptions() override { *log << QStringLiteral("reloadOptions"); }
    void showPrintDialog() override { *log << QStringLiteral("showPrintDialog"); }
};

// With present false the attribute is left out altogether, which differs from an attribute holding
// an empty string.
PageElement withType(const QString &type, bool present = true)
{
    PageElement e;
    e.valid = true;
    e.tagName = QStringLiteral("BUTTON");
    if (present)
        e.attributes.insert(QStringLiteral("type"), type);
    return e;
}

} // namespace

// Builds a fresh main window for each test function and data row, since Qt Test calls init and
// cleanup around every one. Tests put shared state in place first, run one command, then compare
// m_log with the exact calls expected; an empty list means that neither a screen nor a message box
// was reached.
class tst_TestCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<main_mdi> m_window;
    // Owned by the main window through its Qt parent, so it dangles once m_window is reset and
    // until init makes another.
    QWidget *m_screen = nullptr;
    QStringList m_log;

    // Opens the gates by menu item name; the toolbar tests rely on this too, because a key such as
    // "next" depends on the item "m_next".
    void enable(const QStringList &items)
    {
        for (const QString &item : items)
            gclsMenu().menuenable(item, true);
    }

    // Calls the click handler directly rather than triggering the action. Qt ignores a trigger on
    // a disabled action, which would hide whether the handler checks the gate itself.
    void press(const QString &key)
    {
        m_window->Toolbarnav_ButtonClick(m_window->menus().button(key));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Windows come and go between tests; without this, closing the last one could ask the
        // application to quit.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // The order matters: storage is redirected and the shell layer reset before anything is
    // registered, and the recorder and message handler are in place before the window is built, so
    // nothing during construction reaches real storage or a blocking dialog.
    void init()
    {
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("local")).toUtf8());
        platform::registry::setLocations(m_dir.filePath(QStringLiteral("user.ini")),
                                         m_dir.filePath(QStringLiteral("system.ini")));
        resetShellLayer();
        wireShellSeams();
        m_log.clear();
        auto screens = std::make_unique<RecordingScreens>();
        // Set while the pointer is still held here; after the move the recorder belongs to the
        // registration.
        screens->log = &m_log;
        registerTestScreens(std::move(screens));
        // Logs the text and answers No, so a message shows up in the compared list instead of
        // waiting for a user.
        platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            m_log << QStringLiteral("message:") + text;
            return int(platform::IDNO);
        });
        m_window = std::make_unique<main_mdi>(QStringLiteral(QM_PROGRAM_DIR));
        // A screen besides the main window, so that Close does not mean Exit.
        m_screen = new QWidget(m_window.get());
        m_screen->setObjectName(QStringLiteral("screen"));
        m_window->forms().load(m_screen);
        clsPaper &paper = gclsPaper();
        paper.brand = QStringLiteral("Orvanta Learning");
        paper.caption = QStringLiteral("NF-110");
        // Starting a test depends on this flag; noTestWithoutQuestions clears it to get the
        // refusal.
        paper.haveQuestions = true;
        // A marker title: a test that still finds "before" knows that no test-start caption was
        // written.
        m_window->setWindowTitle(QStringLiteral("before"));
    }

    // The window goes first, while the shell layer it uses still stands. The message handler
    // captures this fixture and therefore must not stay installed after it.
    void cleanup()
    {
        m_window.reset();
        resetShellLayer();
        platform::setMessageBoxHandler(nullptr);
        platform::registry::resetLocations();
    }

    // ---- starting a test -----------------------------------------------------------

    void startTestPageCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("hasType");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("testType");
        QTest::addColumn<QString>("caption");
        const QString brand = QStringLiteral("Orvanta Learning - ");
        // Positive types count through the alphabet: 3 gives the letter C and 14 gives N. The
        // command is spelled in mixed case here and in lower case below, and both must be
        // recognised.
        QTest::newRow("StartTest, Type 3") << "StartTest" << "3" << true << QStringList{"unloadOptions", "showOptions:3"} << 3
                                           << brand + "Test C of NF-110";
        QTest::newRow("Test N") << "starttest" << "14" << true << QStringList{"unloadOptions", "showOptions:14"} << 14
                                << brand + "Test N of NF-110";
        QTest::newRow("adaptive") << "starttest" << "-1" << true << QStringList{"unloadOptions", "showOptions:-1"} << -1
                                  << brand + "CAT Test of NF-110";
        QTest::newRow("final") << "starttest" << "-2" << true << QStringList{"unloadOptions", "showOptions:-2"} << -2
                               << brand + "Final Test of NF-110";
        QTest::newRow("quiz") << "starttest" << "-3" << true << QStringList{"unloadOptions", "showOptions:-3"} << -3
                              << brand + "Quiz of NF-110";
        QTest::newRow("diagnostic") << "starttest" << "-4" << true << QStringList{"unloadOptions", "showOptions:-4"} << -4
                                    << brand + "Diagnostic Test of NF-110";
        QTest::newRow("fixed time") << "starttest" << "-5" << true << QStringList{"unloadOptions", "showOptions:-5"} << -5
                                    << brand + "Time Test of NF-110";
        // A negative code with no caption of its own falls back to the adaptive caption, while the
        // session keeps -7 unchanged.
        QTest::newRow("another negative code") << "starttest" << "-7" << true
                                               << QStringList{"unloadOptions", "showOptions:-7"} << -7
                                               << brand + "CAT Test of NF-110";
        // The custom test opens the Create a Test dialog; the caption stays.
        QTest::newRow("custom") << "starttest" << "0" << true << QStringList{"unloadOptions", "unloadOptions", "showCreateATest"} << 0
                                << "before";
        // Here and in the next two rows the command is dropped whole: no call is logged, and type
        // 99 and the title stay as they were.
        QTest::newRow("no Type") << "starttest" << QString() << false << QStringList{} << 99 << "before";
        QTest::newRow("Type not a number") << "starttest" << "x" << true << QStringList{} << 99 << "before";
        // The session type is 16 bits wide, with 32767 as its top. Cut down to that width, 70000
        // would become 4464 and pass for a test number, so it has to be refused before it is
        // stored.
        QTest::newRow("Type too large") << "starttest" << "70000" << true << QStringList{} << 99 << "before";
    }
    void startTestPageCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, type);
        QFETCH(bool, hasType);
        QFETCH(QStringList, log);
        QFETCH(int, testType);
        QFETCH(QString, caption);
        // 99 is not a type used by any row, so finding it afterwards proves that the command did
        // not touch the session.
        gclsSession().sessionTestType = 99;
        isPresentationOpen() = true;
        // The first element carries the type and the second has none, so the value can only have
        // come from the first.
        m_window->wb1_Click(command, withType(type, hasType), withType(QString(), false));
        QCOMPARE(m_log, log);
        QCOMPARE(int(gclsSession().sessionTestType), testType);
        QCOMPARE(m_window->windowTitle(), caption);
        // Every start leaves the presentation behind.
        QCOMPARE(isPresentationOpen(), log.isEmpty());
    }

    // Menu items and page commands are different ways in, and both must meet the same check before
    // anything is changed. The custom test is included on both, since it opens another dialog than
    // the lettered tests.
    void noTestWithoutQuestions_data()
    {
        QTest::addColumn<QString>("road"); // a menu item, or "starttest:" and the page's Type
        QTest::newRow("Test A menu") << "m_testa";
        QTest::newRow("diagnostic menu") << "m_diagnostictest";
        QTest::newRow("Create a Test menu") << "m_ramdomtest";
        QTest::newRow("page, Test B") << "starttest:2";
        QTest::newRow("page, custom test") << "starttest:0";
    }
    void noTestWithoutQuestions()
    {
        // For "starttest:2" the part after the colon, "2", becomes the element's type; a value
        // without that prefix is run as a menu item.
        QFETCH(QString, road);
        gclsPaper().haveQuestions = false;
        gclsSession().sessionTestType = 99;
        isPresentationOpen() = true;
        if (road.startsWith(QLatin1String("starttest:")))
            m_window->wb1_Click(QStringLiteral("starttest"), withType(road.section(u':', 1)),
                                withType(QString(), false));
        else
            QVERIFY(m_window->runMenuCommand(road));
        // One message, and nothing of a test: no options, no dialog, no session type, no caption.
        QCOMPARE(m_log, QStringList{QStringLiteral("message:") + gclsMessage().msg(1016)});
        // Looks at the wording as well, because the comparison above would also hold if the
        // message table returned an empty text for 1016.
        QVERIFY(m_log.constFirst().contains(QLatin1String("No valid test was found in the Drillpack")));
        QCOMPARE(gclsSession().sessionTestType, qint16(99));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("before"));
        // A refused start must leave the presentation open, whereas a successful one closes it.
        QVERIFY(isPresentationOpen());
    }

    // Menu items carry no number, so the item must map to the code that the page command passes as
    // its type: m_testh, the eighth letter, gives 8, and m_quiz gives -3.
    void testMenus_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("testType");
        QTest::newRow("Test A") << "m_testa" << 1;
        QTest::newRow("Test H") << "m_testh" << 8;
        QTest::newRow("adaptive") << "m_cat" << -1;
        QTest::newRow("final") << "m_finaltest" << -2;
        QTest::newRow("quiz") << "m_quiz" << -3;
        QTest::newRow("diagnostic") << "m_diagnostictest" << -4;
        QTest::newRow("fixed time") << "m_timetest" << -5;
    }
    void testMenus()
    {
        QFETCH(QString, item);
        QFETCH(int, testType);
        QVERIFY(m_window->runMenuCommand(item));
        QCOMPARE(m_log, (QStringList{"unloadOptions", QStringLiteral("showOptions:%1").arg(testType)}));
    }

    void createATestMenu()
    {
        m_window->setWindowTitle(QStringLiteral("before"));
        QVERIFY(m_window->runMenuCommand(QStringLiteral("m_ramdomtest")));
        // The options are unloaded once on this road; the page command with type 0 unloads them
        // twice, as its row above expects.
        QCOMPARE(m_log, (QStringList{"unloadOptions", "showCreateATest"}));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("before"));
    }

    // Takes the recorder away to show that the commands cope with no screens registered. The
    // session type is still set to 2, so that step does not depend on a screen, and the empty log
    // also rules out a message box.
    void withoutScreensNothingOpens()
    {
        resetTestScreens();
        m_window->teststart(2);
        QCOMPARE(gclsSession().sessionTestType, qint16(2));
        press(QStringLiteral("test"));
        m_window->m_result_Click();
        QVERIFY(m_log.isEmpty());
    }

    // ---- toolbar and items ------------------------------------------------------------

    void toolbar_data()
    {
        // The enabled column names menu items, not toolbar keys. Rows with an empty list show
        // whether a key is held back by its gate or, like "result" and "test", runs without one.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("first") << "first" << QStringList{"m_first"} << QStringList{"moverecord:f"};
        QTest::newRow("previous") << "previous" << QStringList{"m_previous"} << QStringList{"moverecord:p"};
        QTest::newRow("next") << "next" << QStringList{"m_next"} << QStringList{"moverecord:n"};
        QTest::newRow("last") << "last" << QStringList{"m_last"} << QStringList{"moverecord:l"};
        QTest::newRow("next while off") << "next" << QStringList{} << QStringList{};
        QTest::newRow("review") << "review" << QStringList{"m_itemreview"} << QStringList{"showItemReview"};
        QTest::newRow("review while off") << "review" << QStringList{} << QStringList{};
        QTest::newRow("learn") << "learnnow" << QStringList{"m_learnnow"} << QStringList{"learnnow"};
        QTest::newRow("learn while off") << "learnnow" << QStringList{} << QStringList{};
        QTest::newRow("result, no gate") << "result" << QStringList{} << QStringList{"result_b_Click"};
        QTest::newRow("treview as result") << "treview" << QStringList{} << QStringList{"result_b_Click"};
        QTest::newRow("start the test") << "test" << QStringList{} << QStringList{"startFromOptions"};
        // m_next is enabled on purpose: the silence then comes from the separator having no
        // command and not from a closed gate.
        QTest::newRow("separator") << "sep1" << QStringList{"m_next"} << QStringList{};
    }
    void toolbar()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, log);
        // Has to come before the press, as the gate is read when the key is handled.
        enable(enabled);
        press(key);
        QCOMPARE(m_log, log);
    }

    // Enabled is not enough, the item must also be visible. Both the toolbar key and the menu
    // handler are tried, so neither can slip past the check.
    void hiddenItemDoesNotRun()
    {
        enable({QStringLiteral("m_next")});
        m_window->menuControl(QStringLiteral("m_next"))->setVisible(false);
        press(QStringLiteral("next"));
        m_window->m_next_Click();
        QVERIFY(m_log.isEmpty());
    }

    // In test mode the quiz (-3) and the adaptive test (-1) go to the result instead of the item
    // list. The last row keeps type -3 but switches test mode off and gets the review again, so
    // type and mode decide together.
    void itemReviewEndsASequentialTest_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<QString>("runs");
        QTest::newRow("Test A") << 1 << true << "showItemReview";
        QTest::newRow("quiz") << -3 << true << "result_b_Click";
        QTest::newRow("adaptive") << -1 << true << "result_b_Click";
        QTest::newRow("quiz in review") << -3 << false << "showItemReview";
    }
    void itemReviewEndsASequentialTest()
    {
        QFETCH(int, type);
        QFETCH(bool, testMode);
        QFETCH(QString, runs);
        gclsSession().sessionTestType = qint16(type);
        gclsSession().testMode = testMode;
        enable({QStringLiteral("m_itemreview")});
        m_window->m_itemreview_Click();
        QCOMPARE(m_log, QStringList{runs});
    }

    // The flag picks which of three open states is set: 0 the content review, 1 the study notes, 2
    // the presentation.
    void navigationGoesToTheScreenInFront_data()
    {
        QTest::addColumn<int>("flag");
        QTest::newRow("content review") << 0;
        QTest::newRow("study notes") << 1;
        QTest::newRow("presentation") << 2;
    }
    void navigationGoesToTheScreenInFront()
    {
        // The state functions return references, so the conditional below chooses one of them and
        // sets it to true in place.
        QFETCH(int, flag);
        (flag == 0 ? isReviewOpen() : flag == 1 ? isNotesOpen() : isPresentationOpen()) = true;
        enable({QStringLiteral("m_next")});
        m_window->m_next_Click();
        // Those screens take the move; the test window does not.
        QVERIFY(m_log.isEmpty());
    }

    void resultByScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("log");
        // From the result page the same command leads back: the result is hidden, the current
        // record is asked for with an empty direction, and the test window is shown last.
        QTest::newRow("result page in front") << "result" << QStringList{"hideResult", "moverecord:", "showTestWindow"};
        // The result is reloaded before it is opened, and the exact list pins that order.
        QTest::newRow("notes review") << "studynotesreview" << QStringList{"reloadResult", "result_b_Click"};
        QTest::newRow("test") << "test" << QStringList{"result_b_Click"};
        QTest::newRow("review") << "review" << QStringList{"result_b_Click"};
    }
    void resultByScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, log);
        currentScreen() = screen;
        m_window->m_result_Click();
        QCOMPARE(m_log, log);
    }

    // Close on a running test leads to the item review and does not unload the form in front; the
    // screen made in init must still be loaded afterwards.
    void closeDuringATest()
    {
        currentScreen() = QStringLiteral("test");
        press(QStringLiteral("close"));
        QCOMPARE(m_log, QStringList{"showItemReview"});
        QVERIFY(m_window->forms().isLoaded(m_screen));
    }

    // ---- printing and the refresh after the preferences ---------------------------

    void printedPageByScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<bool>("presentation");
        QTest::addColumn<QString>("form");
        // All three inputs compete here. Open notes win over an open presentation, and the
        // presentation wins over the current screen, which counts only when neither is open.
        QTest::newRow("notes open, whatever is in front") << "result" << true << true << "studynotes";
        QTest::newRow("presentation") << "test" << false << true << "frm_PPT";
        QTest::newRow("result") << "result" << false << false << "result";
        QTest::newRow("test") << "test" << false << false << "testscreen";
        QTest::newRow("review, and a printed test paper") << "review" << false << false << "testscreen";
        QTest::newRow("test history") << "performance" << false << false << "performance";
        QTest::newRow("readiness") << "readiness" << false << false << "performance";
        // An empty form name means that there is nothing to print; this and the two rows after it
        // expect that.
        QTest::newRow("start page") << "" << false << false << "";
        QTest::newRow("notes review of the result") << "studynotesreview" << false << false << "";
        QTest::newRow("exit page") << "exit" << false << false << "";
    }
    void printedPageByScreen()
    {
        QFETCH(QString, screen);
        QFETCH(bool, notes);
        QFETCH(bool, presentation);
        QFETCH(QString, form);
        currentScreen() = screen;
        isNotesOpen() = notes;
        isPresentationOpen() = presentation;
        QCOMPARE(m_window->printableForm(), form);
    }

    void printTestPaperOpensItsDialog()
    {
        // Hidden and disabled from the start, and no screen shows it.
        QVERIFY(!m_window->menuControl(QStringLiteral("m_printtestpaper"))->isVisible());
        // Checked before the command is run, so the next step shows that runMenuCommand opens the
        // dialog although the item is disabled.
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_printtestpaper")));
        QVERIFY(m_window->runMenuCommand(QStringLiteral("m_printtestpaper")));
        QCOMPARE(m_log, QStringList{"showPrintDialog"});
    }

    // Both 1 and -1 count as on, so the preference has to be tested against zero and not compared
    // with 1.
    void myNotesFollowTheirPreferenceInATest_data()
    {
        QTest::addColumn<int>("testcomment");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("off") << 0 << false;
        QTest::newRow("on as the dialog stores it") << -1 << true;
        QTest::newRow("on as a default") << 1 << true;
    }
    void myNotesFollowTheirPreferenceInATest()
    {
        QFETCH(int, testcomment);
        QFETCH(bool, enabled);
        currentScreen() = QStringLiteral("test");
        // Starts from the opposite of the expected state, so the test passes only if showchanges
        // really switches the item.
        gclsMenu().setCommentMenu(!enabled, false);
        gclsOptions().testcomment = qint16(testcomment);
        m_window->showchanges();
        QCOMPARE(gclsMenu().ismenuenable(QStringLiteral("m_mycomment")), enabled);
        QAction *write = m_window->menus().button(QStringLiteral("write"));
        // The menu item and the toolbar button hold separate states and must change together.
        // Switched off, the button is disabled but remains visible.
        QCOMPARE(isControlEnabled(write), enabled);
        QVERIFY(write->isVisible());
        // With a test in front, the refresh must not rebuild the options page.
        QVERIFY(m_log.isEmpty());
    }

    void optionsPageIsBuiltAgain_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("options in front") << "" << QStringList{"reloadOptions"};
        // A result or test in front comes first.
        QTest::newRow("result") << "result" << QStringList{};
        QTest::newRow("test") << "test" << QStringList{};
    }
    void optionsPageIsBuiltAgain()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, log);
        // Deleted together with its parent window. The test needs a child in front, and the
        // ActiveForm check makes sure of that before the refresh is judged.
        auto *options = new MdiChild(QStringLiteral("w_help"), QStringLiteral("Test Help"), m_window.get());
        options->showInFront();
        QCOMPARE(m_window->ActiveForm(), options);
        // Set after the child is shown, so that showchanges works with the row's value. The same
        // child is in front in all rows, and only the screen name decides whether the options are
        // reloaded.
        currentScreen() = screen;
        m_window->showchanges();
        QCOMPARE(m_log, log);
    }

    void commandsWithoutScreenStayOff()
    {
        clsMenu &menu = gclsMenu();
        // Four items that start out enabled; the first pass below must leave just m_pause on.
        const QStringList items = {"m_pause", "m_mycomment", "m_feedback", "m_tag"};
        enable(items + QStringList{"m_next", "m_itemreview", "m_exhibit"});
        // The button has its own state beside the menu item's, so both are switched on and both
        // are checked later.
        menu.buttonenable(QStringLiteral("exhibit"), true);
        // An empty command is enough: what matters is that m_pause now has something to run, which
        // keeps it enabled while the annotation items are turned off.
        m_window->setCommand(QStringLiteral("m_pause"), [] {});
        currentScreen().clear();
        m_window->disableCommandsWithoutScreen();
        // The annotation commands act on the study notes, or on a test: they
        // stay off while neither is in front.
        for (const QString &item : items)
            QVERIFY2(menu.ismenuenable(item) == (item == QLatin1String("m_pause")), qPrintable(item));
        // The exhibit has its viewer.
        QVERIFY(isControlEnabled(m_window->menus().button(QStringLiteral("exhibit"))));
        QVERIFY(menu.ismenuenable(QStringLiteral("m_exhibit")));
        // Navigation and item review were enabled above and must come through the pass untouched.
        QVERIFY(menu.ismenuenable(QStringLiteral("m_next")));
        QVERIFY(menu.ismenuenable(QStringLiteral("m_itemreview")));
        // A test's review in front: they stay as its menus set them.
        currentScreen() = QStringLiteral("review");
        // The first pass turned three of these off, so they are enabled again; with a review in
        // front, the second pass must leave all four alone.
        enable(items);
        m_window->disableCommandsWithoutScreen();
        for (const QString &item : items)
            QVERIFY2(menu.ismenuenable(item) == (item != QLatin1String("m_exhibit")), qPrintable(item));
    }
};

// Creates a full QApplication, which the main window and the child widgets need before they can be
// built.
QTEST_MAIN(tst_TestCommands)
#include "tst_testcommands.moc"
