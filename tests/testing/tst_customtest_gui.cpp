// A custom test from the menu to its first question, on the demo package:
// Create a Test, two chapters into the pool, five questions drawn in learn
// mode, then the options window of the custom test on the session made, and
// its start opening the test window on that session, in learn mode.
// And a Create a Test whose session cannot be written: no window opens.

#include "testing/createatest.h"
#include "testing/listrowsmodel.h"
#include "tests/testing/testingworld.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

using namespace testing_world;

namespace {

// Fills the open dialog's pool from its first two chapters and asks for five
// questions in learn mode.
void assembleFiveInLearnMode()
{
    auto *dialog = qobject_cast<createatest *>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    dialog->lv_chapter->selectionModel()->select(
        QItemSelection(dialog->lv_chapter->model()->index(0, 0), dialog->lv_chapter->model()->index(1, 0)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    QVERIFY(dialog->pool()->count() >= 5);
    dialog->tot_ques->setText(QStringLiteral("5"));
    dialog->rb_learn->setChecked(true);
    QTest::mouseClick(dialog->ok, Qt::LeftButton);
}

} // namespace

class tst_CustomTest : public QObject
{
    Q_OBJECT

    World world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void customTestFromTheMenu()
    {
        auto w = world.start();
        const int before = world.count("SELECT count(*) FROM Session");
        QTimer::singleShot(0, this, [] { assembleFiveInLearnMode(); });
        QVERIFY(w->runMenuCommand(QStringLiteral("m_ramdomtest")));

        // The session is made before the options window opens.
        QCOMPARE(world.count("SELECT count(*) FROM Session"), before + 1);
        const qint32 session = gclsSession().sessionId;
        QCOMPARE(world.count("SELECT test_type FROM Session WHERE id = ?", {session}), 0);
        QCOMPARE(world.count("SELECT total_ques FROM Session WHERE id = ?", {session}), 5);

        QTRY_VERIFY_WITH_TIMEOUT(optionsWindow(w.get()) && optionsWindow(w.get())->isVisible(), 20000);
        w_help *options = optionsWindow(w.get());
        QCOMPARE(w->windowTitle(), gclsPaper().brand + QStringLiteral(" - Custom Test of ") + gclsPaper().caption);

        QVERIFY(clickOn(options->wb1, QStringLiteral("button[func=starttest]")));
        QTRY_VERIFY_WITH_TIMEOUT(testWindow(w.get()) && testWindow(w.get())->isVisible(), 20000);
        testscreen *test = testWindow(w.get());
        QTRY_COMPARE_WITH_TIMEOUT(test->wb1->title(), QStringLiteral("Question 1 of 5"), 20000);
        // The start made no other session.
        QCOMPARE(world.count("SELECT count(*) FROM Session"), before + 1);
        QCOMPARE(gclsSession().sessionId, session);
        // Learn mode chosen in the dialog is on in the test: its Learn command works.
        QVERIFY(gclsOptions().learnnow != 0);
        QVERIFY(gclsSession().learnMode);
        QTRY_VERIFY_WITH_TIMEOUT(gclsMenu().ismenuenable(QStringLiteral("m_learnnow")), 20000);
    }

    void sessionThatCannotBeWrittenOpensNothing()
    {
        auto w = world.start();
        QVERIFY(gclsUserDB().dbsVastrum->Execute(
                    QStringLiteral("CREATE TRIGGER session_fails BEFORE INSERT ON Session BEGIN SELECT"
                                   " RAISE(ABORT, 'disk full'); END"))
                >= 0);
        QString shown;
        QTimer::singleShot(0, this, [&shown] {
            assembleFiveInLearnMode();
            auto *dialog = qobject_cast<createatest *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown = dialog->messagebox->text();
            dialog->cancel->click();
        });
        QVERIFY(w->runMenuCommand(QStringLiteral("m_ramdomtest")));
        QCOMPARE(shown, gclsMessage().msg(1009));
        settle(300);
        QVERIFY(!optionsWindow(w.get()));
        QVERIFY(!testWindow(w.get()));
        // Cancel put the package's caption back.
        QCOMPARE(w->windowTitle(), gclsPaper().brand + QStringLiteral(" - ") + gclsPaper().caption);
    }
};

QTEST_MAIN(tst_CustomTest)
#include "tst_customtest_gui.moc"
