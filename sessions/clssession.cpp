// Loading, navigating and answering the current session, and its score.

#include "sessions/clssession.h"

#include "content/clsvoting.h"
#include "content/sessionscore.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Empty until gclsSession() is first called, and empty again after resetGclsSession().
std::unique_ptr<clsSession> g_session;

// Leaves the field as it was when platform::wholeNumber gives no value, so a caller that must not
// keep the previous row's value sets the field to 0 first, as loadQuestion does with caseID.
template <class T>
void readInto(T &field, const QVariant &v)
{
    if (const std::optional<T> n = platform::wholeNumber<T>(v))
        field = *n;
}

// The join repeats the Session columns on every question row, so setProperties can read them from
// whichever row is current and updateSessionMarks can write sesMarks through it. A partly earned
// result such as 0.5 also passes "qresult < 1", while a Null result does not. The order by
// Session_ques.Id gives each question its fixed position.
QString sessionSql(bool wrongOnly)
{
    return QStringLiteral(
               "SELECT Session_ques.id, Session_ques.ques_id, Session_ques.ques_id AS qid, Session_ques.Mark,"
               " Session_ques.ansdetail, Session_ques.qresult, Session.Total_time, Session.Time_elaps,"
               " Session.Id AS sid, Session.test_type, Session.Passing_score, Session.Total_ques,"
               " Session.Marks AS sesMarks, Session.[date]"
               " FROM  Session INNER JOIN Session_ques ON Session.Id = Session_ques.Session_id "
               " WHERE (Session.Id=?")
        + (wrongOnly ? QStringLiteral(" and qresult < 1)") : QStringLiteral(")"))
        + QStringLiteral(" ORDER BY Session_ques.Id;");
}

} // namespace

// ---- loading -------------------------------------------------------------------

void clsSession::resetSession()
{
    sessionId = 0;
    sessionTestType = 0;
    sessionTotalQues = 0;
    sessionAvailableQues = 0;
    sessionTotalTime = 0;
    sessionTimeElaps = 0;
    sessionPassingScore = 0;
    SessionMarks = 0;
    sesQuesId = 0;
    sesQuesBookmark = 0;
    qid = 0;
    questionType = 0;
    caseID = 0;
    moduleType = 0;
    absolutePosition = 0;
    maxrecshown = 0;
    SessionDate = QDate();
    sesQuesResult = 0;
    sessionTestTypeDetail.clear();
    analysis.clear();
    figure.clear();
    question.clear();
    owner.clear();
    reference.clear();
    smXML.clear();
    smAnsXML.clear();
    isCorrectStr.clear();
    QuesReview = false;
    isQuesFirst = false;
    isQuesLast = false;
    isQuesEOF = false;
    isPopQuiz = true;
    // Used as a divisor in scaleModuleMarks, hence 1 and not 0.
    SMtotalMarks = 1;
}

// The reset comes first because readInto keeps old values it cannot replace. The row count must be
// set before loadQuestion, which derives isQuesLast from it. The return value is the total stored
// with the session, which can be larger than the number of rows loaded when only the wrong ones
// are asked for, and is 0 when no row was found.
qint32 clsSession::getSessionQues(qint32 id, const QString &sessionType)
{
    const bool wrongOnly = sessionType == QLatin1String("Wrong");
    resetSession();
    m_shown.clear();
    m_loadType = sessionType;
    dao::RecordsetPtr rst;
    sessionAvailableQues = gclsUserDB().getData(sessionSql(wrongOnly), rst, {id});
    m_rst = rst;
    setProperties();
    loadQuestion();
    return sessionTotalQues;
}

void clsSession::setProperties()
{
    // A position below 0 means there is no current row; the fields then keep what they held.
    if (m_rst && m_rst->AbsolutePosition() >= 0) {
        readInto(sessionTestType, m_rst->Fields(QStringLiteral("test_type")));
        readInto(sessionTotalTime, m_rst->Fields(QStringLiteral("Total_time")));
        readInto(sessionTimeElaps, m_rst->Fields(QStringLiteral("Time_elaps")));
        readInto(sessionId, m_rst->Fields(QStringLiteral("sid")));
        const QVariant date = m_rst->Fields(QStringLiteral("date"));
        if (date.isValid() && !date.isNull())
            SessionDate = date.toDate();
        readInto(sessionPassingScore, m_rst->Fields(QStringLiteral("Passing_score")));
        readInto(sessionTotalQues, m_rst->Fields(QStringLiteral("total_ques")));
        readInto(SessionMarks, m_rst->Fields(QStringLiteral("sesMarks")));
    }
    // Computed from the marks as they stand here; updateSessionMarks changes SessionMarks later
    // without touching this score.
    SessionScore = getMarksObtaind(sessionId, SessionMarks, sessionTotalQues);
    // The test type is an offset into the messages: type 0 reads message 6210, type 3 reads 6213.
    sessionTestTypeDetail = gclsMessage().msg(6210 + sessionTestType);
}

// Joins two sources: the session row gives the ids and the stored result, then the package
// database gives the question's content by qid. The steps depend on each other: sesQuesId is
// needed to read Answers, Answers.anstotal decides whether module XML is taken, and that XML
// decides moduleType.
void clsSession::loadQuestion()
{
    const bool onRow = m_rst && m_rst->AbsolutePosition() >= 0;
    if (onRow) {
        readInto(qid, m_rst->Fields(QStringLiteral("ques_id")));
        readInto(sesQuesId, m_rst->Fields(QStringLiteral("id")));
        m_shown.insert(sesQuesId);
    }
    sesQuesBookmark = gclsVoting().getBookmark(QString::number(qid), QStringLiteral("qus"));
    if (onRow)
        sesQuesResult = m_rst->Fields(QStringLiteral("qresult"));
    Answers.direct = false;
    Answers.getAnsBySesQid(sesQuesId);

    dao::RecordsetPtr q;
    const int found = gclsContentDB().getData(
        QStringLiteral("SELECT question.caseid, Question.id as qid,  Question.Difficulty_level,Question.Analysis,"
                       " Question.Figure, Question.Question,question.dummy as owner, question.reference ,"
                       " question.dragndrop  FROM Question  where Question.Id = ?;"),
        q, {qid});
    // Emptied before the lookup so that a question without a module cannot inherit the XML, and
    // through it the moduleType, of the one shown before.
    smXML.clear();
    smAnsXML.clear();
    if (found > 0) {
        readInto(questionType, q->Fields(QStringLiteral("Difficulty_level")));
        isPopQuiz = questionType == 10 || questionType == 11;
        analysis = valueText(q->Fields(QStringLiteral("Analysis")));
        figure = valueText(q->Fields(QStringLiteral("Figure")));
        // Zeroed first because readInto would keep the previous question's case study if this
        // column is Null.
        caseID = 0;
        readInto(caseID, q->Fields(QStringLiteral("caseid")));
        question = gclsMessage().removeinstruction(valueText(q->Fields(QStringLiteral("Question"))));
        owner = valueText(q->Fields(QStringLiteral("owner")));
        reference = valueText(q->Fields(QStringLiteral("reference")));
        const QVariant module = q->Fields(QStringLiteral("dragndrop"));
        // Module XML counts only when the question has at most one option row. With two or more it
        // is handled as an ordinary question: smXML stays empty and moduleType becomes 0.
        if (module.isValid() && !module.isNull() && Answers.anstotal <= 1) {
            smXML = valueText(module);
            if (onRow)
                smAnsXML = valueText(m_rst->Fields(QStringLiteral("ansdetail")));
        }
    } else if (onRow) {
        // A question the package no longer has shows empty, not the one before it.
        questionType = 0;
        isPopQuiz = false;
        analysis.clear();
        figure.clear();
        caseID = 0;
        question.clear();
        owner.clear();
        reference.clear();
    }
    // Above 0 marks an interactive question; saveAns and setQuesResult choose their way of marking
    // by this.
    moduleType = qint16(smXML.isEmpty() ? 0 : m_sm.parseModuleType(smXML));

    if (onRow) {
        // Positions count from 0: with 5 questions loaded, position 4 is the last, since 4 + 1 >=
        // 5.
        absolutePosition = qint32(m_rst->AbsolutePosition());
        isQuesFirst = absolutePosition < 1;
        isQuesLast = absolutePosition + 1 >= sessionAvailableQues;
    } else {
        isQuesFirst = true;
        isQuesLast = true;
    }

    describeStoredAnswer();
    quesElapseTime = 0;
}

// The stored answer as the pages show it: the letters, or for an
// interactive question the per cent earned, and the verdict.
void clsSession::describeStoredAnswer()
{
    describeAnswer(Answers.anstotal, Answers.modulemarks, Answers.moduleumarks, Answers.ansString,
                   Answers.correctAnsString, isCorrectStr);
}

void clsSession::describeAnswer(qint16 anstotal, qint16 modulemarks, qint16 moduleumarks, QString &ansString,
                                QString &correctAnsString, QString &verdict)
{
    // A single option row identifies an interactive question; its letters are replaced by
    // percentages. Otherwise both strings stay as the caller passed them and only the verdict is
    // written.
    if (anstotal == 1) {
        // At least 1, so a question worth 0 marks does not divide by zero.
        const qint16 worth = std::max<qint16>(modulemarks, 1);
        // "##0": a whole per cent, halves rounded up.
        const double percent = double(moduleumarks) * 100.0 / double(worth);
        // For example, 3 of 8 marks is 37.5, shown as "38%".
        ansString = QString::number(qint64(std::round(percent))) + u'%';
        correctAnsString = QStringLiteral("100%");
        // Tested before the equality below, so 0 earned of 0 marks reads as incorrect.
        if (moduleumarks < 1)
            verdict = QStringLiteral("Incorrect");
        else if (moduleumarks == modulemarks)
            verdict = QStringLiteral("Correct");
        else
            verdict = QStringLiteral("Partially Correct");
    } else {
        verdict = ansString == correctAnsString ? QStringLiteral("Correct") : QStringLiteral("Incorrect");
    }
}

// ---- navigating ----------------------------------------------------------------

void clsSession::navigateQuestion(const QString &Value)
{
    if (sessionAvailableQues <= 0 || !m_rst)
        return;
    // Cleared on each move, so it tells only whether the latest one tried to pass the last
    // question.
    isQuesEOF = false;
    const qint64 pos = m_rst->AbsolutePosition();
    if (Value == QLatin1String("f")) {
        m_rst->MoveFirst();
    } else if (Value == QLatin1String("p")) {
        if (pos > 0)
            m_rst->MovePrevious();
    } else if (Value == QLatin1String("n")) {
        // On the last question the row stays where it is and only isQuesEOF is set; "l" behaves
        // the same way.
        if (pos + 1 < sessionAvailableQues)
            m_rst->MoveNext();
        else
            isQuesEOF = true;
    } else if (Value == QLatin1String("l")) {
        if (pos + 1 < sessionAvailableQues)
            m_rst->MoveLast();
        else
            isQuesEOF = true;
    }
    // Counts the question that was on screen, not the one arrived at.
    maxrecshown = qMax(maxrecshown, absolutePosition + 1);
    // Has to follow the maxrecshown update, because it overwrites absolutePosition with the new
    // position. It also runs when no move was made, which reloads the current question.
    loadQuestion();
}

void clsSession::moveselected(qint32 lqid)
{
    if (sessionAvailableQues <= 0 || !m_rst)
        return;
    m_rst->FindFirst(QStringLiteral("qid = ?"), {lqid});
    // An id that is not in the loaded set shows the first question.
    if (m_rst->NoMatch())
        m_rst->MoveFirst();
    loadQuestion();
}

bool clsSession::Addmark(qint16 v)
{
    if (!m_rst || m_rst->AbsolutePosition() < 0)
        return false;
    // The three steps stop at the first that fails, and CancelUpdate then drops the pending edit.
    // The other row writes in this class follow the same pattern.
    if (m_rst->Edit() && m_rst->setField(QStringLiteral("Mark"), v) && m_rst->Update())
        return true;
    m_rst->CancelUpdate();
    return false;
}

QString clsSession::getChapterName(qint32 lqid)
{
    // Zero or a negative id stands for the current question.
    const qint32 id = lqid > 0 ? lqid : qid;
    dao::RecordsetPtr rst;
    if (gclsContentDB().getData(
            QStringLiteral("SELECT Chapter.Name FROM ((Chapter INNER JOIN Objectives ON Chapter.Id = Objectives.Chap_id)"
                           " INNER JOIN Question ON Objectives.Id = Question.Q_type) where question.id = ?; "),
            rst, {id})
        <= 0)
        return QString();
    return valueText(rst->Fields(QStringLiteral("Name")));
}

QString clsSession::setAnsSeq(const QString &str) const
{
    return Answers.setAnsSeq(str);
}

// ---- answers and marks -------------------------------------------------------------

bool clsSession::saveAns(const QString &ansstr, const QString &AnsXML)
{
    // An empty answer counts as success and writes nothing, not even AnsXML.
    if (ansstr.isEmpty())
        return true;
    clsDB &db = gclsUserDB();
    if (!m_rst || m_rst->AbsolutePosition() < 0 || !db.wks) {
        reportSaveFailure();
        return false;
    }
    // An ordinary question's answer as it is stored already (the click that
    // ticked the option saved it): nothing to write.
    if (moduleType <= 0 && Answers.anstotal >= 2 && isBlank(AnsXML)) {
        // Cut or padded with zeros to one digit per option: with 4 options, "1" becomes "1000" and
        // "10100" becomes "1010".
        const QString given = ansstr.left(Answers.anstotal).leftJustified(Answers.anstotal, u'0');
        // Equal strings of only zeros are not enough to skip the write: if a choice is stored for
        // the question, the save goes on and takes it back.
        if (given == Answers.strAns && (given.contains(u'1') || !hasStoredAnswer()))
            return true;
    }
    // Copied before the first write, since the steps below change these fields before the commit
    // is known to succeed.
    const QString keptXML = smAnsXML;
    const QVariant keptResult = sesQuesResult;
    const qint32 keptMarks = SessionMarks;

    // The option rows, the result and the session's marks change together or not at all.
    bool ok = db.wks->BeginTrans();
    // Kept apart from ok, which later failures turn false; the undo must still know that a
    // transaction was opened.
    const bool began = ok;
    if (ok && !isBlank(AnsXML))
        ok = saveAnsDetail(AnsXML);
    // Every option unticked: the question holds no answer again.
    const bool cleared = moduleType <= 0 && Answers.anstotal >= 2 && ansstr.count(u'0') == ansstr.size();
    if (cleared)
        return commitTakenBack(ok, began, keptXML, keptResult, keptMarks);
    QString answer = ansstr;
    if (moduleType > 0) {
        // For an interactive question the text holds raw module marks, which are converted to the
        // question's own marks. Text that is not a whole number passes through unchanged.
        if (const std::optional<qint16> raw = platform::wholeNumber<qint16>(ansstr))
            answer = scaleModuleMarks(*raw);
    }
    if (ok) {
        Answers.Addanswer(answer);
        ok = Answers.lastSaveSucceeded();
    }
    if (ok) {
        // Read back from the rows just written, so the result is taken from what was stored.
        Answers.getAnsBySesQid(sesQuesId);
        ok = setQuesResult(maxValue(Answers.result, Answers.moduleumarks));
    }
    if (ok)
        ok = db.wks->CommitTrans();
    if (ok)
        return true;

    // Restored here because undoAnswerSave does not handle the answer XML.
    smAnsXML = keptXML;
    undoAnswerSave(began, keptResult, keptMarks);
    return false;
}

// Ends a save begun at `began` by taking the stored answer back: option rows
// without a choice, result 0, marks counted again; or undoes all of it.
bool clsSession::commitTakenBack(bool ok, bool began, const QString &keptXML, const QVariant &keptResult,
                                 qint32 keptMarks)
{
    // When an earlier step already failed, every step here is skipped and control falls through to
    // the undo.
    if (ok)
        ok = clearStoredAnswer();
    if (ok) {
        Answers.getAnsBySesQid(sesQuesId);
        describeStoredAnswer();
        // Also recounts the session's marks, so it comes before the commit.
        ok = setQuesResult(0);
    }
    if (ok)
        ok = gclsUserDB().wks->CommitTrans();
    if (ok)
        return true;
    smAnsXML = keptXML;
    undoAnswerSave(began, keptResult, keptMarks);
    return false;
}

bool clsSession::hasStoredAnswer()
{
    if (sesQuesId == 0)
        return false;
    dao::RecordsetPtr rst;
    // A stored choice of 0 counts as an answer; only Null means none, which is what
    // clearStoredAnswer writes.
    return gclsUserDB().getData(QStringLiteral("SELECT id FROM Session_Answer WHERE Sess_Ques_id = ? AND user_ans IS NOT NULL"),
                                rst, {sesQuesId})
        > 0;
}

bool clsSession::clearStoredAnswer()
{
    const dao::DatabasePtr db = gclsUserDB().dbsVastrum;
    // Only a negative return is a failure; updating no rows is accepted.
    return db && db->Execute(QStringLiteral("UPDATE Session_Answer SET user_ans = NULL WHERE Sess_Ques_id = ?"), {sesQuesId}) >= 0;
}

qint16 clsSession::Addanswer(const QString &ansstr)
{
    // Unlike saveAns, this writes the result exactly as Answers returns it, without module scaling
    // and without reading the rows back. The return value is 0 on every path; a failure shows
    // through the message and the restored fields.
    clsDB &db = gclsUserDB();
    if (!m_rst || m_rst->AbsolutePosition() < 0 || !db.wks) {
        reportSaveFailure();
        return 0;
    }
    const QVariant keptResult = sesQuesResult;
    const qint32 keptMarks = SessionMarks;
    bool ok = db.wks->BeginTrans();
    const bool began = ok;
    qint32 result = 0;
    if (ok) {
        result = Answers.Addanswer(ansstr);
        ok = Answers.lastSaveSucceeded();
    }
    if (ok) {
        sesQuesResult = result;
        ok = m_rst->Edit() && m_rst->setField(QStringLiteral("qresult"), result) && m_rst->Update();
        if (!ok)
            m_rst->CancelUpdate();
    }
    if (ok)
        ok = updateSessionMarks();
    if (ok)
        ok = db.wks->CommitTrans();
    if (!ok)
        undoAnswerSave(began, keptResult, keptMarks);
    return 0;
}

bool clsSession::saveAnsDetail(const QString &x)
{
    // Set before the write is known to succeed, so callers keep the old text to put back. An empty
    // text is stored as Null.
    smAnsXML = x;
    const QVariant value = x.isEmpty() ? QVariant() : QVariant(x);
    if (m_rst->Edit() && m_rst->setField(QStringLiteral("ansdetail"), value) && m_rst->Update())
        return true;
    m_rst->CancelUpdate();
    return false;
}

// Scales raw marks to the question's worth: 6 of 8 raw marks on a question worth 4 gives 6 * 4 / 8
// = 3. Zero and negative marks are returned unscaled.
QString clsSession::scaleModuleMarks(qint32 a) const
{
    if (a <= 0)
        return QString::number(a);
    const qint32 worth = Answers.modulemarks;
    const qint32 total = SMtotalMarks > 0 ? SMtotalMarks : 1;
    // Formed in double: a 16-bit product would overflow on large modules.
    const double q = double(a) * double(worth) / double(total);
    qint64 r = platform::wholeNumber<qint64>(q).value_or(0);
    // Decided from the unrounded quotient: 6 of 8 is 0.75 and earns 0, while 8 of 8 is exactly 1
    // and keeps the mark.
    if (worth == 1) {
        // A one-mark question earns it only with all of the module's marks.
        if (q < 1)
            r = 0;
        else if (q > 1)
            r = 1;
    }
    // Raw marks above the module's total cannot earn more than the question is worth: 10 of 8 on a
    // worth of 4 gives 5, cut to 4.
    if (q > worth)
        r = worth;
    return QString::number(r);
}

bool clsSession::setQuesResult(const QVariant &a)
{
    // Interactive questions store the share earned, to two decimals: 1 of 8 is 12.5 per cent,
    // rounded half to even to 12 and stored as 0.12. Full marks give 1, the value
    // countCorrectAnswers looks for. Other questions store the value as given.
    if (moduleType > 0) {
        const double worth = qMax<qint16>(Answers.modulemarks, 1);
        const double earned = platform::numberOf(a).value_or(0);
        sesQuesResult = platform::roundHalfEven(earned / worth * 100.0) / 100.0;
    } else {
        sesQuesResult = a;
    }
    if (!(m_rst->Edit() && m_rst->setField(QStringLiteral("qresult"), sesQuesResult) && m_rst->Update())) {
        m_rst->CancelUpdate();
        return false;
    }
    // Must come after the row is written, because the count reads qresult from the database.
    return updateSessionMarks();
}

bool clsSession::updateSessionMarks()
{
    bool counted = false;
    const qint32 m = countCorrectAnswers(&counted);
    if (!counted)
        return false;
    if (!(m_rst->Edit() && m_rst->setField(QStringLiteral("sesMarks"), m) && m_rst->Update())) {
        m_rst->CancelUpdate();
        return false;
    }
    // Changed only once the row is written, so a failed write leaves the old number.
    SessionMarks = m;
    return true;
}

qint32 clsSession::countCorrectAnswers(bool *ok)
{
    // Lets the caller tell a count that could not be made from a true count of 0.
    if (ok)
        *ok = false;
    clsDB &db = gclsUserDB();
    if (!db.dbsVastrum)
        return 0;
    // Counts over the whole session by its id, so the marks stay complete even when only the wrong
    // questions are loaded. A part result such as 0.38 adds nothing.
    dao::RecordsetPtr rst = db.dbsVastrum->OpenRecordset(
        QStringLiteral("SELECT  count(qresult) as totq, Sum(IIf(qresult=1,1,0)) AS totcorrect FROM Session_ques"
                       " WHERE Session_ques.Session_id = ?"),
        dao::dbOpenSnapshot, {sessionId});
    if (!rst)
        return 0;
    if (ok)
        *ok = true;
    // Stays 0 if the sum comes back Null, as it does for a session without questions.
    qint32 m = 0;
    readInto(m, rst->Fields(QStringLiteral("totcorrect")));
    return m;
}

qint16 clsSession::getCSbyQID(qint32 lqid)
{
    Q_UNUSED(lqid);
    return CaseStudy.getCSbyQID(qid);
}

bool clsSession::isQuesInReview()
{
    // Asking changes state: outside test mode the flag is set and stays set, even if testMode is
    // turned on later, until something clears it, such as resetSession.
    if (!testMode)
        QuesReview = true;
    return QuesReview;
}

qint32 clsSession::getMarksObtaind(qint32 sid, qint32 marks, qint32 total_ques)
{
    Q_UNUSED(sid);
    // One score rule for the session and the pages that list sessions.
    return computeMarksObtaind(marks, total_ques);
}

// ---- helpers ---------------------------------------------------------------

bool clsSession::reopenSession()
{
    if (!m_rst)
        return false;
    // The position last recorded by loadQuestion, needed because Requery reads the rows anew.
    const qint32 position = absolutePosition;
    if (!m_rst->Requery())
        return false;
    // The number can change: in a set of wrong questions, the query tests qresult again.
    sessionAvailableQues = qint32(m_rst->RecordCount());
    if (position > 0)
        m_rst->setAbsolutePosition(position);
    return true;
}

// A failed answer save: the transaction rolled back, the question's result
// and the marks as they were, the stored answer shown again.
void clsSession::undoAnswerSave(bool began, const QVariant &keptResult, qint32 keptMarks)
{
    clsDB &db = gclsUserDB();
    // Rolls back only a transaction this save opened and that is still open. It has to precede the
    // re-reads below, which would otherwise pick up the values being undone.
    if (began && db.wks && db.wks->inTransaction())
        db.wks->Rollback();
    sesQuesResult = keptResult;
    SessionMarks = keptMarks;
    reopenSession();
    Answers.getAnsBySesQid(sesQuesId);
    describeStoredAnswer();
    // Last, so the fields already hold the kept answer while the message is on screen.
    reportSaveFailure();
}

void clsSession::reportSaveFailure()
{
    platform::messageBox(QStringLiteral("Your answer could not be saved. The question keeps the answer saved before."),
                         16, QString());
}

clsSession &gclsSession()
{
    if (!g_session)
        g_session = std::make_unique<clsSession>();
    return *g_session;
}

void resetGclsSession()
{
    // References obtained from gclsSession() before this call dangle afterwards; the next call
    // builds a session with default values.
    g_session.reset();
}
