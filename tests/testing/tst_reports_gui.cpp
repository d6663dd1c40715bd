// The report window on the demo package with finished tests in the user
// database: the three reports from the menus, the session commands of the
// history (review, retake, result, delete with its question) and the
// re-tests of the readiness rows, each clicked in the page as a user does.

#include "tests/testing/testingworld.h"

#include "testing/performance.h"

#include <algorithm>

using namespace testing_world;

namespace {

// The ids stand in ascending order because questionsOf returns them sorted and the tests compare
// the two lists directly. Six questions also fix the counts used below: pattern "10" gives three
// wrong answers, "011" gives two.
const QList<qint32> kTestA = {1001, 1002, 1003, 1004, 1005, 1006};

QString msg(int id)
{
    return gclsMessage().msg(id);
}

// A finished test of the questions, each answered right or wrong as the
// pattern says ('1' right), through the session as the test window does.
qint32 finishedTest(const QList<qint32> &ids, const QString &pattern, qint16 type = 1)
{
    // The pattern repeats over the questions by i % pattern.size(), so it must not be empty: "011"
    // over six questions makes the first and fourth wrong. The global session is left on the new
    // test, and the return value is its id, or 0 if none could be created.
    clsSession &s = gclsSession();
    QList<qint32> list = ids;
    // The list handed to createtestnew ends with a 0 that is no question, so a test of six
    // questions passes seven entries.
    list << 0;
    const qint32 id = s.createtestnew(0, gclsPaper().paperID, 60, 700, list, type);
    if (id == 0)
        return 0;
    for (qint32 i = 0; i < s.sessionAvailableQues; ++i) {
        const bool right = pattern.at(i % pattern.size()) == u'1';
        QString answer;
        // One mark is written for each option. A right answer marks exactly the correct options
        // and a wrong one exactly the others: with the first of four options correct, right gives
        // "1000" and wrong gives "0111". navigate must come before correct is read, since it
        // selects the option that correct describes.
        for (qint16 o = 1; o <= s.Answers.anstotal; ++o) {
            s.Answers.navigate(o);
            answer += (s.Answers.correct != 0) == right ? u'1' : u'0';
        }
        // Saved before moving on, because the session stores the answer for the question it stands
        // on.
        s.saveAns(answer, QString());
        s.navigateQuestion(QStringLiteral("n"));
    }
    // Ends the answering, so that the tests start from a session that is no longer in test mode;
    // retake relies on this when it expects testMode to be true again.
    s.testMode = false;
    return id;
}

QList<qint32> questionsOf(qint32 session)
{
    // Sorted by id rather than by the order asked, so the expected lists must be ascending too. A
    // recordset that could not be opened gives an empty list, which then fails the comparison.
    QList<qint32> ids;
    const dao::RecordsetPtr rst = gclsUserDB().dbsVastrum->OpenRecordset(
        QStringLiteral("SELECT ques_id FROM Session_ques WHERE session_id = ? ORDER BY ques_id"), dao::dbOpenSnapshot,
        {session});
    for (; rst && !rst->EOF(); rst->MoveNext())
        ids << rst->Fields(0).toInt();
    return ids;
}

QList<qint32> idsOfList(const QString &list)
{
    // Turns a comma-separated list into ascending ids without repeats. Empty parts, zeros and text
    // that is not a number are dropped: "1003,1001,0,1003" becomes 1001, 1003. The sort has to
    // come before unique, which removes neighbouring duplicates and no others.
    QList<qint32> ids;
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts))
        if (part.toInt() != 0)
            ids << part.toInt();
    // A question behind two checked rows is asked once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

qint32 lastSession()
{
    // The highest id stands for the newest session, so call it after the window of the new test
    // has appeared; earlier it would still give the previous session.
    return World::count(QStringLiteral("SELECT max(id) FROM Session"));
}

} // namespace

// Each test starts its own main window, mostly writes finished sessions through finishedTest,
// opens a report from the menu and clicks in its page, then checks both the open windows and the
// database rows. The main window is a local of the test function, so it is gone before cleanup
// takes the world down.
class tst_Reports : public QObject
{
    Q_OBJECT

    World world;

    performance *openReport(main_mdi *w, const char *item)
    {
        // Returns null when the menu command is refused, no report window appears or its page is
        // not loaded within five seconds, so callers verify the pointer before they click. The
        // wait matters because a click needs the elements of the loaded document.
        if (!w->runMenuCommand(QLatin1String(item)))
            return nullptr;
        performance *report = reportWindow(w);
        if (report && !QTest::qWaitFor([report] { return report->wb1 && report->wb1->documentLoaded(); }, 5000))
            return nullptr;
        return report;
    }

    static QString rowButton(qint32 testid, const char *command)
    {
        // Session 7 with "deletetest" gives button[func=deletetest][testid="7"]. The double quotes
        // are part of the selector, so a script that embeds it has to use single quotes around it.
        return QStringLiteral("button[func=%1][testid=\"%2\"]").arg(QLatin1String(command)).arg(testid);
    }

private Q_SLOTS:
    // Qt Test runs this once and skips the tests if it fails, while init and cleanup run around
    // every data row, so rows do not build on one another's sessions.
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void menus_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("close");
        QTest::newRow("history") << "m_performance" << "Test history" << "performance" << "&Close Test History";
        QTest::newRow("objectives") << "m_objectivereadiness" << "Objective readiness" << "readiness"
                                    << "&Close Readiness";
        QTest::newRow("tests") << "m_testreadiness" << "Test readiness" << "readiness" << "&Close Readiness";
    }
    // Each report opens from its menu item in place of a test window.
    void menus()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QString, screen);
        QFETCH(QString, close);
        auto w = world.start();
        finishedTest(kTestA, QStringLiteral("10"));
        // A test window has to be open first, or the later check that it is gone would prove
        // nothing.
        QVERIFY(openTestWindow(w.get()));
        performance *report = openReport(w.get(), qPrintable(item));
        QVERIFY(report);
        QTRY_COMPARE(report->wb1->title(), title);
        QCOMPARE(currentScreen(), screen);
        QCOMPARE(w->ActiveForm(), report);
        QVERIFY(!testWindow(w.get()));
        QCOMPARE(w->menus().control(QStringLiteral("m_close"))->text(), close);
        QVERIFY(w->menus().button(QStringLiteral("print"))->isVisible());
        QVERIFY(w->menus().control(QStringLiteral("m_printersetup"))->isEnabled());
    }

    // Rows of every kind, and the filter that the page applies itself.
    void historyRowsAndFilter()
    {
        // Three types, one session each, so the number of rows shows that each kind is listed and
        // the filter on -11 must leave exactly one of them.
        auto w = world.start();
        finishedTest(kTestA, QStringLiteral("1"), 1);
        finishedTest(kTestA, QStringLiteral("10"), -3);
        finishedTest(kTestA, QStringLiteral("0"), -11);
        performance *report = openReport(w.get(), "m_performance");
        QVERIFY(report);
        QTRY_COMPARE(report->wb1->eval(QStringLiteral("document.querySelectorAll('tr[data-type]').length")).toInt(), 3);
        QVERIFY(gclsPaper().havehistory);
        // Setting a select's value from a script fires no change event, so the event is dispatched
        // by hand to make the page's own filter run. Filtered rows stay in the document with the
        // hidden attribute, which is why the next count excludes them.
        report->wb1->exec(QStringLiteral("var f=document.getElementById('testFilter');f.value='-11';"
                                         "f.dispatchEvent(new Event('change'));"));
        QTRY_COMPARE(report->wb1->eval(QStringLiteral("document.querySelectorAll('tr[data-type]:not([hidden])').length"))
                         .toInt(),
                     1);
        // Nothing wrong to review or retake in the perfect test.
        QVERIFY(report->wb1->eval(QStringLiteral("document.querySelector('tr[data-type=\"1\"] [func=reviewwrong]').disabled"))
                    .toBool());
    }

    // In the smallest window with the pages' largest font every button of
    // the history shows its whole caption within the page.
    void historyButtonsReadInTheSmallestWindow()
    {
        auto w = world.start();
        finishedTest(kTestA, QStringLiteral("10"));
        // Font, zoom and window size are set before the report opens, so its page is built and
        // laid out under them.
        gclsOptions().FontSize = 4;
        gclsOptions().zoom = 130;
        w->resize(760, 560);
        performance *report = openReport(w.get(), "m_performance");
        QVERIFY(report);
        QTRY_COMPARE(report->wb1->eval(QStringLiteral("document.querySelectorAll('tr[data-type]').length")).toInt(), 1);
        // The captions cut by their button, lying outside their cell, or
        // beyond the page's right edge.
        const QString cut = QStringLiteral(
            "(function(){var out=[],t=document.getElementById('history').getBoundingClientRect();"
            "document.querySelectorAll('#history .btn').forEach(function(b){"
            "var r=b.getBoundingClientRect(),c=b.closest('td').getBoundingClientRect();"
            "if(b.scrollWidth>b.clientWidth||r.left<c.left-1||r.right>c.right+1||r.right>t.right+1)"
            "out.push(b.textContent);});"
            "var s=document.scrollingElement;if(s.scrollWidth>s.clientWidth)out.push('page wider than the window');"
            "return out.join('|');})()");
        // A scrollWidth above clientWidth means the caption does not fit its button; the one pixel
        // of slack absorbs fractional positions. The script returns the offending captions joined
        // by "|", so a failure names them.
        QTRY_COMPARE(report->wb1->eval(cut).toString(), QString());
        // An empty result above could also come from a page without buttons; counting the six of
        // the single row rules that out.
        QCOMPARE(report->wb1->eval(QStringLiteral("document.querySelectorAll('#history .btn').length")).toInt(), 6);
    }

    void deleteAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("No") << int(platform::IDNO) << 2;
        QTest::newRow("Yes") << int(platform::IDYES) << 1;
    }
    void deleteAsks()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        auto w = world.start();
        const qint32 first = finishedTest(kTestA, QStringLiteral("10"));
        finishedTest(kTestA, QStringLiteral("1"));
        performance *report = openReport(w.get(), "m_performance");
        QVERIFY(report);
        // The reply is set before the click, since the question comes up while the click is being
        // handled and the test has no later chance to answer it.
        world.answer = answer;
        QVERIFY(clickOn(report->wb1, rowButton(first, "deletetest")));
        QTRY_COMPARE(world.messagesWith(msg(6614)), 1);
        QCOMPARE(world.messages.last().title, QStringLiteral("Delete Test"));
        QTRY_COMPARE(report->wb1->eval(QStringLiteral("document.querySelectorAll('tr[data-type]').length")).toInt(), left);
        QCOMPARE(World::count(QStringLiteral("SELECT count(*) FROM Session")), left);
        // The question rows must share the fate of their session: six remain after No, none after
        // Yes.
        QCOMPARE(World::count(QStringLiteral("SELECT count(*) FROM Session_ques WHERE session_id = ?"), {first}),
                 left == 2 ? kTestA.size() : 0);
    }

    // With the last test deleted the page says there is none, though the
    // package was opened with tests.
    void deleteTheLast()
    {
        auto w = world.start();
        const qint32 only = finishedTest(kTestA, QStringLiteral("10"));
        // Set by hand so that the false expected at the end can come from nothing but the
        // deletion.
        gclsPaper().havehistory = true;
        performance *report = openReport(w.get(), "m_performance");
        QVERIFY(report);
        QVERIFY(clickOn(report->wb1, rowButton(only, "deletetest")));
        QTRY_VERIFY(report->wb1->documentText().contains(QStringLiteral("You have not taken a test")));
        QCOMPARE(World::count(QStringLiteral("SELECT count(*) FROM Session")), 0);
        QVERIFY(!gclsPaper().havehistory);
    }

    void reviewAndResult_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("window");
        QTest::newRow("review all") << "reviewall" << 6 << "testscreen";
        QTest::newRow("review wrong") << "reviewwrong" << 3 << "testscreen";
        QTest::newRow("result") << "result" << 6 << "result";
    }
    // A finished test opens in review, never to be answered again.
    void reviewAndResult()
    {
        QFETCH(QString, command);
        QFETCH(int, questions);
        QFETCH(QString, window);
        auto w = world.start();
        const qint32 id = finishedTest(kTestA, QStringLiteral("10"));
        // This newer session makes the check on sessionId meaningful: the command has to open the
        // clicked test, not merely the latest one.
        finishedTest(kTestA, QStringLiteral("1"));
        // finishedTest leaves testMode false, so it is turned on here to show that opening a
        // finished test turns it off.
        gclsSession().testMode = true;
        performance *report = openReport(w.get(), "m_performance");
        QVERIFY(report);
        QVERIFY(clickOn(report->wb1, rowButton(id, qPrintable(command))));
        QTRY_VERIFY(w->forms().find(window));
        QTRY_VERIFY(!reportWindow(w.get()));
        QCOMPARE(gclsSession().sessionId, id);
        // For the wrong-only review the session is narrowed to the questions answered wrong: "10"
        // over six leaves 1002, 1004 and 1006, hence 3.
        QCOMPARE(gclsSession().sessionAvailableQues, questions);
        QVERIFY(!gclsSession().testMode);
        // Still two sessions: review and result reopen the old one, unlike a retake, which adds a
        // row.
        QCOMPARE(World::count(QStringLiteral("SELECT count(*) FROM Session")), 2);
    }

    // The result of a past test opened from the history: its toolbar's
    // Review shows the test's questions in review, as after a test.
    void pastResultsReviewButton()
    {
        auto w = world.start();
        const qint32 id = finishedTest(kTestA, QStringLiteral("10"));
        performance *report = openReport(w.get(), "m_performance");
        QVERIFY(report);
        QVERIFY(clickOn(report->wb1, rowButton(id, "result")));
        QTRY_VERIFY(resultWindow(w.get()) && w->ActiveForm() == resultWindow(w.get()));
        QVERIFY(!testWindow(w.get()));
        QAction *review = w->menus().button(QStringLiteral("treview"));
        QVERIFY(review && review->isVisible());
        // An action has no place on the screen of its own, so the click goes to the widget the
        // toolbar made for it; this is null if the toolbar does not hold the action.
        QWidget *pressed = w->Toolbarnav->widgetForAction(review);
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QTRY_VERIFY(testWindow(w.get()) && w->ActiveForm() == testWindow(w.get()));
        QCOMPARE(currentScreen(), QStringLiteral("review"));
        QCOMPARE(gclsSession().sessionId, id);
        QVERIFY(!gclsSession().testMode);
        QTRY_COMPARE(testWindow(w.get())->wb1->title(), QStringLiteral("Question 1 of 6"));
        // And back to the result.
        w->m_result_Click();
        QTRY_VERIFY(resultWindow(w.get()) && w->ActiveForm() == resultWindow(w.get()));
        QCOMPARE(currentScreen(), QStringLiteral("result"));
    }

    void retake_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("all") << "retestall" << "011";
        QTest::newRow("wrong") << "retestwrong" << "011";
    }
    void retake()
    {
        QFETCH(QString, command);
        QFETCH(QString, pattern);
        auto w = world.start();
        const qint32 id = finishedTest(kTestA, pattern);
        performance *report = openReport(w.get(), "m_performance");
        QVERIFY(report);
        QVERIFY(clickOn(report->wb1, rowButton(id, qPrintable(command))));
        QTRY_VERIFY(testWindow(w.get()));
        QTRY_VERIFY(!reportWindow(w.get()));
        const qint32 retaken = lastSession();
        QVERIFY(retaken > id);
        QCOMPARE(gclsSession().sessionId, retaken);
        QVERIFY(gclsSession().testMode);
        // Pattern "011" answers positions 0 and 3 wrong, which are 1001 and 1004. Retaking
        // everything gives the whole of kTestA.
        const QList<qint32> expected = command == QLatin1String("retestwrong") ? QList<qint32>{1001, 1004} : kTestA;
        QCOMPARE(questionsOf(retaken), expected);
        QCOMPARE(World::count(QStringLiteral("SELECT test_type FROM Session WHERE id = ?"), {retaken}), 1);
    }

    // The wrong-only commands of a perfect test do nothing, should the page
    // let them through.
    void nothingWrongToRetake_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("review") << "reviewwrong";
        QTest::newRow("retake") << "retestwrong";
    }
    void nothingWrongToRetake()
    {
        QFETCH(QString, command);
        auto w = world.start();
        const qint32 id = finishedTest(kTestA, QStringLiteral("1"));
        performance *report = openReport(w.get(), "m_performance");
        QVERIFY(report);
        const QString button = rowButton(id, qPrintable(command));
        // The page disables this button in a perfect test, and a disabled button takes no click,
        // so it is enabled by script to let the command reach the window.
        report->wb1->exec(QStringLiteral("document.querySelector('%1').disabled=false;").arg(button));
        QVERIFY(clickOn(report->wb1, button));
        // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
        // mistaken window or session time to appear before the checks.
        settle(500);
        QCOMPARE(reportWindow(w.get()), report);
        QVERIFY(!testWindow(w.get()));
        QCOMPARE(World::count(QStringLiteral("SELECT count(*) FROM Session")), 1);
    }

    void readinessRetest_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("command");
        // The index of the cell that lists the question ids the command should use: 2 for all, 4
        // for the correct ones, 5 for the wrong ones.
        QTest::addColumn<int>("column");
        QTest::newRow("two chapters, all") << "m_objectivereadiness" << 1 << "retestall" << 2;
        QTest::newRow("two chapters, not ready") << "m_objectivereadiness" << 1 << "retestwrong" << 5;
        QTest::newRow("two tests, ready") << "m_testreadiness" << 2 << "retestcorrect" << 4;
    }
    // The new custom test holds the questions behind the checked rows.
    void readinessRetest()
    {
        QFETCH(QString, item);
        QFETCH(int, table);
        QFETCH(QString, command);
        QFETCH(int, column);
        auto w = world.start();
        finishedTest(kTestA, QStringLiteral("011"));
        performance *report = openReport(w.get(), qPrintable(item));
        QVERIFY(report);
        // Kept in a local of its own because the report window closes before the expected ids are
        // worked out from these rows.
        const ReadinessTable rows = table == 1 ? report->objectiveTable : report->testTable;
        QVERIFY(rows.size() > 2);
        QVERIFY(clickOn(report->wb1, QStringLiteral("#row1")));
        QVERIFY(clickOn(report->wb1, QStringLiteral("#row2")));
        QVERIFY(clickOn(report->wb1, QStringLiteral("button[func=%1]").arg(command)));
        QTRY_VERIFY(testWindow(w.get()));
        QTRY_VERIFY(!reportWindow(w.get()));
        // The comma between the two lists keeps their neighbouring ids apart; without it "1001"
        // and "1002" would run together into one number.
        const QList<qint32> expected = idsOfList(rows[1][column] + u',' + rows[2][column]);
        const qint32 id = lastSession();
        QCOMPARE(questionsOf(id), expected);
        const qint32 n = qint32(expected.size());
        QCOMPARE(World::count(QStringLiteral("SELECT test_type FROM Session WHERE id = ?"), {id}), 0);
        QCOMPARE(World::count(QStringLiteral("SELECT Passing_score FROM Session WHERE id = ?"), {id}), 750);
        // Five minutes for each question and five more, capped at 120: six questions give 35, and
        // the cap is reached at 23.
        QCOMPARE(World::count(QStringLiteral("SELECT Total_time FROM Session WHERE id = ?"), {id}), qMin(5 * (n + 1), 120));
        QVERIFY(gclsSession().testMode);
    }

    void readinessFindsNothing_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("command");
        QTest::newRow("nothing checked") << "" << "retestall";
        // Test A's row of the test report: every question answered.
        QTest::newRow("unattempted of an answered row") << "#row2" << "retestunattempted";
    }
    void readinessFindsNothing()
    {
        QFETCH(QString, row);
        QFETCH(QString, command);
        auto w = world.start();
        // Row 2, column 2 lists all questions of the test behind #row2. Answering every one of
        // them leaves that row with nothing unattempted.
        const QList<qint32> all = idsOfList(gclsPaper().testPerformance()[2][2]);
        finishedTest(all, QStringLiteral("10"));
        performance *report = openReport(w.get(), "m_testreadiness");
        QVERIFY(report);
        if (!row.isEmpty())
            QVERIFY(clickOn(report->wb1, row));
        QVERIFY(clickOn(report->wb1, QStringLiteral("button[func=%1]").arg(command)));
        QTRY_COMPARE(world.messagesWith(msg(888)), 1);
        QCOMPARE(reportWindow(w.get()), report);
        // The session finished above is still the sole one, so the message came instead of a new
        // test, not along with it.
        QCOMPARE(World::count(QStringLiteral("SELECT count(*) FROM Session")), 1);
    }

    // A command with a report Type that is not a re-test does nothing; an
    // element with neither Type nor testid goes to the main window.
    void otherCommands()
    {
        auto w = world.start();
        performance *report = openReport(w.get(), "m_objectivereadiness");
        QVERIFY(report);
        // The added button has the same func as the page's own home button and differs by its
        // Type, so the two clicks show that Type decides where the command goes.
        report->wb1->exec(QStringLiteral("var b=document.createElement('button');b.id='odd';b.setAttribute('func','home');"
                                         "b.setAttribute('Type','1');b.textContent='odd';document.body.prepend(b);"));
        QVERIFY(clickOn(report->wb1, QStringLiteral("#odd")));
        settle(400);
        QCOMPARE(reportWindow(w.get()), report);
        // Leaves out the added button, which was put first in the body and would otherwise be the
        // one matched.
        QVERIFY(clickOn(report->wb1, QStringLiteral("button[func=home]:not(#odd)")));
        QTRY_VERIFY(!reportWindow(w.get()));
    }
};

QM_TESTING_MAIN(tst_Reports)
#include "tst_reports_gui.moc"
