// A dialog over the test holds it: the keys pressed in the dialog's page (the
// function keys, the arrows, Page Down, N, P, Esc) neither move the test
// behind to another question nor open its item review, end it, pause or
// resume it, nor set its clock going; the dialog stays (Esc closes it), and
// the test is where it was once the dialog has gone.

#include "testing/frm_moretime.h"
#include "tests/testing/testingworld.h"

using namespace testing_world;

namespace {

const QList<qint32> kTestA = {1001, 1002, 1003, 1004, 1005, 1006};

wb *pageOf(QWidget *dialog)
{
    return static_cast<PageDialog *>(dialog)->wb1;
}

} // namespace

class tst_HeldTest : public QObject
{
    Q_OBJECT

    World world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void dialogHoldsTheTest_data()
    {
        QTest::addColumn<QString>("dialog");
        // In the dialog's page: Tab first (to a button or a choice, off its
        // text box), then the key.
        QTest::addColumn<bool>("tabFirst");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("quiz"); // a quiz in place of Test A

        const QList<std::pair<const char *, Qt::Key>> keys = {
            {"F7", Qt::Key_F7},       {"F6", Qt::Key_F6}, {"F9", Qt::Key_F9},       {"F12", Qt::Key_F12},
            {"F2", Qt::Key_F2},       {"Right", Qt::Key_Right}, {"Page Down", Qt::Key_PageDown}, {"N", Qt::Key_N},
            {"P", Qt::Key_P},         {"Esc", Qt::Key_Escape},
        };
        const QStringList dialogs = {QStringLiteral("myfeedback"), QStringLiteral("tags"), QStringLiteral("mycomment"),
                                     QStringLiteral("myparlwise"), QStringLiteral("shortcuthelp"),
                                     QStringLiteral("pausefrm"),  QStringLiteral("frm_moretime")};
        for (const QString &dialog : dialogs) {
            for (const auto &[name, key] : keys) {
                // Esc in the time over is its Cancel: the test ends, as it should.
                if (dialog == QLatin1String("frm_moretime") && key == Qt::Key_Escape)
                    continue;
                QTest::addRow("%s, %s", qPrintable(dialog), name) << dialog << true << int(key) << false;
            }
        }
        // The function keys typed in a dialog's text box.
        QTest::newRow("tags, F7 in its box") << "tags" << false << int(Qt::Key_F7) << false;
        QTest::newRow("tags, F12 in its box") << "tags" << false << int(Qt::Key_F12) << false;
        QTest::newRow("mycomment, F7 in its box") << "mycomment" << false << int(Qt::Key_F7) << false;
        QTest::newRow("frm_moretime, F7 in its box") << "frm_moretime" << false << int(Qt::Key_F7) << false;
        // The quiz's pause, Resume in focus: the quiz neither moves on nor ends.
        QTest::newRow("quiz pausefrm, F7") << "pausefrm" << false << int(Qt::Key_F7) << true;
        QTest::newRow("quiz pausefrm, F9") << "pausefrm" << false << int(Qt::Key_F9) << true;
        QTest::newRow("quiz pausefrm, F12") << "pausefrm" << false << int(Qt::Key_F12) << true;
        QTest::newRow("quiz tags, F7") << "tags" << true << int(Qt::Key_F7) << true;
    }

    void dialogHoldsTheTest()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, tabFirst);
        QFETCH(int, key);
        QFETCH(bool, quiz);
        auto w = world.start();
        world.answer = platform::IDYES; // an End Test asked would end it
        gclsOptions().testcomment = 1;
        const bool timeOver = dialog == QLatin1String("frm_moretime");
        const bool inReview = dialog == QLatin1String("myparlwise"); // the discussion is open after the test
        testscreen *test =
            openOn(w.get(), kTestA, timeOver ? qint16(-5) : quiz ? qint16(-3) : qint16(1), timeOver ? 1 : 90);
        QVERIFY(test);
        if (inReview) {
            // The item review first: every question counts as reached, and
            // the finished test keeps them all.
            test->showItemReview();
            test->result_b_Click();
            QTRY_VERIFY(resultWindow(w.get()));
            w->m_result_Click();
            QTRY_VERIFY(test->isVisible());
            w->m_first_Click();
        }
        w->m_next_Click();
        QTRY_COMPARE(titleOf(test), QStringLiteral("Question 2 of 6"));
        QVERIFY(fixture::waitPainted(test->wb1));
        const Behind before = Behind::of(w.get(), test);
        world.messages.clear();

        bool opened = false;
        bool stillOpen = false;
        QStringList stray;
        Behind whileOpen;
        const bool esc = key == Qt::Key_Escape;
        whenModal(dialog, [&](QWidget *shown) {
            opened = true;
            QPointer<QWidget> guard(shown);
            wb *page = pageOf(shown);
            StrayModals others(shown);
            QVERIFY(fixture::waitPainted(page));
            if (tabFirst)
                QVERIFY(fixture::keyHere(page, Qt::Key_Tab));
            if (guard)
                QVERIFY(fixture::keyHere(page, Qt::Key(key)));
            settle(800);
            stray = others.names;
            whileOpen = Behind::of(w.get(), test);
            stillOpen = guard && guard->isVisible();
            if (!guard || !guard->isVisible())
                return;
            if (timeOver) {
                // More time: the test goes on.
                page->setValue(QStringLiteral("time"), QStringLiteral("5"));
                static_cast<frm_moretime *>(shown)->cb_ok_Click();
            } else {
                static_cast<QDialog *>(shown)->reject();
            }
        });
        // The user opens the dialog as the test window offers it; the time
        // over comes from the clock.
        static const QHash<QString, Qt::Key> opener = {
            {QStringLiteral("myfeedback"), Qt::Key_R}, {QStringLiteral("tags"), Qt::Key_T},
            {QStringLiteral("mycomment"), Qt::Key_O},  {QStringLiteral("myparlwise"), Qt::Key_S},
            {QStringLiteral("shortcuthelp"), Qt::Key_Slash}, {QStringLiteral("pausefrm"), Qt::Key_F2}};
        if (timeOver) {
            gclsSession().testStartTime = QDateTime::currentDateTime().addSecs(-62);
            test->clockTick();
        } else {
            QVERIFY(fixture::keyHere(test->wb1, opener.value(dialog)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(opened, 20000);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // While it was open.
        QCOMPARE(stillOpen, !esc);
        // The pause and the time over stop the clock while they are up.
        const bool clockStops = stillOpen && (dialog == QLatin1String("pausefrm") || timeOver);
        QCOMPARE(whileOpen.text(),
                 Behind(before).text().replace(QStringLiteral("clock runs"), clockStops ? QStringLiteral("clock stopped")
                                                                                        : QStringLiteral("clock runs")));
        QCOMPARE(stray, QStringList());
        QCOMPARE(world.messages.size(), 0);
        // And once it has gone.
        settle(300);
        QCOMPARE(Behind::of(w.get(), test).text(), before.text());
    }

    // The keys that act on the dialog's own question or open the help still
    // work from the dialog: F1 the help, Ctrl+M the question's notes.
    void dialogKeepsItsOwnKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("opens"); // a help file shown, or the dialog opened over it
        QTest::newRow("F1, the help") << int(Qt::Key_F1) << 0 << "help.html";
        QTest::newRow("Ctrl+M, my notes") << int(Qt::Key_M) << int(Qt::ControlModifier) << "mycomment";
    }
    void dialogKeepsItsOwnKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, opens);
        auto w = world.start();
        gclsOptions().testcomment = 1;
        QStringList shown;
        platform::setShellOpenHandler([&shown](const QUrl &url, int) {
            shown << url.fileName();
            return true;
        });
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(test);
        QVERIFY(fixture::waitPainted(test->wb1));
        QStringList over;
        bool opened = false;
        whenModal(QStringLiteral("tags"), [&](QWidget *dialog) {
            opened = true;
            wb *page = pageOf(dialog);
            StrayModals others(dialog);
            QVERIFY(fixture::waitPainted(page));
            QVERIFY(fixture::keyHere(page, Qt::Key_Tab));
            QVERIFY(fixture::keyHere(page, Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
            (void)QTest::qWaitFor([&] { return !shown.isEmpty() || !others.names.isEmpty(); }, 5000);
            over = others.names;
            static_cast<QDialog *>(dialog)->reject();
        });
        QVERIFY(fixture::keyHere(test->wb1, Qt::Key_T));
        QTRY_VERIFY_WITH_TIMEOUT(opened, 20000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(shown + over, QStringList{opens});
        QCOMPARE(titleOf(test), QStringLiteral("Question 1 of 6"));
    }
};

QM_TESTING_MAIN(tst_HeldTest)
#include "tst_heldtest_gui.moc"
