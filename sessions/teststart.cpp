/*
 * Turns the choices on the options page into a new test. testDefaults supplies the values the page
 * opens with; startTestFromOptions reads the page back, branches on the session's test type,
 * checks the values and has the session made. The quiz goes its own way, with a question count for
 * each chapter. Checks yield a message number, and the first one that is not 0 ends the start. For
 * the fixed-time test, load must have sorted the questions into categories before the start asks
 * for their ids.
 */
#include "sessions/teststart.h"

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/random.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "sessions/clssession.h"
#include "sessions/testbuilders.h"

#include <QSet>
#include <QStringList>

#include <limits>
#include <optional>

namespace {

// A page value as a whole number (rounded, halves to even); nothing for a
// value that is not a number or does not fit.
std::optional<qint32> wholeValue(const QString &text)
{
    return platform::wholeNumber<qint32>(text);
}

// A bounded value: the lower message for a value that is not a number or
// is below low, the upper one above high.
qint32 checkRange(const std::optional<qint32> &value, qint32 low, qint32 high, qint32 lowMessage, qint32 highMessage,
                  qint32 &out)
{
    if (!value || *value < low)
        return lowMessage;
    if (*value > high)
        return highMessage;
    // Written only for a value in range; after a failed check the caller's variable is unchanged.
    out = *value;
    return 0;
}

qint16 to16(qint32 v)
{
    // Limits the value before narrowing, so that 40000 becomes 32767 and does not wrap to -25536.
    return qint16(qBound<qint32>(-32768, v, 32767));
}

qint16 flag(bool on)
{
    // On is -1 here, while learnnow is stored as 1, so such options have to be compared with 0 and
    // not with a particular value.
    return on ? qint16(-1) : qint16(0);
}

QList<qint32> withClosingZero(QList<qint32> ids)
{
    ids << 0;
    return ids;
}

// These texts are lookup keys into the categories, leading digit included, and have to match the
// category names exactly.
const QString kNotAttempted = QStringLiteral("1Not attempted");
const QStringList kIncorrect = {QStringLiteral("2Incorrect 1"), QStringLiteral("3Incorrect 2"),
                                QStringLiteral("4Incorrect > 2")};

qint32 startQuiz(TestOptionsPage &page)
{
    clsOptions &options = gclsOptions();
    qint32 eachQ = 0;
    // Without the timer, eachQ stays 0 and the field is not read, so whatever stands in it cannot
    // stop the start.
    if (page.checked(QStringLiteral("showtimer"))) {
        if (const qint32 m = checkRange(wholeValue(page.value(QStringLiteral("timeeachquestion"))), 0, 65, 1023, 1024, eachQ))
            return m;
    }
    qint32 wait = 0;
    if (const qint32 m = checkRange(wholeValue(page.value(QStringLiteral("waittime"))), 1, 65, 1025, 1026, wait))
        return m;
    qint32 time = 0;
    if (const qint32 m = checkRange(wholeValue(page.value(QStringLiteral("tot_time"))), 1, 360, 1012, 1013, time))
        return m;
    const bool showAnswer = page.checked(QStringLiteral("showans"));
    options.norand = flag(page.checked(QStringLiteral("rand")));

    QList<qint32> quiz;
    qint64 total = 0;
    dao::RecordsetPtr chapters;
    if (gclsContentDB().getData(clsPaper::chapterQuery(), chapters) > 0) {
        for (chapters->MoveFirst(); !chapters->EOF(); chapters->MoveNext()) {
            const auto id = platform::wholeNumber<qint32>(chapters->Fields(QStringLiteral("id")));
            if (!id)
                continue;
            // The count for chapter 12 is read from the element c12; a missing or unreadable one
            // counts as 0 and leaves the chapter out.
            const qint32 wanted = wholeValue(page.value(QStringLiteral("c") + QString::number(*id))).value_or(0);
            total += wanted;
            if (wanted <= 0)
                continue;
            QList<qint32> ids;
            dao::RecordsetPtr rst;
            if (gclsPaper().getQuestionsInChapter(qint32(*id), rst) > 0) {
                for (rst->MoveFirst(); !rst->EOF(); rst->MoveNext()) {
                    if (const auto q = platform::wholeNumber<qint32>(rst->Fields(0)); q && *q > 0)
                        ids << *q;
                }
            }
            // The ids go to pickRandomIds with a closing zero, which is cut off again before the
            // chapters are joined. From 4, 9, 0 and 12, 0 comes 4, 9, 12, and withClosingZero ends
            // the whole list once.
            ids << 0;
            pickRandomIds(ids, wanted, options.norand != 0);
            quiz += ids.first(ids.size() - 1);
        }
    }
    if (total <= 0)
        return 1020;
    options.None = flag(page.checked(QStringLiteral("None")));
    return createQuiz(to16(time), withClosingZero(quiz), eachQ, wait, showAnswer ? -1 : 0) != 0 ? 0 : 1009;
}

} // namespace

TestDefaults testDefaults(qint16 testType)
{
    const clsPaper &paper = gclsPaper();
    const clsOptions &options = gclsOptions();
    TestDefaults d;
    d.time = paper.totalTime;
    if (testType >= 1 && testType <= 14) {
        dao::RecordsetPtr rst;
        // A negative result of the query becomes a count of 0.
        d.count = qMax(0, gclsContentDB().getData(
                              QStringLiteral("SELECT Question.Id FROM QUESTION WHERE Question.testno = ? and"
                                             " (question.Difficulty_level not in (10)) ;"),
                              rst, {testType}));
    } else if (testType == -1) {
        d.count = qMax<qint32>(paper.minAdaptive, 25);
    } else if (testType == -3) {
        d.count = 15;
    } else if (testType == -2) {
        d.count = qMax<qint32>(qint32(paper.totalFinalTest) + 20, 40);
    } else if (testType < -10) {
        QList<qint32> ids;
        d.count = gclsSession().questioninchpater(QString::number(gclsSession().chapter_id), ids);
    } else {
        // Reached by the types without a rule of their own, such as -4 and -5; the 30 minutes
        // replace the paper's total time set above.
        d.count = paper.demoQuestion;
        d.time = 30;
    }
    d.passScore = paper.passScore;
    // Any stored value but 0 is on (the Create a Test dialog stores 1).
    d.learn = options.learnnow != 0;
    d.none = options.None != 0;
    d.keepOrder = options.norand != 0;
    return d;
}

void FixedTimeQuestions::load()
{
    QList<qint32> ids;
    gclsSession().getQuestionsIdArray(
        ids, QStringLiteral("SELECT Question.Id FROM QUESTION WHERE (question.Difficulty_level not in (10)) ;"), 0);
    categories.addData(ids, QStringLiteral("qus"));
    // Both counts start again from 0, since load can run repeatedly and the incorrect count is
    // summed over three categories.
    incorrectCount = 0;
    notAttemptedCount = 0;
    for (const QString &key : kIncorrect)
        incorrectCount += categories.CA.idCount(key);
    notAttemptedCount = categories.CA.idCount(kNotAttempted);
}

QList<qint32> FixedTimeQuestions::incorrectIds() const
{
    QList<qint32> ids;
    QSet<qint32> seen;
    for (const QString &key : kIncorrect) {
        const QList<qint32> list = categories.CA.value(key);
        // The first entry of a category's list is not taken as an id, here and in notAttemptedIds.
        // Lists with 5, 8 and 8, 3 after it give 5, 8, 3.
        for (qsizetype i = 1; i < list.size(); ++i) {
            if (list.at(i) > 0 && !seen.contains(list.at(i))) {
                seen.insert(list.at(i));
                ids << list.at(i);
            }
        }
    }
    return ids;
}

QList<qint32> FixedTimeQuestions::notAttemptedIds() const
{
    const QList<qint32> list = categories.CA.value(kNotAttempted);
    return list.size() > 1 ? list.mid(1) : QList<qint32>();
}

qint32 startTestFromOptions(TestOptionsPage &page, TestStartState &state)
{
    clsSession &session = gclsSession();
    clsOptions &options = gclsOptions();
    const clsPaper &paper = gclsPaper();
    const qint16 type = session.sessionTestType;

    // These three types leave before the shared options are read: the quiz reads its own, the
    // final test takes none from the page, and the custom test's session already exists.
    if (type == -3)
        return startQuiz(page);
    if (type == -2)
        return createFinalTest() != 0 ? 0 : 1009;
    if (type == 0)
        return 0;

    options.norand = flag(page.checked(QStringLiteral("rand")));
    options.None = flag(page.checked(QStringLiteral("None")));
    // The first of the elements sharing this id stands for learn mode off.
    options.learnnow = page.checked(QStringLiteral("rb_learn"), 0) ? 0 : 1;

    QList<qint32> fixedList;
    std::optional<qint32> countValue;
    if (type == -5) {
        if (page.checked(QStringLiteral("qtype"), 1)) {
            const QList<qint32> wrong = state.fixedTime.incorrectIds();
            QStringList markers;
            QVariantList params;
            for (qint32 id : wrong) {
                markers << QStringLiteral("?");
                params << id;
            }
            // The extra 0 keeps the IN list from being empty, which would not be valid SQL. Ids 5
            // and 8 give three markers, bound to 5, 8 and 0.
            markers << QStringLiteral("?");
            params << 0;
            session.getQuestionsIdArray(
                fixedList,
                QStringLiteral("SELECT Question.Id FROM QUESTION WHERE id in (%1);").arg(markers.join(QStringLiteral(", "))),
                0, QStringLiteral("ID"), params);
        } else {
            fixedList = withClosingZero(state.fixedTime.notAttemptedIds());
        }
        // The closing zero is no question, so 5, 8, 0 counts as 2. As the maximum is set to the
        // same number, only an empty list can fail the count check, with message 1020.
        countValue = qint32(fixedList.size()) - 1;
        state.maxQuestions = *countValue;
    } else {
        countValue = wholeValue(page.value(QStringLiteral("tot_q")));
    }

    qint32 count = 0, passing = 0, time = 0;
    if (const qint32 m = checkRange(countValue, 1, state.maxQuestions, 1020, 1021, count))
        return m;
    if (const qint32 m = checkRange(wholeValue(page.value(QStringLiteral("passScore"))), 1, 1000, 1018, 1019, passing))
        return m;
    if (const qint32 m = checkRange(wholeValue(page.value(QStringLiteral("tot_time"))), 1, 360, 1012, 1013, time))
        return m;

    qint32 made = 0;
    // A chapter test draws its count from the chapter's questions, and the fixed-time test takes
    // its whole list. The remaining types pass just the count on and leave the choice of questions
    // to createTest.
    if (type < -10) {
        QList<qint32> ids;
        session.questioninchpater(QString::number(session.chapter_id), ids);
        pickRandomIds(ids, count, options.norand != 0);
        made = session.createtestnew(0, paper.paperID, to16(time), to16(passing), ids, type);
    } else if (type == -5) {
        made = session.createtestnew(0, paper.paperID, to16(time), to16(passing), fixedList, type, nullptr,
                                     flag(options.learnnow != 0), flag(options.None != 0));
    } else {
        made = createTest(to16(count), QString::number(passing), QString::number(time));
    }
    return made != 0 ? 0 : 1009;
}
