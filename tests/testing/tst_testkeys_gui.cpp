// The keys of the test window, pressed on its real pages: digits and letters
// tick the options of single- and multiple-answer questions (and nothing in
// learn mode, in review or in a text field), the page's command keys move,
// mark and review, and the function keys and Ctrl keys are the main
// window's shortcuts, in a text field too. Esc opens the item review (a
// finished test's has nothing to end), and closes the result and the
// reports as Close does.

#include "shell/pagedialog.h"
#include "testing/performance.h"
#include "tests/testing/testingworld.h"
#include "tests/testing/usersteps.h"

using namespace testing_world;

namespace {

const QList<qint32> kTestA = {1001, 1002, 1003, 1004, 1005, 1006};

// The options of the question page, "1" ticked and "0" not, in the order shown.
QString ticks(testscreen *test)
{
    return test->wb1
        ->eval(QStringLiteral("(function(){var f=document.forms[0];if(!f)return '';var s='';"
                              "for(var i=0;i<f.elements.length;i++)s+=f.elements[i].checked?'1':'0';return s;})()"))
        .toString();
}

// Options stored as chosen for the question on screen.
int chosenStored()
{
    return World::count("SELECT count(*) FROM Session_Answer WHERE Sess_Ques_id = ? AND user_ans = '1'",
                        {gclsSession().sesQuesId});
}

QString title(testscreen *test)
{
    return test->wb1->title();
}

void send(testscreen *test, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget *surface = test->wb1->browser()->focusProxy())
        QTest::keyClick(surface, k, modifiers);
}

// A page takes keys once its first frame is up: Shift (which does nothing)
// is pressed until the page reports it.
bool ready(testscreen *test)
{
    if (!test)
        return false;
    bool arrived = false;
    const QMetaObject::Connection seen =
        QObject::connect(test->wb1, &wb::KeyDown, [&arrived](qint32 code, const PageElement &) {
            arrived = arrived || code == 16;
        });
    for (int attempt = 0; attempt < 20 && !arrived; ++attempt) {
        send(test, Qt::Key_Shift);
        if (QTest::qWaitFor([&arrived] { return arrived; }, 500))
            break;
    }
    QObject::disconnect(seen);
    return arrived;
}

// A key pressed on the page as it is now (a new page first takes its keys).
void key(testscreen *test, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (ready(test))
        send(test, k, modifiers);
}

// Ends the test and opens its questions in review, from the result.
bool toReview(main_mdi *w, testscreen *test)
{
    test->result_b_Click();
    if (!QTest::qWaitFor([w] { return resultWindow(w) != nullptr; }, 20000))
        return false;
    w->m_result_Click();
    return QTest::qWaitFor([test] { return test->isVisible(); }, 20000) && currentScreen() == QLatin1String("review")
        && ready(test);
}

} // namespace

class tst_TestKeys : public QObject
{
    Q_OBJECT

    World world;


private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void singleAnswerKeys()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1001, 1003});
        QVERIFY(ready(test));
        QCOMPARE(ticks(test), QStringLiteral("0000"));
        key(test, Qt::Key_2);
        QTRY_COMPARE(ticks(test), QStringLiteral("0100"));
        QTRY_COMPARE(chosenStored(), 1);
        key(test, Qt::Key_C);
        QTRY_COMPARE(ticks(test), QStringLiteral("0010"));
        // Its key again leaves the option chosen.
        key(test, Qt::Key_C);
        key(test, Qt::Key_A);
        QTRY_COMPARE(ticks(test), QStringLiteral("1000"));
        key(test, Qt::Key_A);
        key(test, Qt::Key_N);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 2"));
        gclsSession().navigateQuestion(QStringLiteral("f"));
        QCOMPARE(chosenStored(), 1);
        QCOMPARE(gclsSession().Answers.ansString, QStringLiteral("A"));
    }

    void multipleAnswerKeys()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1002, 1003});
        QVERIFY(ready(test));
        QCOMPARE(gclsSession().Answers.CorrectAns, qint16(2));
        // Keys beyond the five options, and 0, tick nothing: A after them
        // shows that they have come and gone.
        key(test, Qt::Key_6);
        key(test, Qt::Key_F);
        key(test, Qt::Key_0);
        key(test, Qt::Key_A);
        QTRY_COMPARE(ticks(test), QStringLiteral("10000"));
        key(test, Qt::Key_B);
        key(test, Qt::Key_D);
        QTRY_COMPARE(ticks(test), QStringLiteral("11010"));
        // Again: the choice goes, and the answer is stored without it.
        key(test, Qt::Key_B);
        key(test, Qt::Key_A);
        QTRY_COMPARE(ticks(test), QStringLiteral("00010"));
        QTRY_COMPARE(chosenStored(), 1);
        QCOMPARE(title(test), QStringLiteral("Question 1 of 2"));
    }

    void commandKeys()
    {
        auto w = world.start();
        world.answer = platform::IDNO;
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(ready(test));
        key(test, Qt::Key_N);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 6"));
        key(test, Qt::Key_Space);
        QTRY_COMPARE(title(test), QStringLiteral("Question 3 of 6"));
        key(test, Qt::Key_P);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 6"));
        key(test, Qt::Key_End);
        QTRY_COMPARE(title(test), QStringLiteral("Question 6 of 6"));
        key(test, Qt::Key_Home);
        QTRY_COMPARE(title(test), QStringLiteral("Question 1 of 6"));
        // M marks the question for review and stores it; M again unmarks.
        const QString qid = QString::number(gclsSession().qid);
        key(test, Qt::Key_M);
        QTRY_COMPARE(gclsVoting().getBookmark(qid, QStringLiteral("qus")), qint16(-1));
        QVERIFY(test->wb1->checked(QStringLiteral("bookmark")));
        key(test, Qt::Key_M);
        QTRY_COMPARE(gclsVoting().getBookmark(qid, QStringLiteral("qus")), qint16(0));
        // V shows the item review; there M marks nothing and N shows a question.
        key(test, Qt::Key_V);
        QTRY_VERIFY(test->isShowingReview);
        key(test, Qt::Key_M);
        key(test, Qt::Key_1);
        key(test, Qt::Key_N);
        QTRY_VERIFY(!test->isShowingReview);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 6"));
        QCOMPARE(gclsVoting().getBookmark(qid, QStringLiteral("qus")), qint16(0));
        QCOMPARE(World::count("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'"), 0);
        // Esc too shows the item review.
        key(test, Qt::Key_Escape);
        QTRY_VERIFY(test->isShowingReview);
        QVERIFY(world.messages.isEmpty());
    }

    void functionAndCtrlKeysAreTheMenusShortcuts()
    {
        auto w = world.start();
        int pauses = 0;
        int notes = 0;
        w->setCommand(QStringLiteral("m_pause"), [&pauses] { ++pauses; });
        w->setCommand(QStringLiteral("m_mycomment"), [&notes] { ++notes; });
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(ready(test));
        key(test, Qt::Key_F7);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 6"));
        // Ctrl+M is My Notes, not the bookmark; O is My Notes too. (My Notes
        // stays off on a test without its annotations: it is switched on here.)
        gclsMenu().menuenable(QStringLiteral("m_mycomment"), true);
        key(test, Qt::Key_M, Qt::ControlModifier);
        QTRY_COMPARE(notes, 1);
        key(test, Qt::Key_O);
        QTRY_COMPARE(notes, 2);
        QVERIFY(!test->wb1->checked(QStringLiteral("bookmark")));
        key(test, Qt::Key_F2);
        QTRY_COMPARE(pauses, 1);
        // Shift+F2 is Test B, which a test keeps off: no pause.
        key(test, Qt::Key_F2, Qt::ShiftModifier);
        key(test, Qt::Key_Slash, Qt::KeypadModifier);
        QTRY_COMPARE(pauses, 2);
        key(test, Qt::Key_F6);
        QTRY_COMPARE(title(test), QStringLiteral("Question 1 of 6"));
        QCOMPARE(pauses, 2);
        QVERIFY(optionsWindow(w.get()) == nullptr);
        QCOMPARE(currentScreen(), QStringLiteral("test"));
    }

    void modifiersComeFromTheKeyItself()
    {
        auto w = world.start();
        int notes = 0;
        w->setCommand(QStringLiteral("m_mycomment"), [&notes] { ++notes; });
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(ready(test));
        // Ctrl goes down on the page and is let go where no page sees it (a
        // message box had the keys).
        QTest::keyPress(test->wb1->browser()->focusProxy(), Qt::Key_Control);
        // A plain F7 is Next, not Ctrl+F7 (the notes, off in a test); a plain
        // M marks, it is not Ctrl+M (My Notes).
        key(test, Qt::Key_F7);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 6"));
        key(test, Qt::Key_M);
        QTRY_VERIFY(test->wb1->checked(QStringLiteral("bookmark")));
        QCOMPARE(notes, 0);
        QCOMPARE(currentScreen(), QStringLiteral("test"));
    }

    void answerKeysOffInLearnModeAndReview()
    {
        auto w = world.start();
        gclsOptions().learnnow = 1;
        testscreen *test = openOn(w.get(), {1001, 1003});
        QVERIFY(ready(test));
        w->m_learnnow_Click();
        QVERIFY(gclsSession().QuesReview);
        QVERIFY(ready(test));
        key(test, Qt::Key_1);
        key(test, Qt::Key_B);
        // The command keys still work.
        key(test, Qt::Key_N);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 2"));
        QCOMPARE(World::count("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'"), 0);

        // After the test, in review.
        QVERIFY(toReview(w.get(), test));
        QCOMPARE(title(test), QStringLiteral("Question 1 of 2"));
        key(test, Qt::Key_1);
        key(test, Qt::Key_N);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 2"));
        QCOMPARE(World::count("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'"), 0);
    }

    void quizMovesOnlyForward()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1055, 1056}, -3);
        QVERIFY(ready(test));
        const qint32 first = gclsSession().qid;
        key(test, Qt::Key_End);
        key(test, Qt::Key_P);
        key(test, Qt::Key_Home);
        key(test, Qt::Key_M);
        QTRY_VERIFY(test->wb1->checked(QStringLiteral("bookmark")));
        QCOMPARE(gclsSession().qid, first);
        key(test, Qt::Key_N);
        QTRY_VERIFY(gclsSession().qid != first);
    }

    void keysInATextFieldAreTyped()
    {
        auto w = world.start();
        world.answer = platform::IDNO;
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(ready(test));
        const auto addField = [test] {
            test->wb1->exec(QStringLiteral("var t=document.createElement('input');t.type='text';t.id='typed';"
                                           "t.setAttribute('aria-label','notes');document.querySelector('main').appendChild(t);t.focus();"));
            return QTest::qWaitFor([test] {
                return test->wb1->eval(QStringLiteral("document.activeElement.id")).toString() == QLatin1String("typed");
            });
        };
        QVERIFY(addField());
        key(test, Qt::Key_N);
        key(test, Qt::Key_1);
        QTRY_COMPARE(test->wb1->value(QStringLiteral("typed")), QStringLiteral("n1"));
        QCOMPARE(title(test), QStringLiteral("Question 1 of 6"));
        QCOMPARE(ticks(test).count(u'1'), 0);
        // Ctrl+A and Ctrl+X are the field's: the text is cut, the program
        // does not end.
        key(test, Qt::Key_A, Qt::ControlModifier);
        key(test, Qt::Key_X, Qt::ControlModifier);
        QTRY_COMPARE(test->wb1->value(QStringLiteral("typed")), QString());
        QVERIFY(world.messages.isEmpty());
        QVERIFY(w->isVisible());
        // F7 is the program's there as anywhere: the next question.
        key(test, Qt::Key_F7);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 6"));
        // Esc still opens the item review.
        QVERIFY(addField());
        key(test, Qt::Key_Escape);
        QTRY_VERIFY(test->isShowingReview);
    }

    // A blank typed in and F7 pressed there: the test moves on, and the
    // answer typed is kept.
    void functionKeyInATypedBlank()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1101, 1001});
        QVERIFY(test);
        QTRY_VERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm[data-sm=fillintheblank][data-sm-ready]')"))
                        .toBool());
        usersteps::typeInto(test->wb1, QStringLiteral("#blankbox1"), QStringLiteral("np24"));
        QCOMPARE(title(test), QStringLiteral("Question 1 of 2"));
        QTest::keyClick(test->wb1->browser()->focusProxy(), Qt::Key_F7);
        QTRY_COMPARE(title(test), QStringLiteral("Question 2 of 2"));
        QVERIFY(World::value(QStringLiteral("SELECT ansdetail FROM Session_ques WHERE ques_id = 1101"))
                    .toString()
                    .contains(QStringLiteral("userans=\"np24\"")));
        key(test, Qt::Key_F6);
        QTRY_COMPARE(title(test), QStringLiteral("Question 1 of 2"));
        QTRY_COMPARE(test->wb1->value(QStringLiteral("blankbox1")), QStringLiteral("np24"));
    }

    // Esc on the result and on a report closes the screen as Close does:
    // the start page comes back, and nothing of the test stays behind.
    void escClosesResultAndReport_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("result") << "result";
        QTest::newRow("test history") << "performance";
    }
    void escClosesResultAndReport()
    {
        QFETCH(QString, screen);
        auto w = world.start();
        QVERIFY(finishedTestResult(w.get(), {1001, 1002}));
        if (screen == QLatin1String("performance")) {
            QVERIFY(w->runMenuCommand(QStringLiteral("m_performance")));
            QTRY_VERIFY(reportWindow(w.get()) && reportWindow(w.get())->wb1->documentLoaded());
        }
        MdiChild *front = w->ActiveForm();
        QVERIFY(front);
        QCOMPARE(front->objectName(), screen);
        QVERIFY(fixture::waitPainted(front->wb1));
        QVERIFY(fixture::keyHere(front->wb1, Qt::Key_Escape));
        QTRY_VERIFY(w->ActiveForm() && w->ActiveForm()->objectName() == QLatin1String("whatsnew"));
        QVERIFY(w->ActiveForm()->isVisible());
        QTRY_VERIFY(!resultWindow(w.get()));
        QVERIFY(!reportWindow(w.get()));
        QVERIFY(!testWindow(w.get()));
        QVERIFY(!w->tb->isVisible());
    }

    // Esc opens the item review; a finished test's offers no End test and
    // no Unanswered column.
    void itemReviewOfAFinishedTest_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("running test") << false;
        QTest::newRow("finished test") << true;
    }
    void itemReviewOfAFinishedTest()
    {
        QFETCH(bool, finished);
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1001, 1002});
        QVERIFY(test);
        if (finished) {
            QVERIFY(toReview(w.get(), test));
            QCOMPARE(currentScreen(), QStringLiteral("review"));
        }
        QVERIFY(ready(test));
        key(test, Qt::Key_Escape);
        QTRY_VERIFY(test->isShowingReview);
        QTRY_COMPARE(title(test), QStringLiteral("Item review"));
        const QString heads = test->wb1->eval(QStringLiteral(
            "Array.prototype.map.call(document.querySelectorAll('th'),function(t){return t.textContent;}).join(',')"))
                                  .toString();
        QCOMPARE(heads.contains(QLatin1String("Unanswered")), !finished);
        QCOMPARE(test->wb1->eval(QStringLiteral("!!document.querySelector('[func=result]')")).toBool(), !finished);
        // The questions listed all the same (those the finished test kept).
        QVERIFY(test->wb1->eval(QStringLiteral("document.querySelectorAll('tbody tr').length")).toInt() >= 1);
    }

    // The discussion box of a question in review is edited text: letters
    // typed there appear in it and run none of the page's single-key
    // commands (x the exhibit, r the rating, n the next question).
    void keysInTheDiscussionBoxAreTyped()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1001, 1003});
        QVERIFY(ready(test));
        QVERIFY(toReview(w.get(), test));
        QVERIFY(test->wb1->exists(QStringLiteral("dt")));
        const QString before = title(test);
        QVERIFY(fixture::keyOn(test->wb1, QStringLiteral("#dt"), Qt::Key_X));
        key(test, Qt::Key_R);
        key(test, Qt::Key_N);
        key(test, Qt::Key_M);
        QTRY_COMPARE(test->wb1->eval(QStringLiteral("document.getElementById('dt').textContent")).toString(),
                     QStringLiteral("xrnm"));
        QCOMPARE(title(test), before);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!test->wb1->checked(QStringLiteral("bookmark")));
    }

    void slashOpensTheKeyboardHelp()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(ready(test));
        QString shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *help = qobject_cast<PageDialog *>(QApplication::activeModalWidget())) {
                shown = help->objectName();
                help->reject();
            }
        });
        poll.start(20);
        key(test, Qt::Key_Slash);
        QTRY_COMPARE(shown, QStringLiteral("shortcuthelp"));
        poll.stop();
        QCOMPARE(title(test), QStringLiteral("Question 1 of 6"));
    }
};

QM_TESTING_MAIN(tst_TestKeys)
#include "tst_testkeys_gui.moc"
