// Answer options: display order and letters, markers in explanations, and
// the recording of answers.

#include "content/clsanswers.h"
#include "contentfixture.h"

#include <QtTest>

// The world is built once and shared by all tests, so recorded answers stay in the database.
// QtTest runs the slots in the order they are declared, and that matters: moduleMarks() expects
// the "2" first stored for session question 30, which addanswerSingle() later overwrites.
class TestClsAnswers : public QObject
{
    Q_OBJECT

private:
    ContentWorld world;

    // The long marker in its exact spelling, with double quotes and a blank before the slash.
    // Markers are matched by spelling, so the quotes and the blank count.
    static QString seq(const QString &letter) { return QStringLiteral("<seq no=\"") + letter + QStringLiteral("\" />"); }

    // Sorted by id, the order in which the rows were inserted, which is also the display order.
    // Entry 0 is thus the option shown first.
    static QStringList storedChoices(int sessQuesId)
    {
        return ContentWorld::userRows(QStringLiteral("SELECT user_ans FROM Session_Answer WHERE Sess_Ques_id = ")
                                      + QString::number(sessQuesId) + QStringLiteral(" ORDER BY id"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(world.setUp());
        // The columns are answer id, question id, text and mark. The last two digits of the id
        // give the letter an option was written under: 102 is B, and 204 is D although it is the
        // third of its question.
        QStringList package{
            // Question 1: written A (101), B (102), C (103).
            "INSERT INTO Answer VALUES (101, 1, 'One', 1)",
            "INSERT INTO Answer VALUES (102, 1, 'Two', 1)",
            "INSERT INTO Answer VALUES (103, 1, 'Three', 0)",
            // Question 2: a short marker, a plain option, an id ending 04.
            "INSERT INTO Answer VALUES (201, 2, '<!$C>x', 0)",
            "INSERT INTO Answer VALUES (202, 2, 'y', 0)",
            "INSERT INTO Answer VALUES (204, 2, 'z', 1)",
            // Question 3: a seq marker in single quotes without the blank, then a short marker.
            "INSERT INTO Answer VALUES (301, 3, '<seq no=''C''/>first', 0)",
            "INSERT INTO Answer VALUES (302, 3, '<!$A>second', 1)",
            // Question 4: a seq marker that never closes.
            "INSERT INTO Answer VALUES (401, 4, '<seq no=\"B\" broken', 0)",
            "INSERT INTO Answer VALUES (402, 4, 'x', 1)",
            // Question 6: three options, the first two correct.
            "INSERT INTO Answer VALUES (601, 6, 'a', 1)",
            "INSERT INTO Answer VALUES (602, 6, 'b', 1)",
            "INSERT INTO Answer VALUES (603, 6, 'c', 0)",
            // Single-row (module) questions: marks 0, Null and 5.
            "INSERT INTO Answer VALUES (701, 7, '', 0)",
            "INSERT INTO Answer VALUES (801, 8, '', NULL)",
            "INSERT INTO Answer VALUES (901, 9, '', 5)",
        };
        // Question 5: 21 options whose ids end 02..22, so position i is written as letter i + 1.
        for (int i = 1; i <= 21; ++i)
            package << QStringLiteral("INSERT INTO Answer VALUES (%1, 5, 'o%2', 0)").arg(5001 + i).arg(i);
        QVERIFY(world.openPackage(package));

        // Rows without user_ans are options not answered yet. The order of the rows within one
        // session question is the order in which its options are shown.
        QVERIFY(world.openUserDatabase({
            // Session question 10 shows question 1 as B, C, A; the user chose the second.
            "INSERT INTO Session_Answer (Sess_Ques_id, answer_id, user_ans) VALUES (10, 102, '0')",
            "INSERT INTO Session_Answer (Sess_Ques_id, answer_id, user_ans) VALUES (10, 103, '1')",
            "INSERT INTO Session_Answer (Sess_Ques_id, answer_id, user_ans) VALUES (10, 101, '0')",
            "INSERT INTO Session_Answer (Sess_Ques_id, answer_id) VALUES (20, 601)",
            "INSERT INTO Session_Answer (Sess_Ques_id, answer_id) VALUES (20, 602)",
            "INSERT INTO Session_Answer (Sess_Ques_id, answer_id) VALUES (20, 603)",
            "INSERT INTO Session_Answer (Sess_Ques_id, answer_id, user_ans) VALUES (30, 901, '2')",
            "INSERT INTO Session_Answer (Sess_Ques_id, answer_id) VALUES (31, 701)",
            "INSERT INTO Session_Answer (Sess_Ques_id, answer_id) VALUES (32, 801)",
        }));
    }

    void cleanupTestCase() { world.tearDown(); }

    void sessionOrderAndLetters()
    {
        clsAnswers answers;
        QCOMPARE(answers.getAnsBySesQid(10), qint16(3));
        // These letters follow the display, not the package. The user chose the second option
        // shown, so "B", although it was written as C. The correct ones, 102 and 101, stand first
        // and third, hence "AC".
        QCOMPARE(answers.ansString, QStringLiteral("B"));
        QCOMPARE(answers.correctAnsString, QStringLiteral("AC"));
        // One digit per option in display order: the second was chosen, so "010".
        QCOMPARE(answers.strAns, QStringLiteral("010"));
        QCOMPARE(answers.CorrectAns, qint16(2));
        // The stored order is the display order; each marker names the package letter.
        QCOMPARE(answers.marker(1), seq("B"));
        QCOMPARE(answers.marker(2), seq("C"));
        QCOMPARE(answers.marker(3), seq("A"));
        // It ends on the first option.
        QCOMPARE(answers.ansID, qint32(102));
        // Positions count from 1, and navigate() loads the fields of that option: position 2 is
        // answer 103, "Three".
        answers.navigate(2);
        QCOMPARE(answers.ansID, qint32(103));
        QCOMPARE(answers.answer, QStringLiteral("Three"));
        QCOMPARE(answers.correct, qint16(0));
        QCOMPARE(answers.userAns, QStringLiteral("1"));
        answers.navigate(3);
        QCOMPARE(answers.ansID, qint32(101));
        QCOMPARE(answers.correct, qint16(1));
        // The option written as B is shown first.
        QCOMPARE(answers.setAnsSeq(QStringLiteral("Answer: ") + seq("B") + QStringLiteral(", ") + seq("a")),
                 QStringLiteral("Answer: A, C"));
    }

    void directMode()
    {
        clsAnswers answers;
        // In direct mode the number passed is the question's own id and the options keep the
        // package order. The flag must be set before loading.
        answers.direct = true;
        QCOMPARE(answers.getAnsBySesQid(1), qint16(3));
        QCOMPARE(answers.CorrectAns, qint16(2));
        QCOMPARE(answers.correctAnsString, QStringLiteral("AB"));
        QCOMPARE(answers.strAns, QStringLiteral("000"));
        answers.navigate(2);
        QCOMPARE(answers.ansID, qint32(102));
        QCOMPARE(answers.answer, QStringLiteral("Two"));
        QCOMPARE(answers.correct, qint16(1));
        // Nothing is recorded in direct mode.
        answers.Addanswer(QStringLiteral("111"));
        // Session question 10 shows the same question 1, so an answer recorded by mistake could
        // surface in its rows.
        QCOMPARE(storedChoices(10), (QStringList{"0", "1", "0"}));
    }

    void setAnsSeq_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("expected");
        // Answer 204 is written as D and shown third, so both "D" and "d" become "C".
        QTest::newRow("id ends 04, shown third") << 2 << seq("D") + " and " + seq("d") << "C and C";
        // Option 201 brings its own marker <!$C> and is shown first, which gives "A". Option 202
        // goes by the long marker for B, so the short <!$B> matches nothing and stays.
        QTest::newRow("short marker in the text") << 2 << "<!$C> <!$c> <!$B>" << "A A <!$B>";
        // Option 301 carries its marker in single quotes without the blank. Just that spelling is
        // replaced, in either case of the letter; the usual long marker for C is left alone.
        QTest::newRow("own spelling only") << 3 << "<seq no='C'/> <seq no='c'/> " + seq("C") << "A A " + seq("C");
        QTest::newRow("short marker shown second") << 3 << "<!$A> and <!$a>" << "B and B";
        // Option 401 has an unclosed marker and so none of its own. The closed B belongs to 402,
        // shown second, and becomes "B", while the broken text before it is kept.
        QTest::newRow("unclosed seq has no marker") << 4 << "<seq no=\"B\" broken " + seq("B") << "<seq no=\"B\" broken B";
        // Answer 5020 is the 19th option: written as T, shown as S. The 20th, 5021, has the marker
        // U but is not translated, and the 21st has no marker at all.
        QTest::newRow("19th translated") << 5 << seq("T") << "S";
        QTest::newRow("20th kept") << 5 << seq("U") << seq("U");
        QTest::newRow("21st has none") << 5 << seq("V") << seq("V");
    }

    void setAnsSeq()
    {
        QFETCH(int, question);
        QFETCH(QString, explanation);
        QFETCH(QString, expected);
        clsAnswers answers;
        answers.direct = true;
        answers.getAnsBySesQid(question);
        QCOMPARE(answers.setAnsSeq(explanation), expected);
    }

    void markersStopAtTwenty()
    {
        clsAnswers answers;
        answers.direct = true;
        QCOMPARE(answers.getAnsBySesQid(5), qint16(21));
        QCOMPARE(answers.marker(20), seq("U"));
        QVERIFY(answers.marker(21).isEmpty());
        // The limit of twenty concerns the markers; all 21 options are still counted and have
        // their digit in strAns.
        QCOMPARE(answers.strAns.size(), 21);
    }

    void addanswerSeveral_data()
    {
        QTest::addColumn<QString>("given");
        // What each of the three rows must hold afterwards. Character n of the given text goes to
        // option n, and options beyond its end get "0", so "1" is stored as 1, 0, 0.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("result");
        QTest::newRow("exactly the correct ones") << "11" << QStringList{"1", "1", "0"} << 1;
        QTest::newRow("one missing") << "1" << QStringList{"1", "0", "0"} << 0;
        QTest::newRow("one too many") << "111" << QStringList{"1", "1", "1"} << 0;
        // The text is not trimmed here. The blank takes the first place, and the two choices land
        // on the second and third options, which is not the correct pair.
        QTest::newRow("leading blank shifts every choice") << " 11" << QStringList{" ", "1", "1"} << 0;
        QTest::newRow("empty") << "" << QStringList{"0", "0", "0"} << 0;
    }

    void addanswerSeveral()
    {
        QFETCH(QString, given);
        QFETCH(QStringList, stored);
        QFETCH(int, result);
        clsAnswers answers;
        // The question has to be loaded first, since Addanswer() records for the question last
        // loaded.
        answers.getAnsBySesQid(20);
        QCOMPARE(answers.Addanswer(given), qint32(result));
        QCOMPARE(answers.result, qint32(result));
        QVERIFY(answers.lastSaveSucceeded());
        QCOMPARE(storedChoices(20), stored);
        // Reloaded, the choices read back in display order.
        answers.getAnsBySesQid(20);
        // A stored blank reads back as "0", so " ", "1", "1" gives "011".
        QCOMPARE(answers.strAns, QString(stored.join(QString()).replace(u' ', u'0')));
    }

    void moduleMarks()
    {
        clsAnswers answers;
        // With a single option the mark column holds the marks to be had, 5 here, and user_ans the
        // marks the user got, 2. No letters are made for such a question.
        QCOMPARE(answers.getAnsBySesQid(30), qint16(1));
        QCOMPARE(answers.CorrectAns, qint16(1));
        QCOMPARE(answers.modulemarks, qint16(5));
        QCOMPARE(answers.moduleumarks, qint16(2));
        QCOMPARE(answers.strAns, QStringLiteral("2"));
        QVERIFY(answers.ansString.isEmpty());
        QVERIFY(answers.correctAnsString.isEmpty());
        // Marks 0 or Null count as 1.
        answers.getAnsBySesQid(31);
        QCOMPARE(answers.modulemarks, qint16(1));
        QVERIFY(answers.strAns.isEmpty());
        answers.getAnsBySesQid(32);
        QCOMPARE(answers.modulemarks, qint16(1));
    }

    void addanswerSingle_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("result");
        QTest::newRow("negative") << "-2" << "0" << 0;
        QTest::newRow("empty") << "" << "0" << 0;
        QTest::newRow("not a number") << "x" << "0" << 0;
        QTest::newRow("marks") << "3" << "3" << 3;
        // The text is stored trimmed but unrounded, while the result is a whole number. A half
        // goes to the even neighbour: 2.5 gives 2, and 3.5 in the next row gives 4.
        QTest::newRow("trimmed, half to even") << " 2.5 " << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << "3.5" << 4;
    }

    void addanswerSingle()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(int, result);
        clsAnswers answers;
        answers.getAnsBySesQid(30);
        QCOMPARE(answers.Addanswer(given), qint32(result));
        // Each data row overwrites the same record, so the list has one entry however many answers
        // were given before.
        QCOMPARE(storedChoices(30), QStringList{stored});
    }

    void questionWithoutRows()
    {
        clsAnswers answers;
        QCOMPARE(answers.getAnsBySesQid(99), qint16(0));
        QCOMPARE(answers.CorrectAns, qint16(1));
        QCOMPARE(answers.modulemarks, qint16(1));
        QVERIFY(answers.strAns.isEmpty());
        // Without options the answer is taken as marks, and 4 comes back. No row is added for it,
        // as the query below shows.
        QCOMPARE(answers.Addanswer(QStringLiteral("4")), qint32(4));
        QVERIFY(ContentWorld::userRows(QStringLiteral("SELECT * FROM Session_Answer WHERE Sess_Ques_id = 99")).isEmpty());
    }

    void aNewQuestionReplacesTheLast()
    {
        clsAnswers answers;
        answers.getAnsBySesQid(10);
        answers.getAnsBySesQid(30);
        QVERIFY(answers.marker(1).isEmpty());
        QVERIFY(answers.ansString.isEmpty());
        // Question 10 would have turned this marker into "A". It stays as it is because loading
        // question 30 cleared the old markers.
        QCOMPARE(answers.setAnsSeq(seq("B")), seq("B"));
    }
};

// This main creates no application object, so tests added here cannot count on an event loop.
QTEST_APPLESS_MAIN(TestClsAnswers)
#include "tst_clsanswers.moc"
