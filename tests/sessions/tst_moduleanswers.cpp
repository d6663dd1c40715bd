// The answer of an interactive question read from its page by the session
// (getANSXML) and saved with the page's raw marks: the road the test window
// takes when the user leaves such a question.

#include "core/globals.h"
#include "render/clssmtemplates.h"
#include "tests/common/fakepage.h"
#include "tst_clssession_fixture.h"

#include <QtTest>

namespace {

constexpr qint32 kChoose = 300001;

QStringList packageRows()
{
    return {
        "INSERT INTO Paper (id, paper_code, Name, Total_time, pass_score) VALUES (7, 'TP100', 'Test Pack', 90, 700)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Networking', 1, 7)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (10, 'Cables', 1, 1)",
        "INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, Question, Analysis, dragndrop) VALUES "
        "(300001, 10, 1, 1, 1, 'Order them.', 'Because.', "
        "'<SMXML type=\"6\"><list allowsort=\"1\">*Alpha\n*Beta\n*Gamma\nDelta</list></SMXML>')",
        "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (30000101, 300001, '', 3)",
        "INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, Question, Analysis) VALUES "
        "(300002, 10, 1, 1, 1, 'Plain?', 'Because.')",
        "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (30000201, 300002, 'A', 1), (30000202, 300002, 'B', 0)",
    };
}

// The choose page after the user built the answer Beta, Alpha, Gamma.
FakePage answeredPage()
{
    FakePage page;
    page.elements[QStringLiteral("ListUserCorrect0")];
    page.functions[QStringLiteral("CheckResultchoose")] = [](FakePage &p, const QVariantList &) {
        p.variables[QStringLiteral("tot")] = 7;
        p.variables[QStringLiteral("idUserCorrect")] = QStringLiteral("1,0,2");
        p.variables[QStringLiteral("idUserInCorrect")] = QStringLiteral("3");
    };
    return page;
}

} // namespace

class TestModuleAnswers : public QObject
{
    Q_OBJECT

    SessionWorld world;

private slots:
    void init()
    {
        QVERIFY(world.setUp(packageRows(), {}));
        // The answer XML is written from the shipped template store.
        appPath() = QStringLiteral(QM_PROGRAM_DIR);
        dataFolder() = world.path(QStringLiteral("data"));
        resetGclsSMtemplates();
    }
    void cleanup() { world.tearDown(); }
    void cleanupTestCase() { world.finish(); }

    void answerReadFromThePageAndSaved()
    {
        clsSession &s = gclsSession();
        QVERIFY(s.createtestnew(0, 7, 60, 700, idList({kChoose, 300002}), 1) > 0);
        QCOMPARE(s.moduleType, qint16(6));
        FakePage page = answeredPage();
        // The question's own module type counts, not the one passed.
        const QString xml = s.getANSXML(1, page);
        QCOMPARE(page.calls.first(), QStringLiteral("CheckResultchoose(#ListUserCorrect0)"));
        QVERIFY2(xml.contains(QStringLiteral("useranscorrect=\"1,0,2\"")), qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral("useransincorrect=\"3\"")));

        // The page's raw marks, 7 of 9, scaled to the question's 3 marks.
        s.SMtotalMarks = 9;
        QVERIFY(s.saveAns(page.variables.value(QStringLiteral("tot")).toString(), xml));
        QCOMPARE(SessionWorld::value("SELECT ansdetail FROM Session_ques WHERE ques_id = ?", {kChoose}).toString(), xml);
        QCOMPARE(SessionWorld::value("SELECT user_ans FROM Session_Answer").toString(), QStringLiteral("2"));

        // Back on the question later, the stored answer comes with it.
        s.navigateQuestion(QStringLiteral("n"));
        QCOMPARE(s.moduleType, qint16(0));
        s.navigateQuestion(QStringLiteral("p"));
        QCOMPARE(s.smAnsXML, xml);
    }

    // A question the user left with nothing in the answer list holds no
    // answer: what was stored for it before goes, and the marks with it.
    void answerEmptiedAgainIsTakenBack_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::newRow("nothing stored before") << false;
        QTest::newRow("an answer stored before") << true;
    }
    void answerEmptiedAgainIsTakenBack()
    {
        QFETCH(bool, storedBefore);
        clsSession &s = gclsSession();
        QVERIFY(s.createtestnew(0, 7, 60, 700, idList({kChoose}), 1) > 0);
        auto value = [](const char *column) {
            return SessionWorld::value(QStringLiteral("SELECT %1 FROM Session_ques").arg(QLatin1String(column)));
        };
        if (storedBefore) {
            FakePage page = answeredPage();
            const QString xml = s.getANSXML(6, page);
            s.SMtotalMarks = 7; // every raw mark earned
            QVERIFY(s.saveAns(page.variables.value(QStringLiteral("tot")).toString(), xml));
            QCOMPARE(value("qresult").toDouble(), 1.0);
            QCOMPARE(SessionWorld::value("SELECT marks FROM Session").toInt(), 1);
        }
        FakePage emptied;
        emptied.elements[QStringLiteral("ListUserCorrect0")];
        emptied.functions[QStringLiteral("CheckResultchoose")] = [](FakePage &p, const QVariantList &) {
            p.variables[QStringLiteral("tot")] = 0;
            p.variables[QStringLiteral("idUserCorrect")] = QString();
            p.variables[QStringLiteral("idUserInCorrect")] = QStringLiteral("3,1,0,2");
        };
        QVERIFY(s.getANSXML(6, emptied).isEmpty());
        QVERIFY(s.takeBackAnswer());
        QVERIFY(value("ansdetail").isNull());
        QCOMPARE(value("qresult").toDouble(), 0.0);
        QVERIFY(SessionWorld::value("SELECT user_ans FROM Session_Answer").isNull());
        QCOMPARE(SessionWorld::value("SELECT marks FROM Session").toInt(), 0);
        QVERIFY(s.smAnsXML.isEmpty());
        QVERIFY(!s.hasStoredAnswer());
    }

    void pageWithoutTheModuleSavesNoAnswer()
    {
        clsSession &s = gclsSession();
        QVERIFY(s.createtestnew(0, 7, 60, 700, idList({kChoose}), 1) > 0);
        FakePage blank;
        QVERIFY(s.getANSXML(6, blank).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestModuleAnswers)
#include "tst_moduleanswers.moc"
