/*
 * Selects question ids by SQL, draws from them at random and hands the list to createtestnew on
 * the shared session. Lists carry their closing 0 between the steps, so it is stripped before
 * groups are merged and put back before the next draw. createTest takes its type from the current
 * session, which must be set before the call, while the final test and the quiz pass fixed types.
 */
#include "sessions/testbuilders.h"

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/random.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "sessions/clssession.h"

#include <QSet>
#include <QStringList>

#include <cmath>
#include <algorithm>
#include <limits>

namespace {

// The SQL form of an id list: each id followed by a comma, closed by 0.
// Only whole numbers go in, so the text cannot change the query.
QString idListSql(const QList<qint32> &groups)
{
    QString text;
    for (qint32 id : groups) {
        // Zeros inside the list are skipped, so 7, 9, 0 gives "7,9,0" and an empty list gives "0".
        if (id != 0)
            text += QString::number(id) + u',';
    }
    return text + u'0';
}

// The ids of a list without its closing 0.
QList<qint32> idsOf(const QList<qint32> &list)
{
    return list.isEmpty() ? QList<qint32>() : list.first(list.size() - 1);
}

// Text that is not a whole number in the 16-bit range becomes 0.
qint16 whole16(const QString &text)
{
    return platform::wholeNumber<qint16>(text).value_or(0);
}

// Out-of-range values stop at the limit instead of wrapping: 40000 becomes 32767.
qint16 to16(qint32 v)
{
    return qint16(std::clamp<qint32>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace

qint32 createFinalTest()
{
    clsSession &session = gclsSession();
    clsPaper &paper = gclsPaper();

    // The final-test items.
    QList<qint32> items;
    const qint32 n = session.getQuestionsIdArray(
        items, QStringLiteral("select ID from question where testno = -2 and (question.Difficulty_level not in (10,11)) "),
        0);
    const QList<qint32> itemIds = idsOf(items);

    // Questions failed in predefined tests of this package, final-test items left out.
    QList<qint32> failed{0};
    qint32 k = 0;
    dao::RecordsetPtr rst;
    // Grouping by question gives each failed question one row, however many sessions it was failed
    // in.
    const int m = gclsUserDB().getData(
        QStringLiteral("SELECT Session_ques.ques_id AS id, Count(Session_ques.ques_id) AS wrong"
                       " FROM Session INNER JOIN Session_ques ON Session.Id = Session_ques.Session_id"
                       " WHERE Session.test_type > 0 AND Session.paper_id = ? AND Session_ques.qresult < 1"
                       " AND Session_ques.ques_id NOT IN (%1) GROUP BY Session_ques.ques_id")
            .arg(idListSql(itemIds)),
        rst, {paper.paperID});
    if (m > 0) {
        failed = QList<qint32>();
        for (rst->MoveFirst(); !rst->EOF(); rst->MoveNext()) {
            // Read as 64 bits and range-checked before narrowing, so an id too large for 32 bits
            // is dropped and not turned into another id.
            const qint64 id = platform::wholeNumber<qint64>(rst->Fields(QStringLiteral("id"))).value_or(0);
            if (id > 0 && id <= std::numeric_limits<qint32>::max())
                failed << qint32(id);
        }
        failed << 0;
        // Failures top the final-test items up to 50: with 30 items, 20 are asked for. With 50
        // items or more, all failures are asked for, the size less the closing 0.
        const qint32 share = 50 - n > 0 ? 50 - n : qint32(failed.size()) - 1;
        k = pickRandomIds(failed, share, false);
    }
    const QList<qint32> failedIds = idsOf(failed);

    // Fill-up from the other ordinary questions; none of the groups repeats another.
    QList<qint32> fill;
    // Asks for what is missing to 30 above the test's size. For a size of 60 with 20 failures and
    // 30 items, that is 90 - 50 = 40.
    session.getQuestionsIdArray(fill,
                                QStringLiteral("select id, -1 as wrong from question where difficulty_level  < 10 and"
                                               " id not in ( %1 ) and id not in ( %2 )")
                                    .arg(idListSql(itemIds), idListSql(failedIds)),
                                (paper.totalFinalTest + 30) - (k + n));

    QList<qint32> pool;
    QSet<qint32> seen;
    // The set guards against an id that occurs twice, within a group or across groups.
    for (const QList<qint32> &group : {failedIds, itemIds, idsOf(fill)}) {
        for (qint32 id : group) {
            if (id > 0 && !seen.contains(id)) {
                seen.insert(id);
                pool << id;
            }
        }
    }
    pool << 0;
    // Draws 20 more than the test's size but at least 40, so a size of 60 asks for 80 and a size
    // of 10 for 40.
    pickRandomIds(pool, qMax<qint32>(paper.totalFinalTest + 20, 40), false);

    return session.createtestnew(0, paper.paperID, paper.totalTime, paper.passScore, pool, -2, nullptr, 0, 0, 0, 0,
                                 0);
}

qint32 createTest(qint16 count, const QString &passingScore, const QString &totalTime)
{
    clsSession &session = gclsSession();
    const qint16 type = session.sessionTestType;
    QString sql;
    QVariantList params;
    if (type >= 1 && type <= 14) {
        sql = QStringLiteral("SELECT Question.Id FROM QUESTION WHERE Question.testno = ? and"
                             " (question.Difficulty_level not in (10)) ;");
        params << type;
    } else {
        // The adaptive test takes every question with a demo value; the
        // diagnostic test its subset (1, or 3 and above).
        const bool adaptive = type >= -3 && type <= -1;
        sql = QStringLiteral("SELECT Question.Id FROM  Question  WHERE ((question.Difficulty_level not in (10)) and"
                             "  (Question.demo = ? or Question.demo>= ? ) );");
        // Bound as 0 and 0 the condition means demo >= 0; bound as 1 and 3 it leaves out 0 and 2.
        // A Null demo value matches neither form.
        params << (adaptive ? 0 : 1) << (adaptive ? 0 : 3);
    }
    QList<qint32> ids;
    session.getQuestionsIdArray(ids, sql, count, QStringLiteral("ID"), params);
    const clsOptions &options = gclsOptions();
    // The preferences are passed as -1 for on and 0 for off, whatever nonzero value they hold.
    return session.createtestnew(0, gclsPaper().paperID, whole16(totalTime), whole16(passingScore), ids, type,
                                 nullptr, options.learnnow != 0 ? -1 : 0, options.None != 0 ? -1 : 0, 0, 0, 0);
}

qint32 createQuiz(qint16 totalTime, const QList<qint32> &ids, qint32 eachQTime, qint32 waittime, qint32 showans)
{
    // The ids go on in the order given, with no draw or check here. 600 is the passing score, and
    // both time limits are clamped to 16 bits.
    return gclsSession().createtestnew(0, gclsPaper().paperID, totalTime, 600, ids, -3, nullptr, 0,
                                       gclsOptions().None != 0 ? -1 : 0, to16(eachQTime), to16(waittime),
                                       showans != 0 ? -1 : 0);
}
