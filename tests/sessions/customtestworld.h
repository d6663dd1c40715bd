#pragma once
// A package and a user database for the custom test (the Create a Test
// dialog's lists, the pool and the draw), built once per test program from
// SQL text; the user's sessions and annotations are written afresh before
// every test.
//
// Package TP100 (paper 7):
// - eleven chapters, one objective each (objective 100 + chapter), listed in
//   table order with names out of alphabetical order;
// - chapter 1: test questions 1001..1005, and 1006 (quiz only), 1007 (level
//   12) and 1008 (final test) that no list counts; chapter 2: 2001..2003 and
//   2004 (level 11, which tests take); chapter 3: the long ids 123456789 and
//   2000000001; the other chapters have none;
// - case studies 5 "The Office" (1001, 1002, and the quiz question 1006),
//   6 (type 95, never listed) and 7 with no type (2001);
// - study notes: 12 under objectives 101 and 102 (questions 1001, 1002),
//   40 under 102 after 12 (2001, and 1007, which tests do not take), 50 under
//   101 with no question.
// User database, sessions of paper 7 unless told:
// - 1 Test A, 5 Mar 2024 10:00, 7 marks of 10: questions 1001 (right), 1002
//   (wrong), 1003 (half right), 1004 (right), 1005 (wrong, an interactive
//   answer stored);
// - 2 Custom, 1 Dec 2023 09:30, 2 of 2: 1001, 2001, both right;
// - 3 Test A, 20 Nov 2024 16:45, 1 of 3: 1002, 1003 (wrong), 2002 (right);
// - 6 chapter 2's test (-12), 2 Jan 2024, 29 of 50: 2001, 2002;
// - never listed: 4 (no questions), -1 (the scratch session), 5 (paper 8);
// - annotations: 1001 rated 3, bookmarked, tagged "tricky, nets"; 2001
//   rated 5.

#include "content/clspaper.h"
#include "content/contentwiring.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/random.h"
#include "sessions/clssession.h"
#include "sessions/layerreset.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"

#include <QList>
#include <QStringList>

namespace customtest {

constexpr qint32 kPaper = 7;
constexpr qint32 kLongId = 123456789;
constexpr qint32 kLongerId = 2000000001;

inline const QStringList &chapterNames()
{
    static const QStringList names = {"Networking", "<b>Security</b>", "Large ids", "Storage",   "Routing", "Backup",
                                      "Cloud",      "Databases",       "Email",     "Firewalls", "Auditing"};
    return names;
}

inline QStringList packageRows()
{
    QStringList rows = {
        "INSERT INTO Paper (id, paper_code, Name, Total_time, pass_score) VALUES (7, 'TP100', 'Test Pack', 90, 700)",
        "INSERT INTO casestudy (id, casetitle, content, casetype) VALUES (5, 'The Office', 'A small office.', 0),"
        " (6, 'Hidden', 'Not for tests.', 95), (7, 'No Type', 'Old case.', NULL)",
        "INSERT INTO fact (id, fact, fact_type) VALUES (12, 'Cabling <i>rules</i>', '1'), (40, 'Keys', '1'),"
        " (50, 'Unlinked', '1')",
        "INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (12, 101, 1), (50, 101, 2), (12, 102, 1),"
        " (40, 102, 2)",
        "INSERT INTO question_fact (ques_id, fact_id) VALUES (1001, 12), (1002, 12), (2001, 40), (1007, 40)",
    };
    for (int c = 1; c <= chapterNames().size(); ++c) {
        rows << QStringLiteral("INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (%1, '%2', %1, 7)")
                    .arg(c)
                    .arg(chapterNames().at(c - 1));
        rows << QStringLiteral("INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (%1, 'Objective %2', 1, %2)")
                    .arg(100 + c)
                    .arg(c);
    }
    auto question = [&rows](qint32 id, int chapter, int testno, int level, int caseId = 0) {
        rows << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, caseid, Question)"
                               " VALUES (%1, %2, %3, %4, %5, 'Question %1?')")
                    .arg(id)
                    .arg(100 + chapter)
                    .arg(testno)
                    .arg(level)
                    .arg(caseId);
    };
    question(1001, 1, 1, 1, 5);
    question(1002, 1, 1, 1, 5);
    question(1003, 1, 1, 1);
    question(1004, 1, 2, 1);
    question(1005, 1, 0, 1);
    question(1006, 1, 1, 10, 5);
    question(1007, 1, 1, 12);
    question(1008, 1, -2, 1);
    question(2001, 2, 1, 1, 7);
    question(2002, 2, 1, 1);
    question(2003, 2, 1, 1);
    question(2004, 2, 1, 11);
    question(kLongId, 3, 1, 1);
    question(kLongerId, 3, 1, 1);
    return rows;
}

// The user's sessions and annotations.
inline QStringList userRows()
{
    return {
        "INSERT INTO Session (id, paper_id, test_type, marks, Total_time, Passing_score, Date, total_ques) VALUES"
        " (1, 7, 1, 7, 60, 700, '2024-03-05 10:00:00', 10),"
        " (2, 7, 0, 2, 30, 700, '2023-12-01 09:30:00', 2),"
        " (3, 7, 1, 1, 60, 700, '2024-11-20 16:45:00', 3),"
        " (4, 7, 1, 0, 60, 700, '2024-01-01 08:00:00', 0),"
        " (-1, 7, 0, 0, 0, 0, '2024-01-01 08:00:00', 4),"
        " (5, 8, 1, 3, 60, 700, '2024-02-02 08:00:00', 4),"
        " (6, 7, -12, 29, 60, 700, '2024-01-02 00:00:00', 50)",
        "INSERT INTO Session_ques (session_id, ques_id, qresult, ansdetail) VALUES"
        " (1, 1001, 1, NULL), (1, 1002, 0, NULL), (1, 1003, 0.5, ''), (1, 1004, 1, NULL), (1, 1005, 0, '<ans/>'),"
        " (2, 1001, 1, NULL), (2, 2001, 1, NULL),"
        " (3, 1002, 0, NULL), (3, 1003, 0, NULL), (3, 2002, 1, NULL),"
        " (6, 2001, 1, NULL), (6, 2002, 0, NULL),"
        " (-1, 1001, 0, NULL), (5, 1001, 0, NULL)",
        "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES"
        " ('1001', 'qus', 3, -1, 'tricky, nets'), ('2001', 'qus', 5, 0, '')",
    };
}

// The package, the user database and a recording message box.
class World : public fixture::DatabaseWorld {
public:
    bool built = false;

    // Every layer fresh (resetLayer: the reset of the layer under test), the
    // databases kept (opening one costs a key derivation), the user's rows as
    // listed above.
    bool setUp(void (*resetLayer)() = resetSessionsLayer)
    {
        if (!dir.isValid())
            return false;
        fixture::useRegistryIn(dir.path(), true);
        const clsDB content = gclsContentDB();
        const clsDB userData = gclsUserDB();
        resetLayer();
        gclsContentDB() = content;
        gclsUserDB() = userData;
        wireContentSeams();
        if (!useWorkgroup())
            return false;
        messages.clear();
        startRecording();
        if (!built) {
            fixture::closeDatabases();
            if (!fixture::openFromSchema(gclsContentDB(), path("TP100.ovp"), QStringLiteral("package.sql"),
                                         packageRows())
                || !openUserDatabase({}))
                return false;
            built = true;
        }
        // A test may have made writes fail.
        if (!exec(QStringLiteral("DROP TRIGGER IF EXISTS session_fails")))
            return false;
        for (const char *table : {"Session_Answer", "Session_ques", "Session", "userfeedback"}) {
            if (!exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))))
                return false;
        }
        for (const QString &row : userRows()) {
            if (!exec(row))
                return false;
        }
        clsPaper &paper = gclsPaper();
        paper.paperID = kPaper;
        paper.Drillpack_Code = QStringLiteral("TP100");
        paper.totalTime = 90;
        paper.passScore = 700;
        paper.havecasestudy = true;
        paper.haveStudynote = true;
        paper.brand = QStringLiteral("Quizmill");
        paper.caption = QStringLiteral("TP100 Test Pack");
        return true;
    }

    void tearDown() { stopRecording(); }

    void finish()
    {
        resetGclsSession();
        fixture::closeDatabases();
        resetSessionsLayer();
        platform::registry::resetLocations();
    }

    static dao::DatabasePtr user() { return gclsUserDB().dbsVastrum; }

    static bool exec(const QString &sql, const QVariantList &params = {})
    {
        return user() && user()->Execute(sql, params) >= 0;
    }

    static int count(const QString &sql, const QVariantList &params = {})
    {
        const dao::RecordsetPtr rst = user()->OpenRecordset(sql, dao::dbOpenSnapshot, params);
        return rst && rst->RecordCount() > 0 ? rst->Fields(0).toInt() : 0;
    }

    static QList<qint32> column(const QString &sql, const QVariantList &params = {})
    {
        QList<qint32> out;
        const dao::RecordsetPtr rst = user()->OpenRecordset(sql, dao::dbOpenSnapshot, params);
        for (; rst && !rst->EOF(); rst->MoveNext())
            out << rst->Fields(0).toInt();
        return out;
    }

    // Everything the user database holds of sessions, to show nothing was written.
    static QString sessionTables()
    {
        QString all;
        for (const char *sql : {"SELECT id, test_type, total_ques, marks FROM Session ORDER BY id",
                                "SELECT session_id, ques_id FROM Session_ques ORDER BY id"}) {
            const dao::RecordsetPtr rst = user()->OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot);
            for (; rst && !rst->EOF(); rst->MoveNext()) {
                for (int i = 0; i < rst->fieldCount(); ++i)
                    all += rst->Fields(i).toString() + u'|';
                all += u'\n';
            }
        }
        return all;
    }
};

// The ids of a list without its closing 0 (and without the 0 in slot 0 of a
// category list), sorted.
inline QList<qint32> sortedIds(const QList<qint32> &list)
{
    QList<qint32> ids;
    for (qint32 id : list) {
        if (id > 0)
            ids << id;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace customtest
