// The questions of the loaded set as the list pages show them (the item
// review, the result page), read a few queries for all of them instead of
// loading them one by one.

#include "sessions/clssession.h"
#include "sessions/clssession_idlists.h"

#include "content/clsvoting.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

#include <QHash>
#include <QStringList>

#include <optional>

using sessionlists::eachRowIn;

namespace {

QString letterOf(int position) { return QString(QChar(64 + position)); }

// An option of a session question: its package answer and what the user gave.
struct StoredOption {
    QVariant answerId;
    QVariant userAnswer;
};

// A package question as a question's loading reads it.
struct PackageQuestion {
    QString text;
    QVariant module;
    QVariant level;
};

// What the answers of a session question show: the letters chosen and the
// correct ones, or for a question with one option row (an interactive one)
// its marks, as the option reader makes them.
struct AnswerView {
    qint16 anstotal = 0;
    qint16 modulemarks = 0;
    qint16 moduleumarks = 0;
    QString ansString;
    QString correctAnsString;
};

// The package answer an option row points to, as its loading finds it.
std::optional<qint64> answerKey(const QVariant &answerId)
{
    bool ok = false;
    const qint64 id = valueText(answerId).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

AnswerView viewOf(const QList<StoredOption> &options, const QHash<qint64, QVariant> &correctOf)
{
    AnswerView v;
    v.anstotal = qint16(qMin<qsizetype>(options.size(), 32767));
    const auto correct = [&correctOf](const StoredOption &o) {
        const std::optional<qint64> key = answerKey(o.answerId);
        return key ? correctOf.value(*key) : QVariant();
    };
    if (v.anstotal <= 1) {
        if (v.anstotal == 1) {
            const StoredOption &only = options.first();
            if (only.userAnswer.isValid() && !only.userAnswer.isNull()) {
                if (const auto marks = platform::wholeNumber<qint16>(only.userAnswer))
                    v.moduleumarks = *marks;
            }
            if (const auto marks = platform::wholeNumber<qint16>(correct(only)))
                v.modulemarks = *marks;
        }
        if (v.modulemarks < 1)
            v.modulemarks = 1;
        return v;
    }
    for (qint16 i = 1; i <= v.anstotal; ++i) {
        const StoredOption &o = options.at(i - 1);
        const auto chosen = platform::numberOf(o.userAnswer);
        if (chosen && *chosen == 1)
            v.ansString += letterOf(i);
        const auto right = platform::numberOf(correct(o));
        if (right && (*right >= 1 || *right == -1))
            v.correctAnsString += letterOf(i);
    }
    return v;
}

QVariantList variants(const QList<qint32> &ids)
{
    QVariantList list;
    list.reserve(ids.size());
    for (qint32 id : ids)
        list << id;
    return list;
}

} // namespace

ListedQuestion clsSession::currentFields() const
{
    ListedQuestion row;
    row.sesQuesId = sesQuesId;
    row.qid = qid;
    row.question = question;
    row.moduleType = moduleType;
    row.smAnsXML = smAnsXML;
    row.ansString = Answers.ansString;
    row.correctAnsString = Answers.correctAnsString;
    row.isCorrectStr = isCorrectStr;
    return row;
}

ListedQuestion clsSession::listedCurrent(bool withChapters)
{
    ListedQuestion row = currentFields();
    row.bookmarked = gclsVoting().getBookmark(QString::number(qid), QStringLiteral("qus")) != 0;
    if (withChapters)
        row.chapterName = getChapterName(0);
    return row;
}

QList<ListedQuestion> clsSession::walkQuestionsOneByOne(qint32 count, bool withChapters)
{
    QList<ListedQuestion> rows;
    for (qint32 i = 0; i < count; ++i) {
        rows << listedCurrent(withChapters);
        navigateQuestion(QStringLiteral("n"));
    }
    return rows;
}

QList<ListedQuestion> clsSession::walkQuestions(qint32 count, bool withChapters)
{
    if (count <= 0)
        return {};
    const qint64 start = m_rst ? m_rst->AbsolutePosition() : -1;
    const dao::DatabasePtr userData = gclsUserDB().dbsVastrum;
    const dao::DatabasePtr package = gclsContentDB().dbsVastrum;
    // A set that the moves do not walk as rows in order: as they go.
    if (sessionAvailableQues <= 0 || !m_rst || start < 0 || m_rst->RecordCount() != sessionAvailableQues || !userData
        || !package)
        return walkQuestionsOneByOne(count, withChapters);

    const qint64 last = sessionAvailableQues - 1;
    const qint64 end = qMin<qint64>(start + count - 1, last); // the last question listed
    const qint64 arrive = qMin<qint64>(start + count, last);  // where the last move arrives

    // The rows the moves pass, with the ids as loading reads them (a Null
    // keeps the one before).
    struct Passed {
        qint32 sesQuesId = 0;
        qint32 qid = 0;
        QVariant ansdetail;
    };
    QList<Passed> passed; // positions start .. arrive
    Passed carried{sesQuesId, qid, QVariant()};
    passed << carried;
    QList<qint32> sessionRows, questions;
    questions << qid;
    for (qint64 p = start + 1; p <= arrive; ++p) {
        m_rst->setAbsolutePosition(p);
        if (const auto id = platform::wholeNumber<qint32>(m_rst->Fields(QStringLiteral("id"))))
            carried.sesQuesId = *id;
        if (const auto id = platform::wholeNumber<qint32>(m_rst->Fields(QStringLiteral("ques_id"))))
            carried.qid = *id;
        carried.ansdetail = m_rst->Fields(QStringLiteral("ansdetail"));
        passed << carried;
        if (p <= end) {
            sessionRows << carried.sesQuesId;
            questions << carried.qid;
        }
    }

    // The options of the listed questions, each question's in the order they
    // were written, and the package answers they point to.
    QHash<qint32, QList<StoredOption>> optionsOf;
    bool ok = eachRowIn(
        userData,
        QStringLiteral("SELECT Sess_Ques_id, answer_id, user_ans FROM Session_Answer"
                       " WHERE Sess_Ques_id IN (%1) ORDER BY Sess_Ques_id, id"),
        variants(sessionRows), {}, [&optionsOf](const dao::Recordset &r) {
            optionsOf[platform::wholeNumber<qint32>(r.Fields(0)).value_or(0)] << StoredOption{r.Fields(1), r.Fields(2)};
        });
    QHash<qint64, QVariant> correctOf;
    ok = ok
        && eachRowIn(package, QStringLiteral("SELECT Id, correct FROM Answer WHERE Ques_id IN (%1)"),
                     variants(questions), {}, [&correctOf](const dao::Recordset &r) {
                         if (const auto id = platform::wholeNumber<qint64>(r.Fields(0)))
                             correctOf.insert(*id, r.Fields(1));
                     });
    // An option that points to an answer of another question.
    QVariantList elsewhere;
    for (const QList<StoredOption> &options : std::as_const(optionsOf)) {
        for (const StoredOption &o : options) {
            const std::optional<qint64> key = answerKey(o.answerId);
            if (key && !correctOf.contains(*key))
                elsewhere << *key;
        }
    }
    ok = ok
        && eachRowIn(package, QStringLiteral("SELECT Id, correct FROM Answer WHERE Id IN (%1)"), elsewhere, {},
                     [&correctOf](const dao::Recordset &r) {
                         if (const auto id = platform::wholeNumber<qint64>(r.Fields(0)))
                             correctOf.insert(*id, r.Fields(1));
                     });

    QHash<qint32, PackageQuestion> questionOf;
    ok = ok
        && eachRowIn(package,
                     QStringLiteral("SELECT Id, Question, dragndrop, Difficulty_level FROM Question WHERE Id IN (%1)"),
                     variants(questions), {}, [&questionOf](const dao::Recordset &r) {
                         questionOf.insert(platform::wholeNumber<qint32>(r.Fields(0)).value_or(0),
                                           {valueText(r.Fields(1)), r.Fields(2), r.Fields(3)});
                     });

    // The bookmark annotation of each question: its first row, as a lookup finds it.
    QVariantList itemIds;
    for (qint32 id : std::as_const(questions))
        itemIds << QString::number(id);
    QHash<QString, bool> bookmarkOf;
    ok = ok
        && eachRowIn(userData,
                     QStringLiteral("SELECT item_id, bookmark FROM userfeedback WHERE item_type = ? AND item_id IN (%1)"
                                    " ORDER BY rowid"),
                     itemIds, {QStringLiteral("qus")}, [&bookmarkOf](const dao::Recordset &r) {
                         const QString item = valueText(r.Fields(0));
                         if (!bookmarkOf.contains(item)) {
                             const auto v = platform::wholeNumber<qint64>(r.Fields(1));
                             bookmarkOf.insert(item, v && *v != 0);
                         }
                     });

    QHash<qint32, QString> chapterOf;
    if (withChapters) {
        ok = ok
            && eachRowIn(package,
                         QStringLiteral("SELECT Question.Id AS qid, Chapter.Name AS Name FROM ((Chapter INNER JOIN"
                                        " Objectives ON Chapter.Id = Objectives.Chap_id) INNER JOIN Question ON"
                                        " Objectives.Id = Question.Q_type) WHERE Question.Id IN (%1)"),
                         variants(questions), {}, [&chapterOf](const dao::Recordset &r) {
                             const qint32 id = platform::wholeNumber<qint32>(r.Fields(0)).value_or(0);
                             if (!chapterOf.contains(id))
                                 chapterOf.insert(id, valueText(r.Fields(1)));
                         });
    }
    if (!ok) {
        // A read that failed: the moves themselves, as ever.
        m_rst->setAbsolutePosition(start);
        return walkQuestionsOneByOne(count, withChapters);
    }

    // Each passed question as its loading leaves the fields.
    const clsMessage &messages = gclsMessage();
    QList<ListedQuestion> shown = {currentFields()}; // positions start .. end
    qint32 level = questionType;
    for (qint64 p = start + 1; p < arrive || (p == arrive && p <= end); ++p) {
        const Passed &row = passed.at(p - start);
        ListedQuestion q;
        q.sesQuesId = row.sesQuesId;
        q.qid = row.qid;
        const AnswerView answers = viewOf(optionsOf.value(row.sesQuesId), correctOf);
        const auto found = questionOf.constFind(row.qid);
        QString xml;
        if (found != questionOf.constEnd()) {
            q.question = messages.removeinstruction(found->text);
            if (const auto l = platform::wholeNumber<qint32>(found->level))
                level = *l;
            if (found->module.isValid() && !found->module.isNull() && answers.anstotal <= 1) {
                xml = valueText(found->module);
                q.smAnsXML = valueText(row.ansdetail);
            }
        }
        // The module's type, parsed in the order the moves load the questions.
        q.moduleType = qint16(xml.isEmpty() ? 0 : m_sm.parseModuleType(xml));
        q.ansString = answers.ansString;
        q.correctAnsString = answers.correctAnsString;
        describeAnswer(answers.anstotal, answers.modulemarks, answers.moduleumarks, q.ansString, q.correctAnsString,
                       q.isCorrectStr);
        if (p <= end)
            shown << q;
    }

    QList<ListedQuestion> rows;
    rows.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        ListedQuestion q = shown.at(qMin<qint64>(start + i, end) - start);
        q.bookmarked = bookmarkOf.value(QString::number(q.qid), false);
        if (withChapters)
            q.chapterName = chapterOf.value(q.qid);
        rows << q;
    }

    // The session as the moves leave it: each counts the question it leaves,
    // the one it reaches has been shown, a move past the last is refused.
    for (qint32 i = 0; i < count; ++i) {
        const qint64 from = qMin<qint64>(start + i, last);
        // The first move counts the question loaded before it.
        const qint64 counted = i == 0 ? absolutePosition : from;
        isQuesEOF = from + 1 >= sessionAvailableQues;
        maxrecshown = qint32(qMax<qint64>(maxrecshown, counted + 1));
        m_shown.insert(passed.at((isQuesEOF ? from : from + 1) - start).sesQuesId);
    }
    // Loaded where the last move arrived, over what the question before it left.
    if (arrive > start) {
        const Passed &before = passed.at(arrive - 1 - start);
        sesQuesId = before.sesQuesId;
        qid = before.qid;
        questionType = level;
    }
    m_rst->setAbsolutePosition(arrive);
    loadQuestion();
    return rows;
}

QHash<qint32, ChapterTally> clsSession::chapterResults()
{
    QHash<qint32, ChapterTally> tally;
    const dao::DatabasePtr userData = gclsUserDB().dbsVastrum;
    if (!userData)
        return tally;
    struct Result {
        qint32 qid = 0;
        bool correct = false;
    };
    QList<Result> results;
    QVariantList questions;
    const dao::RecordsetPtr rst =
        userData->OpenRecordset(QStringLiteral("SELECT ques_id, qresult FROM Session_ques WHERE Session_id = ?"),
                                dao::dbOpenSnapshot, {sessionId});
    for (; rst && !rst->EOF(); rst->MoveNext()) {
        const auto q = platform::wholeNumber<qint32>(rst->Fields(0));
        const QVariant result = rst->Fields(1);
        if (!q || !result.isValid() || result.isNull())
            continue;
        results << Result{*q, fieldNumber(result).value_or(0) == 1};
        questions << *q;
    }
    QHash<qint32, qint32> chapterOf;
    eachRowIn(gclsContentDB().dbsVastrum,
              QStringLiteral("SELECT Question.Id AS qid, Chapter.Id AS cid FROM Chapter INNER JOIN (Objectives INNER"
                             " JOIN Question ON Objectives.Id = Question.Q_type) ON Chapter.Id = Objectives.Chap_id"
                             " WHERE Question.Id IN (%1)"),
              questions, {}, [&chapterOf](const dao::Recordset &r) {
                  const auto q = platform::wholeNumber<qint32>(r.Fields(0));
                  const auto c = platform::wholeNumber<qint32>(r.Fields(1));
                  if (q && c)
                      chapterOf.insert(*q, *c);
              });
    for (const Result &r : std::as_const(results)) {
        const auto chapter = chapterOf.constFind(r.qid);
        if (chapter == chapterOf.constEnd())
            continue;
        ChapterTally &t = tally[*chapter];
        ++t.total;
        if (r.correct)
            ++t.correct;
    }
    return tally;
}
