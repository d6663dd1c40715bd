// Ending a test keeps every answer where the user gave it. The user answers
// question 1 right, moves on, and ends the test from question 2 (left
// unanswered, or with an option ticked) with Esc or with End Test: question
// 1's stored answer stays, and the result's score, the question's review
// (F12) and the test history agree with it.

#include "tests/testing/testingworld.h"

using namespace testing_world;

namespace {

// The options of a question as stored, one "1" or "0" each, in order.
QString storedAnswer(qint32 session, qint32 qid)
{
    return World::value(QStringLiteral("SELECT group_concat(user_ans, '') FROM (SELECT a.user_ans FROM Session_Answer a"
                                       " JOIN Session_ques q ON q.id = a.Sess_Ques_id WHERE q.Session_id = ? AND"
                                       " q.ques_id = ? ORDER BY a.id)"),
                        {session, qid})
        .toString();
}

// The score the test history gives the session.
qint32 historyScore(qint32 session)
{
    const qint32 marks = World::count(QStringLiteral("SELECT Marks FROM Session WHERE id = ?"), {session});
    const qint32 total = World::count(QStringLiteral("SELECT Total_ques FROM Session WHERE id = ?"), {session});
    return clsSession::getMarksObtaind(session, marks, total);
}

// A quiz as the user starts it with Ctrl+Z from the start page, without a
// time per question and without answers shown, so nothing moves on by itself.
testscreen *startQuiz(main_mdi *w)
{
    MdiChild *home = w->whatsnewWindow(false);
    if (!home || !fixture::waitPainted(home->wb1) || !fixture::keyHere(home->wb1, Qt::Key_Z, Qt::ControlModifier))
        return nullptr;
    if (!QTest::qWaitFor([w] { return optionsWindow(w) && optionsWindow(w)->isVisible(); }, 20000))
        return nullptr;
    wb *options = optionsWindow(w)->wb1;
    if (!QTest::qWaitFor([options] { return options->exists(QStringLiteral("timeeachquestion")); }, 20000))
        return nullptr;
    options->setValue(QStringLiteral("timeeachquestion"), QStringLiteral("0"));
    options->setChecked(QStringLiteral("showans"), false);
    if (!clickOn(options, QStringLiteral("button[func=starttest]")))
        return nullptr;
    if (!QTest::qWaitFor([w] { return testWindow(w) && testWindow(w)->isVisible(); }, 20000))
        return nullptr;
    return testWindow(w);
}

} // namespace

class tst_TestEnd : public QObject
{
    Q_OBJECT

    World world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void endingKeepsTheAnswersWhereTheyWereGiven_data()
    {
        QTest::addColumn<bool>("quiz");    // else Test A
        QTest::addColumn<bool>("esc");     // else End Test on the toolbar
        QTest::addColumn<bool>("ticked");  // an option ticked on question 2
        for (const bool quiz : {true, false}) {
            for (const bool esc : {true, false}) {
                for (const bool ticked : {false, true}) {
                    QTest::addRow("%s, %s, question 2 %s", quiz ? "quiz" : "Test A", esc ? "Esc" : "End Test",
                                  ticked ? "with an option ticked" : "unanswered")
                        << quiz << esc << ticked;
                }
            }
        }
    }
    void endingKeepsTheAnswersWhereTheyWereGiven()
    {
        QFETCH(bool, quiz);
        QFETCH(bool, esc);
        QFETCH(bool, ticked);
        auto w = world.start();
        world.answer = platform::IDYES;
        testscreen *test = quiz ? startQuiz(w.get()) : openOn(w.get(), {1001, 1002, 1003, 1004, 1005, 1006});
        QVERIFY(test);
        clsSession &s = gclsSession();
        const qint32 session = s.sessionId;
        const QString of = QStringLiteral(" of %1").arg(s.sessionAvailableQues);
        QTRY_COMPARE(titleOf(test), QStringLiteral("Question 1") + of);
        QVERIFY(fixture::waitPainted(test->wb1));

        // Question 1 answered right, with the mouse.
        const qint32 first = s.qid;
        for (const int p : optionsThatAre(true))
            QVERIFY(clickOn(test->wb1, option(p)));
        QTRY_VERIFY(s.Answers.ansString == s.Answers.correctAnsString);
        const QString given = storedAnswer(session, first);
        QVERIFY(given.contains(u'1'));
        QVERIFY(fixture::keyHere(test->wb1, Qt::Key_N));
        QTRY_COMPARE(titleOf(test), QStringLiteral("Question 2") + of);
        QVERIFY(fixture::waitPainted(test->wb1));
        const qint32 second = s.qid;
        if (ticked) {
            QVERIFY(clickOn(test->wb1, option(optionsThatAre(false).constFirst())));
            QTRY_VERIFY(storedAnswer(session, second).contains(u'1'));
        }
        const QString left = storedAnswer(session, second);

        // The end, with the key or End Test; Test A's list first, then the
        // end from there (End Test's button gives way to Result on the list:
        // its key, Ctrl+F4).
        world.messages.clear();
        if (esc) {
            QVERIFY(fixture::keyHere(test->wb1, Qt::Key_Escape));
        } else {
            QAction *button = w->toolbarButton(QStringLiteral("close"));
            QVERIFY(button && button->isVisible() && button->text() == QLatin1String("End Test"));
            QTest::mouseClick(w->Toolbarnav->widgetForAction(button), Qt::LeftButton);
        }
        if (!quiz) {
            QTRY_VERIFY(test->isShowingReview && test->wb1->exists(PageRef::selector(QStringLiteral("[func=questionreview]"))));
            QVERIFY(fixture::waitPainted(test->wb1));
            QVERIFY(fixture::keyHere(test->wb1, esc ? Qt::Key_Escape : Qt::Key_F4,
                                     esc ? Qt::NoModifier : Qt::ControlModifier));
        }
        QTRY_VERIFY(resultWindow(w.get()) && w->ActiveForm() == resultWindow(w.get()));
        QCOMPARE(world.messagesWith(gclsMessage().msg(1015)), 1);
        result *page = resultWindow(w.get());

        // Each answer where it was given.
        settle(300);
        QCOMPARE(storedAnswer(session, first), given);
        QCOMPARE(storedAnswer(session, second), left);
        // The result, the history and the review of question 1 agree: one right.
        const qint32 score = historyScore(session);
        const qint32 total = World::count(QStringLiteral("SELECT Total_ques FROM Session WHERE id = ?"), {session});
        QCOMPARE(score, clsSession::getMarksObtaind(session, 1, total));
        QTRY_VERIFY(page->wb1->innerHTML(QStringLiteral("score")).startsWith(QString::number(score) + u' '));
        QVERIFY(fixture::waitPainted(page->wb1));
        QVERIFY(fixture::keyHere(page->wb1, Qt::Key_F12));
        QTRY_VERIFY(w->ActiveForm() == test && test->isVisible());
        QTRY_COMPARE(titleOf(test), QStringLiteral("Question 1") + QStringLiteral(" of %1").arg(total));
        QCOMPARE(s.qid, first);
        QTRY_COMPARE(test->wb1->innerHTML(QStringLiteral("qresult")), s.isCorrectStr);
        QCOMPARE(s.sesQuesResult.toInt(), 1);
        QCOMPARE(storedAnswer(session, first), given);
        QCOMPARE(historyScore(session), score);
    }
};

QM_TESTING_MAIN(tst_TestEnd)
#include "tst_testend_gui.moc"
