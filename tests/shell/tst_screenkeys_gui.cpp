// The keyboard of the screen in front, with real keys on the program's
// windows: Tab past the last control of a page (Shift+Tab before its first)
// comes round to the first (last) control of the same page and never leaves
// for a screen behind; a key after it, or one that reaches a page behind
// anyway, runs nothing there; and the keys the menus show (F1, Ctrl+P) work
// on every screen where their item is on.

#include "catalog/layerreset.h"
#include "shell/communityposts.h"
#include "study/layerreset.h"
#include "testing/performance.h"
#include "tests/testing/testingworld.h"

#include <QPrinter>

using namespace testing_world;

namespace {

const QList<qint32> kTwoQuestions = {1001, 1002};

QWidget *surfaceOf(wb *page)
{
    return page ? page->browser()->focusProxy() : nullptr;
}

// A page takes keys once its first frame is up: Shift (which does nothing)
// is pressed until the page reports it.
bool ready(wb *page)
{
    if (!page || !fixture::waitPainted(page, 20000))
        return false;
    bool arrived = false;
    const QMetaObject::Connection seen = QObject::connect(
        page, &wb::KeyDown, [&arrived](qint32 code, const PageElement &) { arrived = arrived || code == 16; });
    for (int attempt = 0; attempt < 40 && !arrived; ++attempt) {
        page->setfocus();
        QTest::keyClick(surfaceOf(page), Qt::Key_Shift);
        if (QTest::qWaitFor([&arrived] { return arrived; }, 500))
            break;
    }
    QObject::disconnect(seen);
    return arrived;
}

// The place in the document of the control where the page's own Tab order
// starts (first) or ends: -1 when the page has none. A control is one the
// page lets take the focus (not one in a closed part); a group of radio
// buttons is one stop, on its chosen button where it has one.
int edgeControl(wb *page, bool first)
{
    return page
        ->eval(QStringLiteral(
                   "(function(first){var all=document.querySelectorAll('a[href],area[href],button,input,select,"
                   "textarea,iframe,summary,[tabindex],[contenteditable]'),was=document.activeElement,found=null;"
                   "for(var n=0;n<all.length&&!found;n++){var e=all[first?n:all.length-1-n];"
                   "if(e.disabled||e.tabIndex<0||e.type==='hidden')continue;"
                   "if(getComputedStyle(e).visibility!=='visible')continue;"
                   "e.focus();if(document.activeElement===e)found=e;}"
                   "if(was&&was.focus)was.focus();if(!found)return -1;"
                   "if(found.type==='radio'&&found.name){var g=document.querySelectorAll('input[type=radio]');"
                   "for(var j=0;j<g.length;j++)if(g[j].name===found.name&&g[j].checked){found=g[j];break;}}"
                   "return Array.prototype.indexOf.call(document.getElementsByTagName('*'),found);})(%1)")
                   .arg(first ? QStringLiteral("true") : QStringLiteral("false")))
        .toInt();
}

int focusedControl(wb *page)
{
    return page
        ->eval(
            QStringLiteral("Array.prototype.indexOf.call(document.getElementsByTagName('*'),document.activeElement)"))
        .toInt();
}

// Puts the page's focus on the element at that place, and the window's on the page.
bool focusControl(wb *page, int at)
{
    page->setfocus();
    return page
        ->eval(QStringLiteral("(function(i){var e=document.getElementsByTagName('*')[i];if(!e)return false;e.focus();"
                              "return document.activeElement===e;})(%1)")
                   .arg(at))
        .toBool();
}

// Counts the keys the page sees from here on.
void countKeys(wb *page)
{
    page->eval(QStringLiteral("(function(){window.__keysSeen=0;if(!window.__keysCounted){window.__keysCounted=true;"
                              "document.addEventListener('keydown',function(ev){if(ev.isTrusted)window.__keysSeen++;},"
                              "true);}return 0;})()"));
}

int keysSeen(wb *page)
{
    return page->eval(QStringLiteral("window.__keysSeen||0")).toInt();
}

// Every modal window that comes up meanwhile but the one allowed: its name
// is kept and it is closed at once.
class ModalCatcher : public QObject
{
public:
    QStringList seen;

    explicit ModalCatcher(QWidget *allowed = nullptr) : m_allowed(allowed)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_allowed || !modal->isVisible())
                return;
            seen << modal->objectName();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_poll.start(20);
    }

private:
    QPointer<QWidget> m_allowed;
    QTimer m_poll;
};

} // namespace

class tst_ScreenKeys : public QObject
{
    Q_OBJECT

    World world;
    QStringList m_opened;
    int m_printAsked = 0;

    static MdiChild *screen(main_mdi *w, const char *name)
    {
        return qobject_cast<MdiChild *>(w->forms().find(QLatin1String(name)));
    }

    // The screen's page once it is the screen in front, taking keys.
    static wb *inFront(main_mdi *w, MdiChild *window)
    {
        if (!window || !QTest::qWaitFor([w, window] { return w->ActiveForm() == window; }, 20000))
            return nullptr;
        return ready(window->wb1) ? window->wb1 : nullptr;
    }

    // Opens a screen of the program, named as in the tables below; its page,
    // taking keys, in front. behind: a page of a screen left behind it.
    wb *open(main_mdi *w, const QString &name, QPointer<wb> *behind = nullptr)
    {
        QPointer<wb> left;
        wb *page = nullptr;
        if (name == QLatin1String("start page")) {
            page = inFront(w, w->whatsnewWindow(false));
        } else if (name == QLatin1String("package list")) {
            w->m_selectpaper_Click();
            page = inFront(w, w->catalogWindow(false));
        } else if (name == QLatin1String("test options")) {
            w->teststart(1);
            page = inFront(w, optionsWindow(w));
        } else if (name == QLatin1String("question")) {
            page = inFront(w, openOn(w, kTwoQuestions));
        } else if (name == QLatin1String("review")) {
            testscreen *test = openOn(w, kTwoQuestions);
            if (test)
                test->result_b_Click();
            if (QTest::qWaitFor([w] { return resultWindow(w) != nullptr; }, 20000))
                w->m_result_Click();
            if (currentScreen() == QLatin1String("review"))
                page = inFront(w, test);
        } else if (name == QLatin1String("result")) {
            result *shown = finishedTestResult(w, kTwoQuestions);
            if (testscreen *test = testWindow(w)) // hidden behind the result
                left = test->wb1;
            page = inFront(w, shown);
        } else if (name == QLatin1String("notes")) {
            w->startnotes(0);
            page = inFront(w, screen(w, "studynotes"));
        } else if (name == QLatin1String("report")) {
            w->runMenuCommand(QStringLiteral("m_performance"));
            page = inFront(w, reportWindow(w));
        } else if (name == QLatin1String("test options over the notes")) {
            w->startnotes(0);
            if (MdiChild *notes = screen(w, "studynotes"); inFront(w, notes)) {
                left = notes->wb1;
                w->teststart(1);
                page = inFront(w, optionsWindow(w));
            }
        } else if (name == QLatin1String("test options over a question")) {
            if (testscreen *test = openOn(w, kTwoQuestions); inFront(w, test)) {
                left = test->wb1;
                w->teststart(2);
                page = inFront(w, optionsWindow(w));
            }
        }
        if (behind)
            *behind = left;
        return page;
    }

    // Tab past the page's last control (Shift+Tab before its first): its
    // first (last) control takes the focus, and the keys stay on the page.
    static QString goRound(wb *page, bool forward)
    {
        const int from = edgeControl(page, !forward);
        const int to = edgeControl(page, forward);
        if (from < 0 || to < 0)
            return QStringLiteral("the page has no control");
        if (!focusControl(page, from))
            return QStringLiteral("the edge control does not take the focus");
        QWidget *surface = surfaceOf(page);
        if (!QTest::qWaitFor([surface] { return QApplication::focusWidget() == surface; }, 10000))
            return QStringLiteral("the page does not take the keyboard");
        if (forward)
            QTest::keyClick(surface, Qt::Key_Tab);
        else
            QTest::keyClick(surface, Qt::Key_Backtab, Qt::ShiftModifier);
        const bool round = QTest::qWaitFor(
            [page, surface, to] { return QApplication::focusWidget() == surface && focusedControl(page) == to; },
            10000);
        if (round)
            return QString();
        QWidget *now = QApplication::focusWidget();
        return QStringLiteral("the focus went to %1 (%2), the page's to element %3, not %4")
            .arg(now ? QString::fromLatin1(now->metaObject()->className()) : QStringLiteral("nothing"),
                 now && now->window() ? now->window()->objectName() : QString())
            .arg(focusedControl(page))
            .arg(to);
    }

    // Types each key where the keyboard is now (as the window system sends
    // it): the page in front sees it, the page behind neither sees nor runs
    // it. The question title of a test page behind stays.
    static QString typeAfter(wb *page, const QPointer<wb> &behind, const QString &keys, ModalCatcher &modals)
    {
        countKeys(page);
        int behindKeys = 0;
        QMetaObject::Connection seen;
        if (behind)
            seen = QObject::connect(behind, &wb::KeyDown, [&behindKeys](qint32, const PageElement &) { ++behindKeys; });
        const QString title = behind ? behind->title() : QString();
        QString failure;
        for (int i = 0; i < keys.size() && failure.isEmpty(); ++i) {
            const auto key = Qt::Key(keys.at(i).unicode());
            QWidget *target = QApplication::focusWidget();
            if (!target)
                target = surfaceOf(page);
            QTest::keyClick(target, key);
            if (!QTest::qWaitFor([page, i] { return keysSeen(page) > i; }, 10000))
                failure = QStringLiteral("the page in front did not see %1").arg(keys.at(i));
        }
        // What the keys made the windows behind do has had its time.
        settle(300);
        QObject::disconnect(seen);
        if (failure.isEmpty() && behindKeys > 0)
            failure = QStringLiteral("%1 key(s) reached the page behind").arg(behindKeys);
        if (failure.isEmpty() && !modals.seen.isEmpty())
            failure = QStringLiteral("opened behind: ") + modals.seen.join(QLatin1String(", "));
        if (failure.isEmpty() && behind && behind->title() != title)
            failure = QStringLiteral("the page behind moved on to ") + behind->title();
        return failure;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }

    void init()
    {
        resetStudyLayer();
        resetCatalogLayer();
        world.setUp();
        // The profile dialog that a start without a profile opens is not
        // this test's.
        registerProfileDialog(nullptr);
        m_opened.clear();
        platform::setShellOpenHandler([this](const QUrl &url, int) {
            m_opened.append(url.toString());
            return true;
        });
        m_printAsked = 0;
        wb::setPrintDialog([this](QPrinter &, QWidget *) {
            ++m_printAsked;
            return false;
        });
    }

    void cleanup()
    {
        wb::setPrintDialog(nullptr);
        world.tearDown();
    }

    // ---- the focus goes round the screen in front --------------------------------------

    void tabGoesRoundTheScreenInFront_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("forward"); // Tab past the last control, else Shift+Tab before the first
        QTest::addColumn<QString>("keys"); // typed after it; each runs a command of the screen behind
        for (const bool forward : {true, false}) {
            const char *how = forward ? "Tab" : "Shift+Tab";
            QTest::addRow("start page, %s", how) << "start page" << forward << "";
            QTest::addRow("question, %s", how) << "question" << forward << "";
            QTest::addRow("notes, %s", how) << "notes" << forward << "";
            QTest::addRow("dialog over a question, %s", how) << "dialog over a question" << forward << "NO";
            // S: the discussion of the note behind.
            QTest::addRow("test options over the notes, %s", how) << "test options over the notes" << forward << "S";
            // N: the next question; O: my notes of the question behind.
            QTest::addRow("test options over a question, %s", how)
                << "test options over a question" << forward << "NO";
        }
    }

    void tabGoesRoundTheScreenInFront()
    {
        QFETCH(QString, scene);
        QFETCH(bool, forward);
        QFETCH(QString, keys);
        auto w = world.start();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QString failure;
        if (scene == QLatin1String("dialog over a question")) {
            testscreen *test = openOn(w.get(), kTwoQuestions);
            QVERIFY(inFront(w.get(), test));
            bool ran = false;
            whenModal(this, [&](PageDialog *dialog) {
                ran = true;
                ModalCatcher modals(dialog);
                if (!ready(dialog->wb1))
                    failure = QStringLiteral("the dialog's page takes no keys");
                if (failure.isEmpty())
                    failure = goRound(dialog->wb1, forward);
                if (failure.isEmpty())
                    failure = typeAfter(dialog->wb1, test->wb1, keys, modals);
                dialog->reject();
            });
            w->m_options_Click();
            QVERIFY(ran);
        } else {
            QPointer<wb> behind;
            wb *page = open(w.get(), scene, &behind);
            QVERIFY2(page, qPrintable(scene));
            QVERIFY(keys.isEmpty() || behind);
            ModalCatcher modals;
            failure = goRound(page, forward);
            if (failure.isEmpty())
                failure = typeAfter(page, behind, keys, modals);
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // A key that reaches the page of a screen behind all the same (its page
    // had the focus when the screen in front came) runs nothing there.
    void keyOnAPageBehindRunsNothing_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("keys");
        QTest::newRow("notes behind the test options") << "test options over the notes" << "S";
        QTest::newRow("question behind the test options") << "test options over a question" << "NO";
        QTest::newRow("question hidden behind its result") << "result" << "NO";
    }

    void keyOnAPageBehindRunsNothing()
    {
        QFETCH(QString, scene);
        QFETCH(QString, keys);
        auto w = world.start();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ModalCatcher modals;
        QPointer<wb> behind;
        wb *page = open(w.get(), scene, &behind);
        QVERIFY(page);
        QVERIFY(behind);
        const QString title = behind->title();
        int arrived = 0;
        connect(behind, &wb::KeyDown, this, [&arrived](qint32 code, const PageElement &) { arrived += code != 16; });
        for (int i = 0; i < keys.size(); ++i) {
            // The page behind has the keyboard for this one key.
            behind->setfocus();
            QTest::keyClick(surfaceOf(behind), Qt::Key(keys.at(i).unicode()));
            QTRY_VERIFY_WITH_TIMEOUT(arrived > i, 20000);
        }
        settle(300);
        QVERIFY2(modals.seen.isEmpty(), qPrintable(modals.seen.join(QLatin1String(", "))));
        QCOMPARE(behind->title(), title);
        QCOMPARE(w->ActiveForm()->wb1, page);
        // The keyboard is back on the screen in front.
        QTRY_COMPARE(QApplication::focusWidget(), surfaceOf(page));
    }

    // ---- the keys come back from the menu bar ----------------------------------------------

    // A menu of the bar opened with its Alt key and closed with Esc (after
    // walking to the next menu, or not): the keys go back to the question at
    // once, and N there moves on.
    void keyAfterTheMenuBarReachesThePage_data()
    {
        QTest::addColumn<QList<int>>("walk"); // after Alt and the menu's letter, before Esc
        QTest::addColumn<int>("letter");
        QTest::newRow("Alt+D, Esc") << QList<int>{} << int(Qt::Key_D);
        QTest::newRow("Alt+I, Esc") << QList<int>{} << int(Qt::Key_I);
        QTest::newRow("Alt+D, Right, Esc") << QList<int>{int(Qt::Key_Right)} << int(Qt::Key_D);
        QTest::newRow("Alt+D, Down, Esc") << QList<int>{int(Qt::Key_Down)} << int(Qt::Key_D);
    }
    void keyAfterTheMenuBarReachesThePage()
    {
        QFETCH(QList<int>, walk);
        QFETCH(int, letter);
        auto w = world.start();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ModalCatcher modals;
        wb *page = open(w.get(), QStringLiteral("question"));
        QVERIFY(ready(page));
        const QString title = page->title();
        QTRY_COMPARE(QApplication::focusWidget(), surfaceOf(page));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter), Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        for (const int key : walk) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(key));
            QTRY_VERIFY(QApplication::activePopupWidget());
        }
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        settle(200);
        // The next key, where the main window sends it (the display without
        // a window manager may leave the closed menu the active window).
        QWidget *focus = w->focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_N);
        QTRY_VERIFY_WITH_TIMEOUT(page->title() != title, 10000);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY2(modals.seen.isEmpty(), qPrintable(modals.seen.join(QLatin1String(", "))));
    }

    // ---- the keys the menus show -----------------------------------------------------------

    void menuKeysWorkWhereTheirItemIsOn_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("runs");
        const int f1 = Qt::Key_F1;
        const int ctrlP = Qt::Key_P;
        for (const char *scene : {"start page", "package list", "test options", "question", "review", "result",
                                  "notes", "report", "about"})
            QTest::addRow("F1, %s", scene) << scene << f1 << true;
        for (const char *scene : {"question", "review", "result", "notes", "report"})
            QTest::addRow("Ctrl+P, %s", scene) << scene << ctrlP << true;
        // Print is off there.
        QTest::newRow("Ctrl+P, start page") << "start page" << ctrlP << false;
        QTest::newRow("Ctrl+P, test options") << "test options" << ctrlP << false;
    }

    void menuKeysWorkWhereTheirItemIsOn()
    {
        QFETCH(QString, scene);
        QFETCH(int, key);
        QFETCH(bool, runs);
        auto w = world.start();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const bool help = key == Qt::Key_F1;
        const QString item = help ? QStringLiteral("m_contents") : QStringLiteral("m_printersetup");
        const qint32 code = help ? 112 : 80;
        const auto press = [&](wb *page) {
            bool arrived = false;
            const QMetaObject::Connection seen =
                connect(page, &wb::KeyDown, this,
                        [&arrived, code](qint32 c, const PageElement &) { arrived = arrived || c == code; });
            page->setfocus();
            QTest::keyClick(surfaceOf(page), Qt::Key(key), help ? Qt::NoModifier : Qt::ControlModifier);
            // The command runs as the key is handled.
            const bool handled = QTest::qWaitFor([&arrived] { return arrived; }, 20000);
            disconnect(seen);
            return handled;
        };
        bool pressed = false;
        bool available = false;
        if (scene == QLatin1String("about")) {
            whenModal(this, [&](PageDialog *dialog) {
                if (ready(dialog->wb1)) {
                    available = gclsMenu().ismenuavailable(item);
                    pressed = press(dialog->wb1);
                }
                dialog->reject();
            });
            w->m_about_Click();
        } else {
            wb *page = open(w.get(), scene);
            QVERIFY2(page, qPrintable(scene));
            available = gclsMenu().ismenuavailable(item);
            pressed = press(page);
        }
        // The menu shows the item on (or off) there.
        QCOMPARE(available, runs);
        QVERIFY(pressed);
        if (help) {
            QCOMPARE(m_opened.size(), runs ? 1 : 0);
            if (runs)
                QVERIFY2(m_opened.first().endsWith(QLatin1String("/help/help.html")), qPrintable(m_opened.first()));
        } else {
            QCOMPARE(m_printAsked, runs ? 1 : 0);
        }
    }
};

QM_TESTING_MAIN(tst_ScreenKeys)
#include "tst_screenkeys_gui.moc"
