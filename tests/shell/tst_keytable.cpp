// The page shortcuts: which row a key with the modifiers held finds, and
// which command a key runs on a screen as the menu-state manager leaves the
// real menus there (the gates of hidden and disabled items and of the
// top-level menus, and keys typed in a text field).

#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "sessions/clssession.h"
#include "shell/clsmenu.h"
#include "shell/keytable.h"
#include "shell/layerreset.h"
#include "shell/mainmenus.h"
#include "shell/menuhost.h"

#include <QAction>
#include <QTest>
#include <QWidget>

namespace {

// Checks the shortcut lookup and the choice of command against real menu actions, without a main
// window. The host below gives the menu manager the actions it shows, hides and enables, and
// ignores the rest of the shell. The match rows ask matchKey alone and need no menu state. The
// commandOnScreen rows first fill the global paper, reset and adjust the menus, then ask
// shortcutCommand, which gets the menu manager's availability check as a callback. Paper, session,
// menus and options are globals, so init and cleanup reset the shell layer around each row.
class MenusOnly : public MenuHost
{
public:
    // Must stay declared before menus: members are built in this order, so the window exists when
    // menus takes its address, and it is destroyed after them.
    QWidget window;
    MainMenus menus{&window};

    QAction *menuControl(const QString &name) const override { return menus.control(name); }
    QAction *toolbarButton(const QString &key) const override { return menus.button(key); }
    void setToolbarHideAll() override
    {
        for (QAction *b : menus.buttons())
            b->setVisible(false);
    }
    // Toolbar size, strip and status text play no part in which command a key runs, so these three
    // do nothing.
    void setToolbarSize() override {}
    void setToolbarStripVisible(bool) override {}
    void setStatusText(int, const QString &) override {}
};

// A package of three tests (Test D hidden), a quiz, the adaptive test and
// enough notes for every notes item.
void openPackage()
{
    // Writes the global paper directly; no package file is read. The counts decide expected rows:
    // with totalTest at 3, Shift+F2 gives m_testb on the start page, while Shift+F4 (m_testd)
    // gives nothing.
    clsPaper &paper = gclsPaper();
    paper.isConnected = true;
    paper.haveQuestions = true;
    paper.Drillpack_Code = QStringLiteral("NF110");
    paper.totalTest = 3;
    paper.haveQuiz = true;
    paper.showadaptive = true;
    paper.totalStudyNotes = 20;
    paper.haveArticles = true;
    paper.totalArticles = 4;
}

// The menus of a screen.
void enterScreen(const QString &screen)
{
    // The paper is filled and the menus reset first, then the screen's own changes go on top.
    // "start page" has no branch: it is the state right after the reset. A misspelt screen name
    // would therefore run as the start page without any error.
    clsMenu &menu = gclsMenu();
    openPackage();
    menu.resetMenus();
    clsSession &session = gclsSession();
    if (screen == QLatin1String("test") || screen == QLatin1String("review")
        || screen == QLatin1String("quiz")) {
        // Review shares this branch with the test and differs from it only in testMode being
        // false.
        session.testMode = screen != QLatin1String("review");
        // The quiz uses two different numbers: -3 as the session's type here, -2 for the
        // navigation menu below. Test and review use 1 and 2.
        session.sessionTestType = screen == QLatin1String("quiz") ? qint16(-3) : qint16(1);
        menu.setTestMenu();
        menu.setNavigationMenu(screen == QLatin1String("quiz") ? qint16(-2) : qint16(2));
    } else if (screen == QLatin1String("full screen")) {
        // The presentation's full-screen mode: no top-level menu shows.
        for (const char *top : {"m_file", "m_test", "m_qandf", "m_notes", "m_articlesmain", "m_page", "m_report",
                                "m_help"})
            menu.menuvisible(QLatin1String(top), false);
    } else if (screen == QLatin1String("no tests menu")) {
        // Only the top-level menu is disabled; m_quiz itself is not touched here. Ctrl+Z must
        // still give no command, which shows that the gate looks at the parent menu too.
        menu.menuenable(QStringLiteral("m_test"), false);
    } else if (screen == QLatin1String("no notes menu")) {
        // The same gate by hiding instead of disabling: Ctrl+F11 gives m_flashcard on the start
        // page, but nothing here.
        menu.menuvisible(QStringLiteral("m_notes"), false);
    }
}

// The element a key went down on, by its type ("editable": a paragraph of
// edited text; "select-one": a list box).
PageElement source(const QString &type)
{
    PageElement e;
    e.valid = true;
    // Returns early, so an edited paragraph keeps PageElement's own defaults for hasType and type
    // and is known by the editable flag alone.
    if (type == QLatin1String("editable")) {
        e.tagName = QStringLiteral("P");
        e.editable = true;
        return e;
    }
    // An empty type gives BODY, a key pressed outside any field. "select-one" gives SELECT by its
    // prefix. Every other word, such as "text", "checkbox" or "TEXTAREA", gives INPUT with that
    // word kept as its type.
    e.tagName = type.isEmpty() ? QStringLiteral("BODY")
        : type.startsWith(QLatin1String("select")) ? QStringLiteral("SELECT") : QStringLiteral("INPUT");
    e.hasType = !type.isEmpty();
    e.type = type;
    return e;
}

} // namespace

// Each test slot takes its rows from the slot of the same name ending in _data. The host is a
// plain owned pointer, alive only from init to cleanup.
class tst_KeyTable : public QObject
{
    Q_OBJECT

    MenusOnly *m_host = nullptr;

private Q_SLOTS:
    // Qt Test calls this before every data row, not once per test function, so the menus left by
    // one row's screen do not reach the next.
    void init()
    {
        // Comes before the host and the option are set, so that the reset cannot undo either of
        // them.
        resetShellLayer();
        m_host = new MenusOnly;
        clsMenu::setHost(m_host);
        gclsOptions().testcomment = 1;
    }

    void cleanup()
    {
        // Reset while the host is still alive: clsMenu was handed its pointer in init, and
        // deleting it first could leave the reset working with a dangling one.
        resetShellLayer();
        delete m_host;
        m_host = nullptr;
    }

    // Codes are key codes: letters use their capital's value (O is 79) and function key n is 111 +
    // n, so F4 is 115. The menu column is the top-level menu that gates the item. Empty item and
    // menu mean that no row matches.
    void match_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("menu");

        QTest::newRow("Ctrl+O") << 79 << true << false << "m_selectpaper" << "m_file";
        QTest::newRow("O alone") << 79 << false << false << QString() << QString();
        QTest::newRow("Shift+F2 starts Test B") << 113 << false << true << "m_testb" << "m_test";
        QTest::newRow("F2 pauses") << 113 << false << false << "m_pause" << "m_page";
        QTest::newRow("Ctrl+F2 pauses") << 113 << true << false << "m_pause" << "m_page";
        QTest::newRow("Shift+F4 runs Test D") << 115 << false << true << "m_testd" << "m_test";
        // With both modifiers held there is no general winner: F4 goes to the Ctrl+Shift command
        // m_close, but F7 in the next row goes to m_testg, the Shift command, not to m_studynotes.
        QTest::newRow("Ctrl+Shift+F4 closes") << 115 << true << true << "m_close" << "m_file";
        QTest::newRow("Ctrl+Shift+F7 runs Test G") << 118 << true << true << "m_testg" << "m_test";
        QTest::newRow("Ctrl+F7 study notes") << 118 << true << false << "m_studynotes" << "m_notes";
        QTest::newRow("F7 next") << 118 << false << false << "m_next" << "m_page";
        QTest::newRow("Shift+F9 adaptive") << 120 << false << true << "m_cat" << "m_test";
        QTest::newRow("Ctrl+F9 objectives with notes") << 120 << true << false << "m_notesall" << "m_notes";
        QTest::newRow("F9 item review") << 120 << false << false << "m_itemreview" << "m_page";
        QTest::newRow("Ctrl+Z quiz, gated by Tests") << 90 << true << false << "m_quiz" << "m_test";
        QTest::newRow("Ctrl+F11 flash cards, gated by Notes") << 122 << true << false << "m_flashcard" << "m_notes";
        QTest::newRow("F1, help contents") << 112 << false << false << "m_contents" << "m_help";
        QTest::newRow("Shift+F1 stays Test A") << 112 << false << true << "m_testa" << "m_test";
        QTest::newRow("Ctrl+F1, help contents") << 112 << true << false << "m_contents" << "m_help";
        QTest::newRow("F5 has no row") << 116 << false << false << QString() << QString();
        QTest::newRow("Ctrl+P, print") << 80 << true << false << "m_printersetup" << "m_file";
        QTest::newRow("P alone") << 80 << false << false << QString() << QString();
    }

    void match()
    {
        QFETCH(int, code);
        QFETCH(bool, ctrl);
        QFETCH(bool, shift);
        QFETCH(QString, item);
        QFETCH(QString, menu);
        const KeyRow *row = matchKey(code, ctrl, shift);
        // A missing row is compared as empty strings, so an unexpected null fails the comparison
        // instead of crashing.
        QCOMPARE(row ? row->item : QString(), item);
        QCOMPARE(row ? row->menu : QString(), menu);
    }

    // An empty command means the key runs nothing, either because no row matches or because a gate
    // refuses the item found.
    void commandOnScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("sourceType"); // the element the key went down on
        QTest::addColumn<QString>("command");

        // Kept as int because the column is declared int and the test data must have exactly that
        // type. Combinations such as ctrl | shift stay int too, where the Qt enum values would
        // turn into a flags type.
        const int none = 0;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;

        QTest::newRow("Ctrl+O, start page") << "start page" << 79 << ctrl << "" << "m_selectpaper";
        QTest::newRow("Ctrl+O, during a test") << "test" << 79 << ctrl << "" << "";
        QTest::newRow("O alone") << "start page" << 79 << none << "" << "";
        // Ctrl+O is no editing key, so it runs from every kind of field in these rows, unlike
        // Ctrl+X and Ctrl+Z below.
        QTest::newRow("Ctrl+O in a text field") << "start page" << 79 << ctrl << "text" << "m_selectpaper";
        QTest::newRow("Ctrl+O in a text area") << "start page" << 79 << ctrl << "TEXTAREA" << "m_selectpaper";
        QTest::newRow("Ctrl+O on a check box") << "start page" << 79 << ctrl << "checkbox" << "m_selectpaper";
        QTest::newRow("Ctrl+O in a search field") << "start page" << 79 << ctrl << "search" << "m_selectpaper";
        QTest::newRow("Ctrl+O in a list box") << "start page" << 79 << ctrl << "select-one" << "m_selectpaper";
        QTest::newRow("Ctrl+O in edited text") << "start page" << 79 << ctrl << "editable" << "m_selectpaper";
        // The field's own editing keys stay its own: no exit, no quiz.
        QTest::newRow("Ctrl+X in a text field cuts") << "start page" << 88 << ctrl << "text" << "";
        // The same key gives m_quiz on this screen when it is pressed outside a field.
        QTest::newRow("Ctrl+Z in a text area undoes") << "start page" << 90 << ctrl << "TEXTAREA" << "";
        QTest::newRow("Ctrl+Shift+Z in a text field redoes") << "start page" << 90 << (ctrl | shift) << "text" << "";
        QTest::newRow("Ctrl+X in edited text cuts") << "start page" << 88 << ctrl << "editable" << "";
        // Alt added to Ctrl makes the key typing in a text field, so the Ctrl+O command must not
        // run. Alt alone does not block a function key: Alt+F7 further down still gives m_next.
        QTest::newRow("Ctrl+Alt+O in a text field types") << "start page" << 79 << (ctrl | alt) << "text" << "";
        QTest::newRow("Shift+O in a text field types") << "start page" << 79 << shift << "text" << "";
        QTest::newRow("F7 in edited text") << "test" << 118 << none << "editable" << "m_next";
        QTest::newRow("Ctrl+X, exit") << "start page" << 88 << ctrl << "" << "m_exit";
        QTest::newRow("Ctrl+T, Create a Test") << "start page" << 84 << ctrl << "" << "m_ramdomtest";
        QTest::newRow("Ctrl+G, diagnostic test") << "start page" << 71 << ctrl << "" << "m_diagnostictest";
        QTest::newRow("Shift+F2, Test B") << "start page" << 113 << shift << "" << "m_testb";
        // The first matching row decides. Shift+F2 finds m_testb, which is not available during a
        // test, and the search must not go on to m_pause, which F2 alone runs here.
        QTest::newRow("Shift+F2 during a test neither starts nor pauses") << "test" << 113 << shift << "" << "";
        QTest::newRow("F2 pauses a test") << "test" << 113 << none << "" << "m_pause";
        QTest::newRow("Ctrl+F2 pauses a test") << "test" << 113 << ctrl << "" << "m_pause";
        QTest::newRow("F2 in review") << "review" << 113 << none << "" << "";
        QTest::newRow("Shift+F4 with Test D hidden does not go first") << "test" << 115 << shift << "" << "";
        QTest::newRow("Shift+F4 with Test D hidden, start page") << "start page" << 115 << shift << "" << "";
        QTest::newRow("F4, first question") << "test" << 115 << none << "" << "m_first";
        QTest::newRow("Ctrl+Shift+F4 ends the test") << "test" << 115 << (ctrl | shift) << "" << "m_close";
        // Matches m_testg, which a package of three tests does not offer. It must not fall back to
        // m_studynotes, which Ctrl+F7 gives on the same screen.
        QTest::newRow("Ctrl+Shift+F7 is a Test G key first") << "start page" << 118 << (ctrl | shift) << "" << "";
        QTest::newRow("F7, next question") << "test" << 118 << none << "" << "m_next";
        QTest::newRow("Alt+F7, next question") << "test" << 118 << alt << "" << "m_next";
        QTest::newRow("F7 in a text field") << "test" << 118 << none << "text" << "m_next";
        QTest::newRow("F12 in a text area, end of test") << "test" << 123 << none << "TEXTAREA" << "m_result";
        QTest::newRow("Ctrl+M in a text field, my notes") << "test" << 77 << ctrl << "text" << "m_mycomment";
        QTest::newRow("F7 on the start page") << "start page" << 118 << none << "" << "";
        QTest::newRow("F6, previous") << "test" << 117 << none << "" << "m_previous";
        QTest::newRow("F8, last") << "test" << 119 << none << "" << "m_last";
        QTest::newRow("F9, item review") << "test" << 120 << none << "" << "m_itemreview";
        // A quiz offers neither item review nor the jump to the first question, but F7 still moves
        // to the next one.
        QTest::newRow("F9 in a quiz") << "quiz" << 120 << none << "" << "";
        QTest::newRow("F4 in a quiz") << "quiz" << 115 << none << "" << "";
        QTest::newRow("F7 in a quiz") << "quiz" << 118 << none << "" << "m_next";
        QTest::newRow("Shift+F9, adaptive test") << "start page" << 120 << shift << "" << "m_cat";
        QTest::newRow("Ctrl+F9, objectives with notes") << "start page" << 120 << ctrl << "" << "m_notesall";
        QTest::newRow("Ctrl+F7, study notes") << "start page" << 118 << ctrl << "" << "m_studynotes";
        QTest::newRow("Ctrl+F7 during a test") << "test" << 118 << ctrl << "" << "";
        QTest::newRow("Ctrl+Z, quiz") << "start page" << 90 << ctrl << "" << "m_quiz";
        QTest::newRow("Ctrl+Z with the Tests menu disabled") << "no tests menu" << 90 << ctrl << "" << "";
        QTest::newRow("Ctrl+F11, flash cards") << "start page" << 122 << ctrl << "" << "m_flashcard";
        QTest::newRow("Ctrl+F11 with the Notes menu hidden") << "no notes menu" << 122 << ctrl << "" << "";
        QTest::newRow("Ctrl+F12 with the Notes menu hidden") << "no notes menu" << 123 << ctrl << "" << "";
        QTest::newRow("Ctrl+M, my notes in a test") << "test" << 77 << ctrl << "" << "m_mycomment";
        QTest::newRow("F3, learn mode off") << "test" << 114 << none << "" << "";
        QTest::newRow("F12, result in review") << "review" << 123 << none << "" << "m_result";
        QTest::newRow("F1 in a test") << "test" << 112 << none << "" << "m_contents";
        QTest::newRow("F1 in review") << "review" << 112 << none << "" << "m_contents";
        QTest::newRow("F1 on the start page") << "start page" << 112 << none << "" << "m_contents";
        QTest::newRow("F1 in a text field") << "start page" << 112 << none << "text" << "m_contents";
        // Help is otherwise available on each screen tried above; here its top-level menu m_help
        // is hidden, and that alone stops F1.
        QTest::newRow("F1, full screen") << "full screen" << 112 << none << "" << "";
        QTest::newRow("Shift+F1 during a test neither starts Test A nor opens the help")
            << "test" << 112 << shift << "" << "";
        QTest::newRow("F5") << "start page" << 116 << none << "" << "";
        QTest::newRow("F10") << "test" << 121 << none << "" << "";
        QTest::newRow("Ctrl+P in review") << "review" << 80 << ctrl << "" << "m_printersetup";
        QTest::newRow("Ctrl+P in a test") << "test" << 80 << ctrl << "" << "m_printersetup";
        // The key finds m_printersetup as it does in the two rows before; only the item's state on
        // this screen stops it.
        QTest::newRow("Ctrl+P on the start page, where Print is off") << "start page" << 80 << ctrl << "" << "";
        QTest::newRow("Ctrl+O, full screen") << "full screen" << 79 << ctrl << "" << "";
        QTest::newRow("Shift+F2, full screen") << "full screen" << 113 << shift << "" << "";
        // Pressing Ctrl sends a key event of its own, with code 17 and the modifier already set;
        // it must not count as a shortcut.
        QTest::newRow("Ctrl itself") << "start page" << 17 << ctrl << "text" << "";
    }

    void commandOnScreen()
    {
        QFETCH(QString, screen);
        QFETCH(int, code);
        QFETCH(int, modifiers);
        QFETCH(QString, sourceType);
        QFETCH(QString, command);
        // Must run before the lookup: the callback reads the menus as they stand when
        // shortcutCommand asks. For "no tests menu" with code 90 and Ctrl, m_test is disabled by
        // then and the result is empty.
        enterScreen(screen);
        const clsMenu &menu = gclsMenu();
        const QString runs = shortcutCommand(code, Qt::KeyboardModifiers(modifiers), source(sourceType),
                                             [&menu](const QString &name) { return menu.ismenuavailable(name); });
        QCOMPARE(runs, command);
    }
};

// Creates the QApplication that the host's QWidget needs, which is why the host is built in init
// and not as a static object.
QTEST_MAIN(tst_KeyTable)
#include "tst_keytable.moc"
