// Session statistics, question lists and readiness tables of the open package.

#include "content/clspaper.h"

#include "core/clsdb.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

#include <QLocale>
#include <QSet>
#include <cmath>

namespace {

// Scores in the locale's number format, as the reports read them back.
QString formatScore(double score)
{
    // Group separators are left out and only the digits needed are written: 3 gives "3" and 1234.5
    // gives "1234.5", or "1234,5" in a locale with a decimal comma.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(score, 'f', QLocale::FloatingPointShortest);
}

// Every cell starts as an empty string, so a row can be filled by index straight away. A lastRow
// of 3 gives rows 0 to 3, and zero or less still gives row 0.
ReadinessTable newTable(int lastRow)
{
    return ReadinessTable(qMax(lastRow, 0) + 1, QStringList(8));
}

} // namespace

// ---------------------------------------------------------------- statistics

void clsPaper::loadStatistics()
{
    // Cleared before the query, so that a query that fails or finds nothing leaves zeros and not
    // the counts of an earlier load.
    for (auto &kinds : testStatistics)
        kinds.fill(0);

    dao::RecordsetPtr rst;
    // The order matters: within a test type the last row read decides the latest result, and id
    // settles sessions of the same date.
    const qint32 n = gclsUserDB().getData(
        QStringLiteral("SELECT * FROM  Session  WHERE session.paper_id = ?  order by test_type,date,id"), rst,
        {paperID});
    if (n <= 0 || !rst)
        return;
    rst->MoveFirst();
    for (qint32 i = 0; i < n; ++i, rst->MoveNext()) {
        const std::optional<qint32> type = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("test_type")));
        // A missing question total counts as 0 and the session is skipped, which also keeps the
        // division below away from zero.
        const double total = fieldNumber(rst->Fields(QStringLiteral("total_ques"))).value_or(0);
        if (!type || total <= 0)
            continue;
        const qint32 t = *type;
        if (t < kMinTestType || t > kMaxTestType)
            continue;
        // The type is shifted to start at slot 0: type -40 uses slot 0, type 0 slot 40 and type 15
        // slot 55.
        auto &kinds = testStatistics[size_t(t - kMinTestType)];
        const std::optional<double> marks = fieldNumber(rst->Fields(QStringLiteral("marks")));
        // Marks are scaled so that full marks give 1000 before they meet the passing score. 40
        // marks of 50 give 800: a passing score of 800 is met, one of 801 is not.
        const std::optional<double> passing = fieldNumber(rst->Fields(QStringLiteral("Passing_score")));
        // Only a passing score known to be above the score fails a session:
        // a Null marks or passing score makes no comparison, and it passes.
        const bool failed = marks && passing && *passing > *marks * 1000.0 / total;
        // Slot 0 counts failed sessions and slot 1 passed ones. Slot 2 is overwritten by each
        // session, so it ends as 1 or 0 for the last one in date order.
        if (failed) {
            ++kinds[0];
            kinds[2] = 0;
        } else {
            ++kinds[1];
            kinds[2] = 1;
        }
    }
}

std::optional<QString> clsPaper::getStatistics(qint16 testType, qint16 rtype) const
{
    // The range check must come before the index is built, since a negative difference turned into
    // size_t would point far outside the array.
    if (testType < kMinTestType || testType > kMaxTestType || rtype < 0 || rtype > 3)
        return std::nullopt;
    const auto &kinds = testStatistics[size_t(testType - kMinTestType)];
    int value = 0;
    switch (rtype) {
    case 0: value = kinds[0]; break;
    case 1: value = kinds[1]; break;
    case 2: value = kinds[0] + kinds[1]; break;
    default: value = kinds[2]; break;
    }
    // A zero comes back as an empty string inside a filled optional, unlike the nullopt for a bad
    // argument. For rtype 3 this means that a failed latest session and no session at all look the
    // same.
    return value == 0 ? QString() : QString::number(value);
}

qint16 clsPaper::gettestq(qint16 i) const
{
    return (i >= 0 && i <= kMaxCountedTest) ? testQuestionCounts[size_t(i)] : qint16(0);
}

// ---------------------------------------------------------------- question lists

qint32 clsPaper::getQuestionsInChapter(qint32 chid, dao::RecordsetPtr &rst)
{
    // A question has no chapter of its own here: its Q_type names an objective, and the objective
    // names the chapter. The result of getData is handed on unchecked.
    return gclsContentDB().getData(
        QStringLiteral("SELECT Question.Id FROM Chapter INNER JOIN (Objectives INNER JOIN Question ON "
                       "Objectives.Id = Question.Q_type) ON Chapter.Id = Objectives.Chap_id"
                       " WHERE ((question.Difficulty_level in (10,11)) and (Chapter.Id = ?));"),
        rst, {chid});
}

qint16 clsPaper::getQuestionForFact(const QString &factIds, QList<qint32> &ques)
{
    // Every id is bound; a list with a part that is not a whole number is a
    // query that fails.
    QVariantList params;
    // One marker is built for each id, so "12, 7" gives "?,?" with 12 and 7 bound in that order.
    // Spaces round an id are trimmed, but an empty part, as in "3,,5", ends the call with 0.
    QStringList markers;
    const QStringList parts = factIds.split(QLatin1Char(','));
    for (const QString &part : parts) {
        bool ok = false;
        const qlonglong id = part.trimmed().toLongLong(&ok);
        if (!ok)
            return 0;
        params << id;
        markers << QStringLiteral("?");
    }
    dao::RecordsetPtr rst;
    // Only the markers go into the SQL text, never the caller's string. The join gives a row for
    // each link, so a question linked to two of the facts is listed twice.
    const qint32 n = gclsContentDB().getData(
        QStringLiteral("SELECT ques_id  FROM question_fact ,question WHERE question.id = question_fact.ques_id "
                       " and fact_id in (%1)")
            .arg(markers.join(QLatin1Char(','))),
        rst, params);
    if (n <= 0 || !rst)
        return 0;
    // The caller's list is replaced only here, after every early return. Three rows give four
    // entries, the last staying 0 as the end mark.
    ques = QList<qint32>(n + 1, 0);
    rst->MoveFirst();
    for (qint32 i = 0; i < n; ++i, rst->MoveNext())
        ques[i] = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("ques_id"))).value_or(0);
    // The count returned stops at 32767 to fit qint16, while the list itself still holds every
    // row.
    return qint16(qMin<qint32>(n, 32767));
}

qint16 clsPaper::getQuestionForFact(const QString &factIds, bool, QList<qint32> &ques)
{
    return getQuestionForFact(factIds, ques);
}

// ---------------------------------------------------------------- readiness

clsPaper::NetResults clsPaper::readNetResults()
{
    // One pass over every answer of the package, grouped by question: each
    // row of the tables then takes its questions' figures from it.
    dao::RecordsetPtr results;
    const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
    // A question answered right twice and wrong once sums to 1 + 1 - 1 = 1. The fields are read by
    // position below, so the id must stay first and the sum second.
    if (db)
        results = db->OpenRecordset(QStringLiteral("SELECT ques_id as qid, Sum(IIf(qresult=1,1,-1)) as result "
                                                   " FROM  Session INNER JOIN Session_ques ON Session.Id ="
                                                   " Session_ques.Session_id  WHERE Paper_id = ?"
                                                   " group by Session_ques.ques_id"),
                                    dao::dbOpenSnapshot, {paperID});
    if (!results)
        return std::nullopt;
    QList<NetResult> nets;
    // RecordCount only sizes the reservation. The loop runs to EOF and does not depend on it.
    nets.reserve(qsizetype(results->RecordCount()));
    for (; !results->EOF(); results->MoveNext())
        nets.append({platform::wholeNumber<qint64>(results->Fields(0)).value_or(0),
                     fieldNumber(results->Fields(1)).value_or(0)});
    return nets;
}

clsPaper::TestQuestions clsPaper::readTestQuestions()
{
    // One scan gives every test row its questions, in the order each row's
    // own query would give them (the table's).
    const dao::DatabasePtr package = gclsContentDB().dbsVastrum;
    const dao::RecordsetPtr rst =
        package ? package->OpenRecordset(QStringLiteral("SELECT Question.Id as qlist, demo, testno FROM Question"
                                                        " WHERE question.Difficulty_level not in (10,12,13,14,15)"),
                                         dao::dbOpenSnapshot)
                : nullptr;
    if (!rst)
        return std::nullopt;
    QList<TestQuestion> questions;
    questions.reserve(qsizetype(rst->RecordCount()));
    // The demo and testno values are kept as read. They are turned into numbers only when a row
    // tests them.
    for (; !rst->EOF(); rst->MoveNext())
        questions.append({platform::wholeNumber<qint64>(rst->Fields(0)).value_or(0), rst->Fields(1), rst->Fields(2)});
    return questions;
}

// Collects the ids from the first column of the query and leaves the columns to the other
// overload. When the package or the query cannot be opened, the row is still filled, as a group of
// no questions.
void clsPaper::fillGroup(const QString &sql, const QVariantList &params, const NetResults &nets, QStringList &row)
{
    // Read only: a snapshot, without the row keys an update would need.
    QList<qint64> ids;
    const dao::DatabasePtr package = gclsContentDB().dbsVastrum;
    const dao::RecordsetPtr questions = package ? package->OpenRecordset(sql, dao::dbOpenSnapshot, params) : nullptr;
    for (; questions && !questions->EOF(); questions->MoveNext())
        ids << platform::wholeNumber<qint64>(questions->Fields(0)).value_or(0);
    fillGroup(ids, nets, row);
}

void clsPaper::fillGroup(const QList<qint64> &ids, const NetResults &nets, QStringList &row)
{
    // The group's questions: columns 2 and 3.
    QString list;
    // Each id brings its own comma and a closing 0 ends the list: ids 5 and 8 give "5,8,0", and no
    // ids give "0". The count in column 3 leaves that 0 out.
    for (qint64 id : ids)
        list += QString::number(id) + QLatin1Char(',');
    row[2] = list + QLatin1Char('0');
    row[3] = QString::number(ids.size());
    // The net results cover the whole package, so each is looked up in this set. Columns 4 and 5
    // therefore follow the order of the results, not that of the ids.
    const QSet<qint64> group(ids.cbegin(), ids.cend());

    // Net result of each answered question of the group: ready at 1 or more,
    // half ready at 0, not ready below.
    QString readyList, notReadyList;
    // Questions never answered have no net result and add to neither score, so the two scores can
    // sum to less than the count in column 3.
    double readyScore = 0, notReadyScore = 0;
    if (nets) {
        for (const NetResult &r : *nets) {
            if (!group.contains(r.qid))
                continue;
            const QString qid = QString::number(r.qid) + QLatin1Char(',');
            if (r.net >= 1) {
                readyList += qid;
                readyScore += 1;
            } else if (r.net == 0) {
                // An even question goes into both lists with half a point each. Nets of 2, 0 and
                // -1 for questions 5, 8 and 9 give "5,8,0" and "8,9,0", with 1.5 on either side.
                notReadyList += qid;
                readyList += qid;
                readyScore += 0.5;
                notReadyScore += 0.5;
            } else {
                notReadyList += qid;
                notReadyScore += 1;
            }
        }
    }
    row[4] = readyList + QLatin1Char('0');
    row[5] = notReadyList + QLatin1Char('0');
    row[6] = formatScore(readyScore);
    row[7] = formatScore(notReadyScore);
}

ReadinessTable clsPaper::chapterPerformance()
{
    dao::RecordsetPtr chapters;
    // A negative result is raised to 0, so a failed query gives a table with just the empty row 0.
    const qint32 n = qMax(gclsContentDB().getData(chapterQuery(), chapters), 0);
    ReadinessTable table = newTable(n);
    if (n == 0 || !chapters)
        return table;
    // Read once before the loop and shared by all the rows, as it does not depend on the chapter.
    const NetResults nets = readNetResults();
    chapters->MoveFirst();
    for (qint32 i = 1; i <= n; ++i, chapters->MoveNext()) {
        table[i][1] = chapters->Fields(QStringLiteral("Name")).toString();
        // Test number -2, the final test, is let in beside 0 and above; other negative numbers and
        // Null are left out.
        fillGroup(QStringLiteral(
                      "SELECT Question.Id as qlist FROM Chapter INNER JOIN (Objectives INNER JOIN Question ON "
                      "Objectives.Id = Question.Q_type) ON Chapter.Id = Objectives.Chap_id"
                      " WHERE ((question.Difficulty_level not in (10,12,13,14,15)) and (testno =-2  or testno >=0) "
                      "and (Chapter.Id = ?));"),
                  {chapters->Fields(QStringLiteral("id"))}, nets, table[i]);
    }
    return table;
}

ReadinessTable clsPaper::testPerformance()
{
    const int tests = qMax<int>(totalTest, 0);
    // Row 1 is the diagnostic test and the last row is the total, with the tests and an optional
    // final test between. Three tests and a final test give n = 6: tests in rows 2 to 4, final in
    // 5, all in 6.
    const int n = tests + 2 + (haveFinalTest ? 1 : 0);
    ReadinessTable table = newTable(n);
    const NetResults nets = readNetResults();
    const TestQuestions questions = readTestQuestions();
    table[1][1] = QStringLiteral("Diagnostic Test");
    getTestQuestionPerformance(0, table, 1, nets, questions);
    for (int t = 1; t <= tests; ++t) {
        // Tests are lettered from their number: 64 + 1 is "A" and 64 + 3 is "C".
        table[t + 1][1] = QStringLiteral("Test ") + QChar(64 + t);
        getTestQuestionPerformance(qint16(t), table, t + 1, nets, questions);
    }
    if (haveFinalTest) {
        table[tests + 2][1] = QStringLiteral("Final Test ");
        getTestQuestionPerformance(-2, table, tests + 2, nets, questions);
    }
    table[n][1] = QStringLiteral("All");
    getTestQuestionPerformance(-1, table, n, nets, questions);
    return table;
}

void clsPaper::getTestQuestionPerformance(qint16 testno, ReadinessTable &table, int row, const NetResults &nets,
                                          const TestQuestions &questions)
{
    // The row's questions, as its query picks them: test number 0 the
    // diagnostic subset (demo 1 or 3), -1 all of them, any other number the
    // questions of that test.
    QList<qint64> ids;
    // A value that gives no number matches nothing.
    const auto is = [](const QVariant &value, double wanted) {
        const std::optional<double> v = platform::numberOf(value);
        return v && *v == wanted;
    };
    // Questions that could not be read count as an empty list, so the row still gets its columns.
    for (const TestQuestion &q : questions.value_or(QList<TestQuestion>())) {
        // 0 and -1 are codes for this choice and are not compared with testno. A question can
        // count in more than one row: with demo 1 and testno 2 it is in the diagnostic row, the
        // row of test 2 and the total.
        if (testno == -1 || (testno == 0 && (is(q.demo, 1) || is(q.demo, 3))) || (testno != 0 && is(q.testno, testno)))
            ids << q.id;
    }
    fillGroup(ids, nets, table[row]);
}
