/*
 * Runs queries in the Jet dialect of SQL through the dao classes and compares their results, as
 * text, with what Jet would give. A small database is built once in a temporary directory and
 * opened through a workspace, which all rows then share. Each row carries a statement, its
 * parameters and the expected text, whose prefix decides whether it is run as an action query or
 * opened as a recordset. Action queries run inside a transaction that is rolled back, so the rows
 * don't depend on one another.
 */
#include "platform/dao/builder.h"
#include "platform/dao/dao.h"
#include "platform/layerreset.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dao;

namespace {

// One key for both files: they are built with it, and opening has to pass the same one, to
// setSystemDB() and as the ";pwd=" part of the connect string.
const QString kKey = QStringLiteral("jet");

// Tables come before the rows put into them. The expected results below are worked out from these
// values, so a changed row can alter many of them. COLLATE NOCASE makes comparing, grouping and
// sorting ignore case; NULL and '' both occur in the text columns because queries must tell them
// apart, and -1 in noshow is Jet's True.
const QStringList kFixture = {
    QStringLiteral("CREATE TABLE Chapter (Id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, seqno INTEGER)"),
    QStringLiteral("INSERT INTO Chapter VALUES (1, 'Basics', 2), (2, 'Advanced', 1)"),
    QStringLiteral("CREATE TABLE Objectives (Id INTEGER PRIMARY KEY, Chap_id INTEGER, Name TEXT COLLATE NOCASE)"),
    QStringLiteral("INSERT INTO Objectives VALUES (11, 1, 'o11'), (12, 1, 'o12'), (21, 2, 'o21')"),
    QStringLiteral("CREATE TABLE Question (Id INTEGER PRIMARY KEY, Q_type INTEGER, Difficulty_level INTEGER, "
                   "testno INTEGER, demo INTEGER, caseid INTEGER, dragndrop TEXT COLLATE NOCASE, "
                   "Question TEXT COLLATE NOCASE)"),
    QStringLiteral("INSERT INTO Question VALUES (101, 11, 0, 1, 1, 0, '', 'Q one'), (102, 11, 10, 0, 0, 0, NULL, 'Q two'), "
                   "(103, 12, 0, -2, 3, 5, '<SMXML type=\"1\"/>', 'Q three'), (104, 21, 11, 2, 0, 0, '', 'Q four')"),
    QStringLiteral("CREATE TABLE casestudy (id INTEGER PRIMARY KEY, casetitle TEXT COLLATE NOCASE, casetype INTEGER)"),
    QStringLiteral("INSERT INTO casestudy VALUES (5, 'Case Five', 84)"),
    QStringLiteral("CREATE TABLE fact (id INTEGER PRIMARY KEY, fact TEXT COLLATE NOCASE, "
                   "explanation TEXT COLLATE NOCASE, fact_type TEXT COLLATE NOCASE, noshow BOOLEAN)"),
    QStringLiteral("INSERT INTO fact VALUES (1, 'Note A', 'about * stars', '1', 0), (2, 'Tip B', 'see 100%', '9', NULL), "
                   "(3, 'How C', 'steps', '7', -1), (4, 'Bad D', 'x', '27', 0)"),
    QStringLiteral("CREATE TABLE objective_fact (object_id INTEGER, fact_id INTEGER, seqno INTEGER)"),
    QStringLiteral("INSERT INTO objective_fact VALUES (11, 1, 1), (11, 2, 2), (21, 3, 1)"),
    QStringLiteral("CREATE TABLE Session (id INTEGER PRIMARY KEY, paper_id INTEGER, test_type INTEGER, "
                   "Date DATETIME, marks INTEGER, total_ques INTEGER)"),
    QStringLiteral("INSERT INTO Session VALUES (1, 7, 1, '2024-03-01 00:00:00', 1, 3), "
                   "(2, 7, -5, '2024-02-01 00:00:00', 0, 0), (-1, 7, 0, '2024-01-15 00:00:00', 0, 1)"),
    QStringLiteral("CREATE TABLE Session_ques (id INTEGER PRIMARY KEY AUTOINCREMENT, Session_id INTEGER, "
                   "ques_id INTEGER, qresult REAL DEFAULT 0, ansdetail TEXT COLLATE NOCASE)"),
    QStringLiteral("INSERT INTO Session_ques (Session_id, ques_id, qresult, ansdetail) VALUES "
                   "(1, 101, 1, NULL), (1, 103, 0.5, '<SMANS/>'), (1, 104, 0, ''), (-1, 101, 0, NULL)"),
    QStringLiteral("CREATE TABLE tags (tags TEXT COLLATE NOCASE)"),
    QStringLiteral("INSERT INTO tags VALUES ('Routing'), ('routing'), ('ip')"),
};

// Keeps Null apart from an empty text, which stays empty in the result. Dates get a fixed form, so
// the expected texts hold under any locale.
QString cellText(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("NULL");
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

} // namespace

class TestJetSql : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    WorkspacePtr m_ws;
    DatabasePtr m_db;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString system = m_dir.filePath(QStringLiteral("system.ovs"));
        const QString file = m_dir.filePath(QStringLiteral("fixture.ovp"));
        QString error;
        // The user and password entered here are the ones CreateWorkspace() logs in with below.
        QVERIFY(buildWorkgroup(system, kKey, {{QStringLiteral("u"), QStringLiteral("p")}}, 1000, &error));
        QVERIFY2(buildDatabase(file, kKey, kFixture, &error), qPrintable(error));
        // Has to come before CreateWorkspace(), which needs the workgroup file and its key for the
        // login.
        DBEngine::instance().setSystemDB(system, kKey);
        m_ws = DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("u"), QStringLiteral("p"));
        QVERIFY(m_ws);
        m_db = m_ws->OpenDatabase(file, false, false, QStringLiteral(";pwd=") + kKey);
        QVERIFY2(m_db, qPrintable(m_ws->lastError()));
    }

    void cleanupTestCase()
    {
        // The workspace is closed while the platform layer still stands; the reset comes after it.
        m_ws->Close();
        resetPlatformLayer();
    }

    // Rows are "a|b" joined by ";"; "n=3" is an action query's count;
    // "ERROR:text" a query that fails with a message starting so.
    void queries_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("expected");
        const QVariantList none;
        // The expected text stands before the parameters so that rows without any can leave them
        // out.
        auto row = [&](const char *name, const QString &sql, const QString &expected, const QVariantList &p = {}) {
            QTest::newRow(name) << sql << p << expected;
        };

        // Literals and names
        row("True and False", "SELECT id FROM fact WHERE noshow = false OR noshow = True", "1;3;4");
        row("bracketed names", "SELECT [Id] FROM [Question] WHERE [Q_type] = 11", "101;102");
        // Nothing inside quotes may be translated: no joining at &, no True turned into a number,
        // no date between the # signs. A doubled quote within a text stands for one.
        row("literals kept as written",
            "SELECT \"it's\", 'a & b', 'True', \"say \"\"hi\"\"\", 'Mod #1/1/2000#'",
            "it's|a & b|True|say \"hi\"|Mod #1/1/2000#");
        row("& joins texts", "SELECT Question & '-' & Id FROM Question WHERE Id = 101", "Q one-101");
        // The month comes first: 2/1 is 1 February, which gives sessions 2 and 1. Read as 2
        // January it would let in session -1 of 15 January too.
        row("date literal", "SELECT id FROM Session WHERE Date >= #2/1/2024# ORDER BY Date", "2;1");
        // Two-digit 23 becomes 2023, and 10:30 PM becomes 22:30. A time without a date falls on
        // 1899-12-30, Jet's day zero.
        row("date literal with time", "SELECT #2024-03-01 13:45#, #12/25/23 10:30 PM#, #7:05:09 AM#",
            "2024-03-01 13:45:00|2023-12-25 22:30:00|1899-12-30 07:05:09");
        row("bad date literal", "SELECT #13/45/2024#", "ERROR:Syntax error in date");
        row("unclosed text", "SELECT 'abc", "ERROR:Syntax error in string");
        row("parameters", "SELECT Id FROM Question WHERE Question = ? AND testno > ?", "101",
            {QStringLiteral("q ONE"), 0});

        // Operators and clauses
        row("Mod", "SELECT 7 Mod 3, -7 MOD 3", "1|-1");
        row("TOP", "SELECT TOP 2 Id FROM Question ORDER BY Id DESC;", "104;103");
        // The inner TOP has to limit the subquery alone. Its best qresult is 1, for question 101.
        row("TOP in a subquery",
            "SELECT Id FROM Question WHERE Id IN (SELECT TOP 1 ques_id FROM Session_ques ORDER BY qresult DESC)", "101");
        row("TOP PERCENT", "SELECT TOP 10 PERCENT Id FROM Question", "ERROR:TOP n PERCENT");
        row("DISTINCTROW", "SELECT DISTINCTROW Id FROM Chapter", "1;2");
        // Rows 1 and 4 hold Null. Row 3 holds an empty text, which is not Null, and so turns up in
        // the next row's result instead.
        row("<> and Is Null", "SELECT id FROM Session_ques WHERE ansdetail Is Null and ques_id <> 104", "1;4");
        row("Is Not Null", "SELECT id FROM Session_ques WHERE ansdetail Is Not Null", "2;3");
        row("IN list closed by 0", "SELECT Id FROM Question WHERE Id IN (103,101,0)", "101;103");
        // No question has Id 0, so a list closed by 0 is valid SQL even when nothing else is in
        // it, and then it finds nothing.
        row("IN list of only 0", "SELECT Id FROM Question WHERE Id IN (0)", "");
        row("= ignores case", "SELECT count(*) FROM tags WHERE tags = 'ROUTING'", "2");
        row("GROUP BY ignores case", "SELECT count(*) FROM tags GROUP BY tags ORDER BY count(*)", "1;2");
        row("DISTINCT ignores case", "SELECT count(*) FROM (SELECT DISTINCT tags FROM tags)", "2");
        row("ORDER BY ignores case", "SELECT Name FROM Chapter ORDER BY Name", "Advanced;Basics");

        // Like
        row("Like *", "SELECT fact FROM fact WHERE fact Like 'n*'", "Note A");
        row("Like ?", "SELECT fact FROM fact WHERE fact Like '?ip *'", "Tip B");
        // # stands for one digit while % is an ordinary character here: "see 100%" ends in a digit
        // and a percent sign.
        row("Like #", "SELECT fact FROM fact WHERE explanation Like '*#%'", "Tip B");
        row("Like [*] is a star", "SELECT fact FROM fact WHERE explanation Like '*[*]*'", "Note A");
        row("Like [!..]", "SELECT fact FROM fact WHERE fact Like '[!NT]*'", "How C;Bad D");
        // Ranges ignore case as well: "How C" and "Bad D" start with capitals, yet match a-h.
        row("Like [a-h]", "SELECT fact FROM fact WHERE fact Like '[a-h]*'", "How C;Bad D");
        row("Not Like", "SELECT fact FROM fact WHERE fact Not Like '*o*'", "Tip B;Bad D");
        // The pattern is known only when the query runs, so the wildcards of a parameter need the
        // same treatment as those of a literal.
        row("Like with a parameter", "SELECT fact FROM fact WHERE fact Like ?", "Note A", {QStringLiteral("*TE*")});

        // Functions
        row("IIf", "SELECT IIf(testno > 0, 'pre', IIf(testno = -2, 'final', 'other')) FROM Question",
            "pre;other;final;pre");
        // 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour. A text is converted as a
        // number, with spaces around it ignored, so '1.5' gives 2.
        row("CInt rounds halves to even", "SELECT CInt(2.5), CInt(3.5), CInt(-2.5), CInt(' 7 '), CInt('1.5')",
            "2|4|-2|7|2");
        row("CInt of a text that is no number", "SELECT CInt(Question) FROM Question", "ERROR:Data type mismatch");
        row("CInt overflow", "SELECT CInt(32768)", "ERROR:Overflow");
        row("CInt of Null", "SELECT CInt(NULL)", "NULL");
        row("CInt of a huge number", "SELECT CInt('1e300')", "ERROR:Overflow");
        row("CInt of an infinite number", "SELECT CInt(9e999)", "ERROR:Overflow");
        // Many number parsers accept "inf" and "nan"; here they have to count as texts that are no
        // number, not as an overflow.
        row("CInt of the text inf", "SELECT CInt('inf')", "ERROR:Data type mismatch");
        row("CInt of the text nan", "SELECT CInt('nan')", "ERROR:Data type mismatch");
        // The range is checked after rounding: -32768.5 goes to the even -32768, which still fits,
        // while 32767.5 in the next row goes to 32768 and overflows.
        row("CInt rounds into range", "SELECT CInt(-32768.5), CInt(32767.4)", "-32768|32767");
        row("CInt rounds out of range", "SELECT CInt(32767.5)", "ERROR:Overflow");
        row("CLng at its limits", "SELECT CLng('2147483647'), CLng(' -2147483648 ')", "2147483647|-2147483648");
        row("CLng rounds out of range", "SELECT CLng(2147483647.5)", "ERROR:Overflow");
        row("a count too large", "SELECT Left('abc', 1e300)", "ERROR:Overflow");
        row("DateAdd of too many intervals", "SELECT DateAdd('s', 1e300, #1/1/2024#)",
            "ERROR:Invalid procedure call");
        // Val() skips spaces and stops at the first character that is not part of a number: ' 1 2
        // ' gives 12, '12abc' gives 12, and 'x' gives 0 instead of an error.
        row("conversions", "SELECT CLng('70000'), CStr(12), CStr(1.5), CDbl('2.25'), Val('12abc'), Val(' 1 2 '), Val('x')",
            "70000|12|1.5|2.25|12|12|0");
        // Only Null is replaced. The third row's empty text stays, hence the two semicolons in a
        // row.
        row("Nz", "SELECT Nz(ansdetail, '(none)') FROM Session_ques", "(none);<SMANS/>;;(none)");
        row("text functions",
            "SELECT Len(Question), Left(Question, 1), Right(Question, 3), Mid(Question, 3), Mid(Question, 3, 2), "
            "UCase(Question), LCase(Question), Trim('  a b  ') FROM Question WHERE Id = 101",
            "5|Q|one|one|on|Q ONE|q one|a b");
        row("Len of Null", "SELECT Len(ansdetail) FROM Session_ques WHERE id = 1", "NULL");
        // A position counts from the start of the text even when the search starts later: from 3
        // on, 'B' is found at 5. The last argument 0 asks for a binary comparison, where 'b' is
        // not 'B'.
        row("InStr ignores case unless binary",
            "SELECT InStr('Q one', 'ONE'), InStr(3, 'abcabc', 'B'), InStr('abc', 'z'), InStr(1, 'aBc', 'b', 0)",
            "3|5|0|0");
        // Format() rounds halves away from zero, so 2.5 becomes 3, whereas CInt() and Round() give
        // 2.
        row("Format", "SELECT Format(1234.5, '#,##0.00'), Format(2.5, '##0'), Format(0.735, '##0.00%'), "
                      "Format(#3/4/2024#, 'yyyy-mm-dd'), Format(7, '000')",
            "1,234.50|3|73.50%|2024-03-04|007");
        row("Now and Date", "SELECT Len(Now()), Date() <= Now(), Right(Date(), 8)", "19|1|00:00:00");
        // 'm' counts month boundaries, so one day from 31 January to 1 February is 1. Adding a
        // month to 31 January stops at the last day of February, the 29th in 2024. Date without
        // parentheses is the table's column here, not today's date.
        row("DateDiff and DateAdd",
            "SELECT DateDiff('d', #1/1/2024#, #1/31/2024#), DateDiff('m', #1/31/2024#, #2/1/2024#), "
            "DateAdd('m', 1, #1/31/2024#), Year(Date), Hour(#12/25/2023 10:30 PM#) FROM Session WHERE id = 1",
            "30|1|2024-02-29 00:00:00|2024|22");
        row("functions named like SQL words", "SELECT IsNull(ansdetail), Asc('A'), Chr(66), Left('ab', 1) FROM Session_ques "
                                              "WHERE id = 1",
            "-1|65|B|a");
        // Int() goes down to -3 and Fix() cuts towards zero to -2.
        row("Round halves to even", "SELECT Round(2.5), Round(0.125, 2), Int(-2.5), Fix(-2.5)", "2|0.12|-3|-2");

        // Queries as the program writes them
        row("nested joins",
            "SELECT Question.Id FROM Chapter INNER JOIN (Objectives INNER JOIN Question ON Objectives.Id = Question.Q_type) "
            "ON Chapter.Id = Objectives.Chap_id WHERE ((question.Difficulty_level in (10,11)) and (Chapter.Id =1));",
            "102");
        row("joins nested on the left",
            "SELECT Chapter.Name FROM ((Chapter INNER JOIN Objectives ON Chapter.Id = Objectives.Chap_id) INNER JOIN "
            "Question ON Objectives.Id = Question.Q_type) where question.id = 104; ",
            "Advanced");
        row("comma join", "SELECT casestudy.casetitle, casestudy.id FROM question, casestudy WHERE "
                          "question.caseid = casestudy.id and question.id = 103",
            "Case Five|5");
        // Fact 4 has type 27 but no row in objective_fact, so the join leaves only fact 2.
        row("comma join with aliases", "SELECT f.id,f.fact FROM objective_fact as o, fact as f where o.fact_id =f.id "
                                       "and f.fact_type in ('9','27') ;",
            "2|Tip B");
        // Fact 3 falls out through its noshow of -1, and fact 2 stays in only through the test for
        // Null.
        row("cint over a join", "SELECT fact.id FROM fact INNER JOIN  objective_fact on fact.id = objective_fact.fact_id  "
                                "Where (noshow = false or noshow is null) and cint(fact.fact_type) in  (1,9)",
            "1;2");
        // The half point of question 103 counts in the total but not as correct, hence 3 and 1.
        row("Sum of IIf", "SELECT  count(qresult) as totq, Sum(IIf(qresult=1,1,0)) AS totcorrect "
                          "FROM Session_ques WHERE Session_ques.Session_id =1 ",
            "3|1");
        // Question 103 also has less than 1 point but holds an answer, so only 104 with its empty
        // text is left.
        row("wrong answers", "SELECT ques_id as id FROM Session_ques WHERE (qresult < 1 and session_Id =1 and "
                             "(ansdetail = '' or ansdetail is null));",
            "104");
        row("len in a filter", "SELECT Id FROM question where q_type = 11 and difficulty_level = 0 and caseid<=0 "
                               "and len(dragndrop) <10;",
            "101");
        row("group by a column", "SELECT testno FROM Question where testno > 0 group by testno;", "1;2");
        row("constant column", "select id, -1 as wrong from question where difficulty_level  < 10 and id not in ( 101,0 )",
            "103|-1");

        // Action queries (rolled back after each)
        row("update", "update Session set total_ques = 2 where id =1", "n=1");
        row("DELETE * with Like", "DELETE * FROM tags WHERE tags Like 'R*'", "n=2");
        // All three tags are there to delete only because the row before was rolled back.
        row("DELETE table.*", "DELETE tags.* FROM tags", "n=3");
        // Double quotes mark a text here, not the name of a column.
        row("insert with a double-quoted text", "INSERT INTO tags (tags) VALUES (\"new\")", "n=1");
    }

    void queries()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, expected);
        QString actual;
        if (expected.startsWith(QLatin1String("n="))) {
            QVERIFY(m_ws->BeginTrans());
            // A negative count means failure; 0 is a valid result for a statement that touched
            // nothing.
            const long long n = m_db->Execute(sql, params);
            // Undone before the result is compared, since a failed comparison leaves the function
            // and would otherwise keep the transaction open for the rows after it.
            QVERIFY(m_ws->Rollback());
            actual = n < 0 ? QStringLiteral("ERROR:") + m_db->lastError() : QStringLiteral("n=%1").arg(n);
        } else if (RecordsetPtr rs = m_db->OpenRecordset(sql, dbOpenDynaset, params)) {
            QStringList rows;
            for (; !rs->EOF(); rs->MoveNext()) {
                QStringList cells;
                for (int i = 0; i < rs->fieldCount(); ++i)
                    cells << cellText(rs->Fields(i));
                rows << cells.join(u'|');
            }
            actual = rows.join(u';');
        } else {
            // A null recordset is the only failure seen here. Errors that depend on the data, such
            // as CInt() of a text, therefore have to show when the query is opened, not while its
            // rows are read.
            actual = QStringLiteral("ERROR:") + m_db->lastError();
        }
        // Only the start of an error message is compared. Any other mismatch, an error where rows
        // were expected included, falls through to QCOMPARE, which prints both texts.
        if (expected.startsWith(QLatin1String("ERROR:")) && actual.startsWith(expected))
            return;
        QCOMPARE(actual, expected);
    }
};

// Runs without an application object, so nothing in these tests may need an event loop.
QTEST_APPLESS_MAIN(TestJetSql)
#include "tst_jetsql.moc"
