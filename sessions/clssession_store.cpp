// Writing sessions: create, delete, retake, cut and extend, and the question
// id lists the builders hand to createtestnew.

#include "sessions/clssession.h"
#include "sessions/clssession_idlists.h"

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/random.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <algorithm>
#include <limits>

namespace {

// Rows per multi-row INSERT, well inside SQLite's bound-parameter limit.
constexpr int kRowsPerInsert = 250;

// The order matters: createtestnew lists the setting values in this same order, and
// createSessionRecord joins the two lists by position. A column added here needs its value added
// there.
const QStringList kSettingsColumns = {QStringLiteral("learnMode"), QStringLiteral("noneOftheAbove"),
                                      QStringLiteral("eachQTime"), QStringLiteral("waittime"),
                                      QStringLiteral("showans")};

// Values outside 16 bits stop at the nearest limit instead of wrapping: 40000 becomes 32767.
qint16 clamp16(qint64 v)
{
    return qint16(std::clamp<qint64>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

// "?, ?, ..." groups for a multi-row VALUES clause.
QString valueGroups(int rows, int columns)
{
    // Two rows of two columns give "(?, ?), (?, ?)", so the values must be bound row after row.
    QString group = QStringLiteral("(");
    for (int c = 0; c < columns; ++c)
        group += c ? QStringLiteral(", ?") : QStringLiteral("?");
    group += u')';
    QStringList groups;
    groups.reserve(rows);
    for (int r = 0; r < rows; ++r)
        groups << group;
    return groups.join(QStringLiteral(", "));
}

// 3 gives "?, ?, ?" and 0 gives an empty text, so callers pass at least one value.
QString markers(int n)
{
    QStringList m;
    m.reserve(n);
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

} // namespace

// User databases made before the retake settings were kept lack their columns.
bool ensureSessionSettingsColumns()
{
    // Remembers which database has been checked without keeping it open. When another database
    // takes its place, lock() no longer matches and the columns are checked again.
    static std::weak_ptr<dao::Database> checked;
    const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
    if (!db || !db->isOpen())
        return false;
    if (checked.lock() == db)
        return true;
    // The condition matches no row; the recordset is opened only to learn which columns the table
    // has.
    const dao::RecordsetPtr rst = db->OpenRecordset(QStringLiteral("SELECT * FROM Session WHERE 0 <> 0"),
                                                    dao::dbOpenSnapshot);
    if (!rst)
        return false;
    // A column name cannot be a bound parameter, so it is put into the text, from the fixed list
    // above. If one ALTER fails, the database is not remembered as checked, and the next call goes
    // on with the columns still missing.
    for (const QString &column : kSettingsColumns) {
        if (rst->hasField(column))
            continue;
        if (db->Execute(QStringLiteral("ALTER TABLE Session ADD COLUMN %1 INTEGER DEFAULT 0").arg(column)) < 0)
            return false;
    }
    checked = db;
    return true;
}

// ---- creating ----------------------------------------------------------------

qint32 clsSession::createtestnew(qint32 sessionIdAsked, qint32 pid, qint16 tot_time, qint16 pass_score,
                                 const QList<qint32> &quesId, qint16 testType, SessionProgress *pbar, qint16 lm,
                                 qint16 noa, qint16 eqt, qint16 wt, qint16 sans)
{
    // Writes the session row, its question rows and their option rows in one transaction, then
    // loads the new session into this object. Returns the session's id, or 0 when a step fails, in
    // which case the rows are rolled back and the loaded set is left as it was.
    clsDB &db = gclsUserDB();
    if (!db.wks || !db.dbsVastrum)
        return 0;
    const bool withSettings = ensureSessionSettingsColumns();

    // The questions in list order, each once.
    const qint32 n = quesId.isEmpty() ? 0 : qint32(quesId.size()) - 1;
    // The last entry of quesId is a spare one and is not read, and ids below 1 are skipped. {7, 9,
    // 7, 0} gives n = 3 and the questions 7 and 9.
    QList<qint32> questions;
    QSet<qint32> seen;
    for (qint32 i = 0; i < n; ++i) {
        const qint32 id = quesId.at(i);
        if (id >= 1 && !seen.contains(id)) {
            seen.insert(id);
            questions << id;
        }
    }
    // Stays empty when the columns could not be ensured, which tells createSessionRecord to leave
    // them out. Flags are stored as -1 or 0, the two times as given.
    QVariantList settings;
    if (withSettings)
        settings = {lm != 0 ? -1 : 0, noa != 0 ? -1 : 0, eqt, wt, sans != 0 ? -1 : 0};

    if (pbar) {
        pbar->setVisible(true);
        pbar->setRange(0, n);
    }

    // From here on, a failure must reach the rollback below rather than return directly, or the
    // transaction would stay open.
    if (!db.wks->BeginTrans())
        return 0;
    bool ok = true;
    // Rewriting an existing session deletes its old rows inside the same transaction, so a later
    // failure brings them back.
    if (sessionIdAsked != 0)
        ok = deleteSessionRows(sessionIdAsked);
    qint32 id = 0;
    if (ok) {
        // The total is the number of distinct questions, not the length of the list passed in.
        id = createSessionRecord(sessionIdAsked, pid, tot_time, pass_score, qint32(questions.size()), testType,
                                 settings);
        ok = id != 0;
    }
    QList<qint32> rowIds;
    if (ok)
        ok = addSessionQuestions(id, questions);
    if (ok) {
        // The option rows need the ids the database gave to the question rows, so these are read
        // back. Count and ques_id are compared one by one, because addSessionAnswers pairs rowIds
        // and questions by index; a mismatch would attach options to the wrong question.
        dao::RecordsetPtr rows = db.dbsVastrum->OpenRecordset(
            QStringLiteral("SELECT id, ques_id FROM Session_ques WHERE session_id = ? ORDER BY id"),
            dao::dbOpenSnapshot, {id});
        ok = rows && rows->RecordCount() == questions.size();
        for (qint32 i = 0; ok && i < questions.size(); ++i, rows->MoveNext()) {
            const auto rowId = platform::wholeNumber<qint32>(rows->Fields(0));
            ok = rowId && platform::wholeNumber<qint32>(rows->Fields(1)) == questions.at(i);
            if (ok)
                rowIds << *rowId;
        }
    }
    if (ok)
        ok = addSessionAnswers(rowIds, questions);
    // The bar is stepped through its full range even when a step has failed, so it does not stop
    // halfway.
    if (pbar) {
        for (qint32 i = 0; i < n; ++i)
            pbar->step();
    }
    if (ok)
        ok = db.wks->CommitTrans();
    // This also covers a commit that failed, hence the check that a transaction is still open
    // before rolling back.
    if (!ok) {
        if (db.wks->inTransaction())
            db.wks->Rollback();
        return 0;
    }

    // The rows must be committed before they are loaded. The settings are then set from the
    // arguments, after the load, so they hold even where the table has no columns for them.
    getSessionQues(id, QString());
    eachQTime = eqt;
    quesTimeLeft = eqt;
    waittime = wt;
    showans = sans != 0;
    learnMode = lm != 0;
    noneOftheAbove = noa != 0;
    testMode = true;
    return id;
}

// Inserts the Session row and returns its id, or 0 on failure. The caller holds the transaction,
// so the row disappears again if a later step fails.
qint32 clsSession::createSessionRecord(qint32 sessionIdAsked, qint32 pid, qint16 tot_time, qint16 pass_score,
                                       qint32 n, qint16 testType, const QVariantList &settings)
{
    const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
    qint32 id = sessionIdAsked;
    if (id == 0) {
        const dao::RecordsetPtr rst =
            db->OpenRecordset(QStringLiteral("SELECT Max(id) AS maxid FROM Session"), dao::dbOpenSnapshot);
        if (!rst)
            return 0;
        // Max(id) of an empty table is Null, read here as 0, so the first session gets id 1; with
        // 41 as the largest, the next is 42.
        const qint64 largest = platform::wholeNumber<qint64>(rst->Fields(0)).value_or(0);
        // One more than this would not fit the 32-bit id.
        if (largest >= std::numeric_limits<qint32>::max())
            return 0;
        // A negative largest id is raised to 0 first, so a new id is at least 1 and cannot be
        // mistaken for the 0 that means failure.
        id = qint32(qMax<qint64>(largest, 0) + 1);
    }
    QString columns = QStringLiteral("id, paper_id, marks, Total_time, Passing_score, [Date], total_ques, test_type");
    // These values follow the order of the column names above; total_ques is n and marks start at
    // 0.
    QVariantList values = {id, pid, 0, tot_time, pass_score, QDate::currentDate(), n, testType};
    if (!settings.isEmpty()) {
        columns += QStringLiteral(", ") + kSettingsColumns.join(QStringLiteral(", "));
        values += settings;
    }
    const QString sql =
        QStringLiteral("INSERT INTO Session (%1) VALUES (%2)").arg(columns, markers(int(values.size())));
    if (db->Execute(sql, values) != 1)
        return 0;
    return id;
}

// Writes the rows in list order, because createtestnew reads them back by ascending id and expects
// that same order.
bool clsSession::addSessionQuestions(qint32 sessionIdWritten, const QList<qint32> &questions)
{
    const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
    for (qint32 from = 0; from < questions.size(); from += kRowsPerInsert) {
        // 600 questions go in as 250, 250 and 100 rows, with two values bound for each row.
        const int rows = int(qMin<qint64>(kRowsPerInsert, questions.size() - from));
        QVariantList values;
        values.reserve(rows * 2);
        for (int i = 0; i < rows; ++i)
            values << sessionIdWritten << questions.at(from + i);
        const QString sql =
            QStringLiteral("INSERT INTO Session_ques (session_id, ques_id) VALUES %1").arg(valueGroups(rows, 2));
        // Fewer rows written than sent counts as a failure, and the caller rolls back the whole
        // session.
        if (db->Execute(sql, values) != rows)
            return false;
    }
    return true;
}

// rowIds and questions run in parallel: rowIds.at(i) is the Session_ques row that holds
// questions.at(i), so both must have the same length.
bool clsSession::addSessionAnswers(const QList<qint32> &rowIds, const QList<qint32> &questions)
{
    // The options of every question, each in the package's order.
    QHash<qint32, QList<qint32>> options;
    const dao::DatabasePtr package = gclsContentDB().dbsVastrum;
    // A session without questions needs no package; otherwise a missing one is a failure.
    if (!questions.isEmpty() && !package)
        return false;
    for (qint32 from = 0; from < questions.size(); from += kRowsPerInsert) {
        const int count = int(qMin<qint64>(kRowsPerInsert, questions.size() - from));
        QVariantList ids;
        for (int i = 0; i < count; ++i)
            ids << questions.at(from + i);
        const dao::RecordsetPtr rst = package->OpenRecordset(
            QStringLiteral("SELECT Id, Ques_id FROM Answer WHERE Ques_id IN (%1) ORDER BY Ques_id, Id").arg(markers(count)),
            dao::dbOpenSnapshot, ids);
        if (!rst)
            return false;
        for (; !rst->EOF(); rst->MoveNext()) {
            const auto option = platform::wholeNumber<qint32>(rst->Fields(0));
            const auto ownerId = platform::wholeNumber<qint32>(rst->Fields(1));
            // Grouping by owner makes the order of the questions in the query irrelevant; the loop
            // below looks each one up by id.
            if (option && ownerId)
                options[*ownerId] << *option;
        }
    }

    // One row per option, in a random order that stays the display order.
    const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
    QVariantList values;
    int pending = 0;
    // Inserts the pending rows and empties the buffer for the next batch. With nothing pending it
    // succeeds without a query, since VALUES needs at least one group.
    auto flush = [&]() {
        if (pending == 0)
            return true;
        const QString sql = QStringLiteral("INSERT INTO Session_Answer (Sess_Ques_id, answer_id) VALUES %1")
                                .arg(valueGroups(pending, 2));
        const bool done = db->Execute(sql, values) == pending;
        values.clear();
        pending = 0;
        return done;
    };
    for (qint32 i = 0; i < questions.size(); ++i) {
        // A question without options in the package gets no option rows, which is not an error.
        QList<qint32> shuffled = options.value(questions.at(i));
        if (shuffled.isEmpty())
            continue;
        // pickRandomIds gets the same shape of list as in getQuestionsIdArray: the ids and one
        // spare entry at the end. The loop below stops before that entry, so the 0 is not written
        // as an option.
        shuffled << 0;
        pickRandomIds(shuffled, 0, false);
        for (qint32 k = 0; k + 1 < shuffled.size(); ++k) {
            values << rowIds.at(i) << shuffled.at(k);
            // A batch may end in the middle of a question's options; each row carries its own
            // Sess_Ques_id, so nothing depends on where it is split.
            if (++pending == kRowsPerInsert && !flush())
                return false;
        }
    }
    // Writes the last batch, which is usually not full.
    return flush();
}

// ---- removing ----------------------------------------------------------------

bool clsSession::deleteSessionRows(qint32 id)
{
    // The option rows go first, because they are found through the Session_ques rows. Deleting no
    // rows still counts as success; the first failing statement stops the rest, and the caller's
    // transaction undoes what was done.
    const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
    return db
        && db->Execute(QStringLiteral("DELETE FROM Session_Answer WHERE Sess_Ques_id IN"
                                      " (SELECT id FROM Session_ques WHERE session_id = ?)"),
                       {id})
        >= 0
        && db->Execute(QStringLiteral("DELETE FROM Session_ques WHERE session_id = ?"), {id}) >= 0
        && db->Execute(QStringLiteral("DELETE FROM Session WHERE id = ?"), {id}) >= 0;
}

// Removes the session in one transaction. An id that has no rows also returns true.
bool clsSession::removetest(qint32 id)
{
    clsDB &db = gclsUserDB();
    if (!db.wks || !db.dbsVastrum || !db.wks->BeginTrans())
        return false;
    if (deleteSessionRows(id) && db.wks->CommitTrans())
        return true;
    if (db.wks->inTransaction())
        db.wks->Rollback();
    return false;
}

// ---- question id lists ---------------------------------------------------------------

qint32 clsSession::getQuestionsIdArray(QList<qint32> &ques, const QString &ls_sql, qint32 totq,
                                       const QString &columnName, const QVariantList &params)
{
    dao::RecordsetPtr rst;
    return getQuestionsIdArray(ques, ls_sql, totq, columnName, true, rst, params);
}

// Fills ques from a package query, or from the loaded set when ls_sql is empty, and lets
// pickRandomIds choose from it. When there is nothing to read, ques is {0}, the spare entry alone,
// and the result is 0.
qint32 clsSession::getQuestionsIdArray(QList<qint32> &ques, const QString &ls_sql, qint32 totq,
                                       const QString &columnName, bool shouldRandom, dao::RecordsetPtr &rst,
                                       const QVariantList &params)
{
    Q_UNUSED(shouldRandom); // the preference norand alone decides
    ques = {0};
    qint32 count = 0;
    QString column = columnName;
    const bool fromSession = ls_sql.isEmpty();
    if (!fromSession) {
        dao::RecordsetPtr fresh;
        count = gclsContentDB().getData(ls_sql, fresh, params);
        rst = fresh;
    } else {
        rst = m_rst;
        // For the loaded set the caller's columnName is ignored.
        column = QStringLiteral("qid");
        count = m_rst ? sessionAvailableQues : 0;
    }
    if (count <= 0 || !rst)
        return 0;

    // Three ids make four entries: the ids at 0 to 2 and a last 0, the spare entry that
    // createtestnew and retest leave out of their counts. An id that cannot be read stays in the
    // list as 0, and createtestnew skips it.
    ques = QList<qint32>(count + 1, 0);
    rst->MoveFirst();
    for (qint32 i = 0; i < count && !rst->EOF(); ++i, rst->MoveNext())
        ques[i] = platform::wholeNumber<qint32>(rst->Fields(column)).value_or(0);
    // The loop above moved the cursor of the session's own recordset, so it is put back.
    if (fromSession)
        rst->setAbsolutePosition(absolutePosition); // the question on screen stays current
    // A totq of 0 or less asks for the whole list.
    const qint32 k = totq > 0 ? totq : count;
    return pickRandomIds(ques, k, gclsOptions().norand != 0);
}

qint32 clsSession::questioninchpater(const QString &aid, QList<qint32> &ques)
{
    // A chapter id that is not a whole number gives the empty list and 0, without a query.
    const std::optional<qint32> chapter = platform::wholeNumber<qint32>(aid);
    if (!chapter) {
        ques = {0};
        return 0;
    }
    return getQuestionsIdArray(
        ques,
        QStringLiteral("SELECT Question.Id FROM Chapter INNER JOIN (Objectives INNER JOIN Question ON Objectives.Id ="
                       " Question.Q_type) ON Chapter.Id = Objectives.Chap_id WHERE question.Difficulty_level not in"
                       " (10,12,13,14,15) and Question.testno >= 0 and Chapter.Id = ?"),
        0, QStringLiteral("ID"), {*chapter});
}

// Returns a comma-separated list that starts with 0, such as "0,12,15", so it is never empty. A
// failed read gives "0", the same as no notes.
QString clsSession::getFactIdUsedWithQuestions(const QList<qint32> &ids)
{
    QVariantList params;
    for (qint32 id : ids)
        params << id;
    params << 0; // never an empty list
    // The 0 added above counts too: 499 ids still fit one query, while 500 make 501 parameters and
    // go in chunks.
    if (params.size() > sessionlists::kIdsPerQuery) {
        // More ids than one query binds: in ascending order a chunk at a
        // time, each note once, where it first comes.
        std::sort(params.begin(), params.end(),
                  [](const QVariant &a, const QVariant &b) { return a.toInt() < b.toInt(); });
        // unique drops only neighbours that are equal, so it depends on the sort just before.
        params.erase(std::unique(params.begin(), params.end()), params.end());
        QString result = QStringLiteral("0");
        // DISTINCT works within one query only; a note linked to questions in two chunks comes
        // back twice and is dropped here.
        QSet<qint32> seen;
        const bool read =
            sessionlists::eachRowIn(gclsContentDB().dbsVastrum,
                                    QStringLiteral("select distinct fact_id from question_fact where ques_id in (%1)"),
                                    params, {}, [&](const dao::Recordset &r) {
                                        const auto fact = platform::wholeNumber<qint32>(r.Fields(0));
                                        if (fact && !seen.contains(*fact)) {
                                            seen.insert(*fact);
                                            result += u',' + QString::number(*fact);
                                        }
                                    });
        // When a chunk fails, the notes already collected are discarded rather than returned as if
        // complete.
        return read ? result : QStringLiteral("0");
    }
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(
        QStringLiteral("select distinct fact_id from question_fact where ques_id in (%1)").arg(markers(int(params.size()))),
        rst, params);
    QString result = QStringLiteral("0");
    if (n <= 0)
        return result;
    for (rst->MoveFirst(); !rst->EOF(); rst->MoveNext()) {
        if (const auto fact = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("fact_id"))))
            result += u',' + QString::number(*fact);
    }
    return result;
}

// ---- retake, cut, extend -------------------------------------------------------------

qint32 clsSession::retest(const QString &typ, QList<qint32> &ques, qint32 sesid)
{
    // Makes a new session from the questions of an old one, with the old one's test type, times,
    // passing score and settings. The old session's rows are not changed. Returns the number of
    // questions, or 0 on failure.
    ques = {0};
    clsDB &db = gclsUserDB();
    if (!db.dbsVastrum)
        return 0;
    // The old session's own settings, not those of the last session made in this run.
    const bool withSettings = ensureSessionSettingsColumns();
    dao::RecordsetPtr old = db.dbsVastrum->OpenRecordset(
        withSettings ? QStringLiteral("SELECT test_type, Total_time, Passing_score, learnMode, noneOftheAbove,"
                                      " eachQTime, waittime, showans FROM Session WHERE id = ?")
                     : QStringLiteral("SELECT test_type, Total_time, Passing_score FROM Session WHERE id = ?"),
        dao::dbOpenSnapshot, {sesid});
    if (!old || old->RecordCount() < 1)
        return 0;
    // A Null or unreadable field counts as 0, and a value too large for 16 bits is clamped.
    auto field16 = [&](const char *name) {
        return clamp16(platform::wholeNumber<qint32>(old->Fields(QLatin1String(name))).value_or(0));
    };
    const qint16 type = field16("test_type");
    const qint16 time = field16("Total_time");
    const qint16 pass = field16("Passing_score");
    // Without the settings columns, the values this object holds now are used, with flags written
    // as -1 or 0 as the table has them.
    const qint16 lm = withSettings ? field16("learnMode") : qint16(learnMode ? -1 : 0);
    const qint16 noa = withSettings ? field16("noneOftheAbove") : qint16(noneOftheAbove ? -1 : 0);
    const qint16 eqt = withSettings ? field16("eachQTime") : eachQTime;
    const qint16 wt = withSettings ? field16("waittime") : waittime;
    const qint16 sans = withSettings ? field16("showans") : qint16(showans ? -1 : 0);

    // This load has to come first: the empty SQL text in the next call makes it take its ids from
    // the set loaded here, which typ selects.
    getSessionQues(sesid, typ);
    getQuestionsIdArray(ques, QString(), 0);
    if (createtestnew(0, gclsPaper().paperID, time, pass, ques, type, nullptr, lm, noa, eqt, wt, sans) == 0)
        return 0;
    // The spare last entry is not counted: 11 entries mean 10 questions.
    return qint32(ques.size()) - 1;
}

// Cuts the questions not yet shown from the loaded session, in the database and then in memory.
// Returns true without writing when there is nothing to cut.
bool clsSession::removeExtraQues()
{
    clsDB &db = gclsUserDB();
    if (!m_rst || sessionAvailableQues <= 0 || sessionId == 0 || !db.wks || !db.dbsVastrum)
        return false;
    // Only a whole session is cut; a set of the wrong answers is a review.
    if (m_loadType == QLatin1String("Wrong"))
        return false;

    // Kept: every question shown, the one on screen included.
    const qint32 current = sesQuesId;
    m_shown.insert(current);
    QList<qint32> cut;
    qint32 kept = 0;
    // A row is kept for its position or for its id: with maxrecshown at 5, rows 0 to 4 stay, and
    // so does a later one that m_shown holds.
    m_rst->MoveFirst();
    for (qint32 i = 0; i < sessionAvailableQues && !m_rst->EOF(); ++i, m_rst->MoveNext()) {
        const qint32 rowId = platform::wholeNumber<qint32>(m_rst->Fields(QStringLiteral("id"))).value_or(0);
        if (i < maxrecshown || m_shown.contains(rowId))
            ++kept;
        else
            cut << rowId;
    }
    // Puts the cursor back on the current question after the scan, also for the early return that
    // follows.
    m_rst->FindFirst(QStringLiteral("id = ?"), {current});
    if (cut.isEmpty())
        return true;

    bool ok = db.wks->BeginTrans();
    const bool began = ok;
    for (qint32 rowId : std::as_const(cut)) {
        if (!ok)
            break;
        // The option rows go before the question row they belong to, and both within the one
        // transaction.
        ok = db.dbsVastrum->Execute(QStringLiteral("DELETE FROM Session_Answer WHERE Sess_Ques_id = ?"), {rowId}) >= 0
            && db.dbsVastrum->Execute(QStringLiteral("DELETE FROM Session_ques WHERE session_id = ? AND id = ?"),
                                      {sessionId, rowId})
                >= 0;
    }
    // The marks of the questions that remain: a score never exceeds what was answered.
    qint32 marks = 0;
    // Counted after the deletes and inside the transaction, so the cut questions no longer add to
    // the marks. The call can also set ok to false, which leads to the rollback.
    if (ok)
        marks = countCorrectAnswers(&ok);
    if (ok)
        ok = db.dbsVastrum->Execute(QStringLiteral("UPDATE Session SET total_ques = ?, marks = ? WHERE id = ?"),
                                    {kept, marks, sessionId})
            == 1;
    if (ok)
        ok = db.wks->CommitTrans();
    // The counts, marks and score in memory change only after a successful commit, so they still
    // match the database when the cut fails.
    if (!ok) {
        if (began && db.wks->inTransaction())
            db.wks->Rollback();
        return false;
    }

    // The recordset still holds the cut rows until it is queried again. Positions may shift as
    // well, so the current question is found by id: at position 7 with two rows cut before it, it
    // is now at 5.
    m_rst->Requery();
    sessionAvailableQues = qint32(m_rst->RecordCount());
    m_rst->FindFirst(QStringLiteral("id = ?"), {current});
    sessionTotalQues = kept;
    SessionMarks = marks;
    // Needs the new marks and total set just above.
    SessionScore = getMarksObtaind(sessionId, SessionMarks, sessionTotalQues);
    // What remains counts as shown, so a second cut straight after finds nothing to remove.
    maxrecshown = kept;
    absolutePosition = qint32(qMax<qint64>(m_rst->AbsolutePosition(), 0));
    isQuesFirst = absolutePosition < 1;
    isQuesLast = absolutePosition + 1 >= sessionAvailableQues;
    return true;
}

// Adds time to the session's total, in memory and in its row. Zero or negative time is refused, as
// is a call with no session loaded.
bool clsSession::extendTime(qint16 time)
{
    if (time <= 0 || sessionId == 0)
        return false;
    // The sum is made in 64 bits and then clamped, so 32000 plus 1000 gives 32767 and not a
    // negative time.
    sessionTotalTime = clamp16(qint64(sessionTotalTime) + time);
    const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
    return db
        && db->Execute(QStringLiteral("UPDATE Session SET Total_time = ? WHERE id = ?"), {sessionTotalTime, sessionId})
        == 1;
}
