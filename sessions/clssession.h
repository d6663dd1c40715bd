#pragma once
// The one current test session: its rows in the user database (Session,
// Session_ques, Session_Answer), the question on screen and the moves
// between questions, the recording of answers and marks, the score, and the
// operations around a session (create, retake, cut, extend, delete).
//
// Question id lists are QList<qint32>: ids in slots 0 to n - 1, slot n holds
// the closing 0, so size() - 1 is the number of ids.

#include "content/clsanswers.h"
#include "content/clscasestudy.h"
#include "modules/clssminterface.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

class clsTemplate;

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

class PageAccess;

// The progress bar a caller may hand to createtestnew (the Create a Test
// dialog shows one): made visible, given its range, then stepped once per
// slot of the question list.
class SessionProgress {
public:
    virtual ~SessionProgress() = default;
    virtual void setVisible(bool visible) = 0;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void step() = 0;
};

// One question of the loaded set as the list pages show it (item review,
// result page): what the session's fields hold while it is the current one.
struct ListedQuestion {
    qint32 sesQuesId = 0;
    qint32 qid = 0;
    QString question; // as `question`
    qint16 moduleType = 0;
    QString smAnsXML;
    QString ansString;        // as Answers.ansString
    QString correctAnsString; // as Answers.correctAnsString
    QString isCorrectStr;
    bool bookmarked = false; // the user's bookmark annotation, read when listed
    QString chapterName;     // as getChapterName(0), when asked for
};

// A chapter's share of a session: its questions that have a result, and
// those whose result is exactly 1.
struct ChapterTally {
    qint32 total = 0;
    qint32 correct = 0;
};

class clsSession {
public:
    // ---- the loaded session ----------------------------------------------
    qint32 sessionId = 0;
    qint16 sessionTestType = 0; // also set before a test is created, to pick the options page
    QString sessionTestTypeDetail;
    qint32 sessionTotalQues = 0;
    qint32 sessionAvailableQues = 0; // questions loaded (all or the wrong ones); bound of navigation
    qint16 sessionPassingScore = 0;
    qint16 sessionTotalTime = 0; // minutes
    qint16 sessionTimeElaps = 0;
    QDate SessionDate;
    qint32 SessionMarks = 0;
    qint32 SessionScore = 0; // 0..1000, computed at load

    // ---- options of the running test (stored with the session too) -------
    bool learnMode = false;
    bool noneOftheAbove = false;
    qint16 eachQTime = 0; // seconds per quiz question, 0 no limit
    qint16 waittime = 0;  // seconds a quiz shows the answer
    bool showans = false;
    bool testMode = false;
    bool QuesReview = false;

    // ---- time keeping of the test window ----------------------------------
    QDateTime testStartTime;
    QDateTime quesStartTime;
    qint32 testElapseTime = 0; // seconds
    qint32 quesElapseTime = 0;
    qint32 quesTimeLeft = 0;

    // ---- the current question ----------------------------------------------
    qint32 sesQuesId = 0;
    qint32 qid = 0;
    qint16 sesQuesBookmark = 0;
    QVariant sesQuesResult = 0;
    qint32 questionType = 0;
    bool isPopQuiz = true;
    QString question;
    QString analysis;
    QString figure;
    qint32 caseID = 0;
    QString owner;
    QString reference;
    QString smXML;
    QString smAnsXML;
    qint16 moduleType = 0;
    QString isCorrectStr;
    bool isQuesFirst = false;
    bool isQuesLast = false;
    bool isQuesEOF = false;
    qint32 absolutePosition = 0;
    qint32 maxrecshown = 0;
    qint32 SMtotalMarks = 1;
    QString myvote;

    // Chapter of a presentation test.
    qint32 chapter_id = 0;
    QString chapter_name;

    clsAnswers Answers;
    clsCaseStudy CaseStudy;

    // ---- creating and removing -------------------------------------------
    // Writes a new session (sessionId 0: the next free id; otherwise that id,
    // replacing its old rows) in one transaction and loads it in test mode.
    // Returns the session id, or 0 when nothing could be written (the user
    // database then holds exactly what it held before).
    qint32 createtestnew(qint32 sessionId, qint32 pid, qint16 tot_time, qint16 pass_score,
                         const QList<qint32> &quesId, qint16 testType, SessionProgress *pbar = nullptr,
                         qint16 lm = 0, qint16 noa = 0, qint16 eqt = 0, qint16 wt = 0, qint16 sans = 0);
    // Deletes the session with all its rows, all or nothing.
    bool removetest(qint32 sessionId);
    // Fills ques from a package query (or, with an empty query, from the
    // loaded session's questions), at most totq ids (all when totq <= 0),
    // random unless the preference norand keeps the order. Returns the count.
    qint32 getQuestionsIdArray(QList<qint32> &ques, const QString &ls_sql, qint32 totq,
                               const QString &columnName, bool shouldRandom, dao::RecordsetPtr &rst,
                               const QVariantList &params = {});
    qint32 getQuestionsIdArray(QList<qint32> &ques, const QString &ls_sql, qint32 totq,
                               const QString &columnName = QStringLiteral("ID"), const QVariantList &params = {});

    // ---- loading and navigating --------------------------------------------
    // sessionType "Wrong" loads only the questions with qresult below 1.
    qint32 getSessionQues(qint32 sessionId, const QString &sessionType);
    // The sessionType of the last load.
    const QString &loadType() const { return m_loadType; }
    void setProperties();
    // "f", "p", "n", "l"; any other text shows the current question again.
    void navigateQuestion(const QString &Value);
    void moveselected(qint32 lqid);
    bool Addmark(qint16 v);
    QString getChapterName(qint32 lqid);
    QString setAnsSeq(const QString &str) const;
    // The next count questions from the current one, as they show one after
    // the other while count moves to the next question (navigateQuestion "n")
    // are made: the last question repeated when the moves run past it. Read in
    // a few queries for all of them, not one question at a time; the session
    // is left as those moves leave it (on the question the last one reached,
    // every question passed counted as reached, isQuesEOF as the last move
    // set it). withChapters fills chapterName.
    QList<ListedQuestion> walkQuestions(qint32 count, bool withChapters = false);
    // The same walk made with the moves themselves, loading each question.
    QList<ListedQuestion> walkQuestionsOneByOne(qint32 count, bool withChapters = false);
    // The tally of the session's questions per chapter id of the package, over
    // every question of the session whatever the loaded set.
    QHash<qint32, ChapterTally> chapterResults();

    // ---- the question page --------------------------------------------------
    // The page of the current question from printtemplate ("questions.html",
    // or "questions_print.html" for printing), in test or review form as
    // isQuesInReview says. Sets myvote (and SMtotalMarks for an interactive
    // question). qno is not read: the number comes from the position.
    QString getQuestionHTML(const QString &printtemplate, const QString &qno = QString());

    // ---- answers, marks and score ------------------------------------------
    // Records the answer of the current question, its result and the
    // session's marks in one transaction. A write that fails is reported
    // and undone, and the fields keep the stored values; returns false then.
    // An ordinary question's answer of only zeros (every option unticked) is
    // stored as no answer: the options hold nothing and the result is 0.
    bool saveAns(const QString &ansstr, const QString &AnsXML);
    // True when the current question has an answer stored (an option row
    // whose choice was written).
    bool hasStoredAnswer();
    qint16 Addanswer(const QString &ansstr);
    qint16 getCSbyQID(qint32 lqid);
    bool isQuesInReview();
    // The score 0..1000 of marks out of total_ques (sid is not used).
    static qint32 getMarksObtaind(qint32 sid, qint32 marks, qint32 total_ques);

    // ---- re-tests, cut and extended time ------------------------------------
    // A new session of the old one's questions (all, or typ "Wrong"), with the
    // old session's test type, time, passing score and test settings.
    qint32 retest(const QString &typ, QList<qint32> &ques, qint32 sesid);
    // Ends a test early: keeps every question shown (the one on screen
    // included), deletes those never shown and recounts the marks.
    bool removeExtraQues();
    bool extendTime(qint16 time);
    qint32 questioninchpater(const QString &aid, QList<qint32> &ques);
    QString getFactIdUsedWithQuestions(const QList<qint32> &ids);

    // ---- interactive questions ----------------------------------------------
    // The answer of the current interactive question, read from its page by
    // the module that rendered it, as answer XML (root SMANS); afterwards the
    // page variable "tot" holds the raw marks earned. The question's own
    // module type is used; the argument is not read. Empty when the answer
    // places and fills in nothing.
    QString getANSXML(qint16 moduleType, PageAccess &browser);
    // Takes back the current question's stored answer (an interactive
    // question left with nothing placed holds none): no answer XML, option
    // rows without a choice, result 0, the session's marks counted again.
    // True when done or nothing was stored; a write that fails is reported
    // and undone.
    bool takeBackAnswer();

private:
    void setSpecialModuleHTML(clsTemplate &lTemplate, bool inReview);
    bool clearStoredAnswer();
    void resetSession();
    void loadQuestion();
    void describeStoredAnswer();
    // The stored answer as the pages show it: the letters, or for an
    // interactive question (one option row) the per cent earned, and the verdict.
    static void describeAnswer(qint16 anstotal, qint16 modulemarks, qint16 moduleumarks, QString &ansString,
                               QString &correctAnsString, QString &verdict);
    // The current question's fields as a list shows them, and with its
    // bookmark (and chapter) read now.
    ListedQuestion currentFields() const;
    ListedQuestion listedCurrent(bool withChapters);
    bool saveAnsDetail(const QString &x);
    QString scaleModuleMarks(qint32 a) const;
    bool setQuesResult(const QVariant &a);
    bool updateSessionMarks();
    qint32 countCorrectAnswers(bool *ok = nullptr);
    qint32 createSessionRecord(qint32 sessionId, qint32 pid, qint16 tot_time, qint16 pass_score, qint32 n,
                               qint16 testType, const QVariantList &settings);
    bool addSessionQuestions(qint32 sessionId, const QList<qint32> &questions);
    bool addSessionAnswers(const QList<qint32> &rowIds, const QList<qint32> &questions);
    bool deleteSessionRows(qint32 sessionId);
    bool reopenSession();
    void undoAnswerSave(bool began, const QVariant &keptResult, qint32 keptMarks);
    bool commitTakenBack(bool ok, bool began, const QString &keptXML, const QVariant &keptResult, qint32 keptMarks);
    void reportSaveFailure();

    dao::RecordsetPtr m_rst; // the loaded questions of the session
    QString m_loadType;      // the sessionType of the last load
    QSet<qint32> m_shown;    // Session_ques ids of the questions shown since the load
    clsSMInterface m_sm;
};

// Makes sure the user database's Session table can hold the test settings
// (older user databases lack the columns). True when it can.
bool ensureSessionSettingsColumns();

clsSession &gclsSession();
void resetGclsSession();
