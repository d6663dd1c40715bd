/*
 * Builds the HTML report pages by setting template variables and adding a block per row, and turns
 * readiness rows back into re-test sessions. The two readiness pages share one builder and hand
 * the caller the table they were built from. A later re-test looks up row numbers in that table,
 * so the caller must keep it unchanged in between. The history page queries the user database on
 * each call and also writes a flag on the shared paper object.
 */
#include "sessions/reports.h"

#include "content/sessionscore.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "render/clstemplate.h"
#include "sessions/clssession.h"
#include "sessions/customtest.h"

#include <QLocale>

#include <cmath>

#include <limits>

namespace {

QString num(qint64 n)
{
    return QString::number(n);
}

// A score of a readiness table: written in the user's number format, read
// back in it (or in the C form).
std::optional<double> scoreOf(const QString &text)
{
    bool ok = false;
    // The user's format comes first, so with a decimal comma "7,5" reads as 7.5. Text it rejects,
    // or that gives infinity or NaN, goes on to platform::numberOf.
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(value))
        return value;
    return platform::numberOf(text);
}

// A value that wholeNumber cannot give as a 32-bit number becomes 0, so a bar or percentage always
// gets some number.
qint32 roundedWidth(double value)
{
    return platform::wholeNumber<qint32>(value).value_or(0);
}

// The ids of an id list of a readiness table ("12,15,0"), each checked to be
// a whole number; the closing 0 and anything else are left out.
void addIds(const QString &list, QList<qint64> &ids)
{
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<qint64> id = platform::wholeNumber<qint64>(part);
        if (id && *id != 0)
            ids << *id;
    }
}

// An IN list of whole numbers only, never empty.
QString inList(const QList<qint64> &ids)
{
    QString text;
    for (qint64 id : ids)
        text += QString::number(id) + u',';
    // Each id brings its own comma, so 12 and 15 give "12,15,0" and an empty list gives "0", which
    // is still valid inside IN ( ).
    return text + u'0';
}

QString readinessPage(const QString &file, const QString &block, const QString &idName, const QString &nameName,
                      const QString &percentName, const ReadinessTable &table)
{
    clsTemplate page;
    page.ReadTemplateFromFile(file);
    page.setFont();
    // Row 0 is passed over. The table index itself goes to the page as the row's id, and
    // readinessQuestions later looks rows up by it, so a skipped short row leaves a gap and the
    // rows after it keep their numbers.
    for (qsizetype i = 1; i < table.size(); ++i) {
        const QStringList &row = table.at(i);
        if (row.size() < 8)
            continue;
        const ReadinessFigures f = readinessFigures(row);
        page.SetVariable(idName, num(i));
        page.SetVariableEsc(nameName, row.at(1));
        page.SetVariable(QStringLiteral("barWidth"), num(f.barWidth));
        page.SetVariable(QStringLiteral("failWidth"), num(f.failWidth));
        page.SetVariable(QStringLiteral("totalWidth"), num(f.totalWidth));
        page.SetVariable(percentName, num(f.percent) + u'%');
        page.SetVariable(QStringLiteral("questionCount"), num(platform::wholeNumber<qint32>(row.at(3)).value_or(0)));
        page.AddBlock(block);
    }
    return page.GenerateOutputToString();
}

} // namespace

// ---- test history -----------------------------------------------------------

QString getTestList()
{
    const clsPaper &paper = gclsPaper();
    QString list = QStringLiteral("<option selected value='-9'>ALL</option>"
                                  "<option value='-4'>Diagnostic</option>"
                                  "<option value='-5'>Time Test</option>"
                                  "<option value='0'>Custom</option>");
    // Chapter n gets the value -(n + 10), so chapter 1 is -11 and stays clear of the fixed types
    // -1 to -5. Predefined tests keep their positive number as value and show a letter: 1 is A, 2
    // is B.
    for (qint32 n = 1; n <= paper.totalChapter; ++n)
        list += QStringLiteral("<option value='-%1'>Chapter %2</option>").arg(n + 10).arg(n);
    for (qint32 n = 1; n <= paper.totalTest; ++n)
        list += QStringLiteral("<option value='%1'>Test %2</option>").arg(n).arg(QChar(64 + n));
    list += QStringLiteral("<option value='-1'>Adaptive</option>");
    if (paper.haveFinalTest)
        list += QStringLiteral("<option value='-2'>Final Test</option>");
    if (paper.haveQuiz)
        list += QStringLiteral("<option value='-3'>Quiz</option>");
    return list;
}

// The score is clamped first, so both bar parts stay between 1 and 251. A score of 705 gives 705 *
// 0.25 + 1 = 177.25, rounded to 177, and a rest of 295 * 0.25 + 1 = 74.75, which keeps its
// decimals.
HistoryFigures historyFigures(qint32 score)
{
    score = qBound(0, score, 1000);
    HistoryFigures f;
    f.barWidth = roundedWidth(score * 0.25 + 1);
    f.barWidthAll = QString::number((1000 - score) * 0.25 + 1, 'g', 15);
    f.marksPercent = scorePercent(score) + u'%';
    f.havewrong = score < 1000;
    return f;
}

QString getPerformanceHTML()
{
    clsPaper &paper = gclsPaper();
    const clsMessage &messages = gclsMessage();
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("performance.html"));
    page.setFont();
    page.SetVariable(QStringLiteral("testList"), getTestList());

    dao::RecordsetPtr rst;
    const qint32 n = gclsUserDB().getData(
        QStringLiteral("SELECT session.test_type, Session.Id,  Session.Date, Session.Marks, Session.Total_ques,"
                       " Session.Passing_score FROM  Session  where Session.Paper_id = ? and ((Session.Total_ques)>0 ) "),
        rst, {paper.paperID});
    // The row count is a 16-bit number.
    const qint32 rows = qMin<qint32>(n, std::numeric_limits<qint16>::max());
    bool listed = false;
    qint32 listedRows = 0;
    if (rows > 0 && rst) {
        rst->MoveFirst();
        // The loop ends at the row limit or at the end of the recordset, whichever comes first;
        // row doubles as the number shown on the page.
        for (qint32 row = 1; row <= rows && !rst->EOF(); ++row, rst->MoveNext()) {
            const qint32 id = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("Id"))).value_or(0);
            const qint32 marks = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("Marks"))).value_or(0);
            const qint32 total = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("Total_ques"))).value_or(0);
            const qint32 type = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("test_type"))).value_or(0);
            const qint32 score = clsSession::getMarksObtaind(id, marks, total);
            const HistoryFigures f = historyFigures(score);
            page.SetVariable(QStringLiteral("row"), num(row));
            page.SetVariable(QStringLiteral("testID"), num(id));
            page.SetVariable(QStringLiteral("testDate"), generalDateText(dateTimeOf(rst->Fields(QStringLiteral("Date")))));
            page.SetVariable(QStringLiteral("testtypeID"), num(type));
            // Negative types read messages below 6210: a quiz (-3) takes 6207, chapter 1 (-11)
            // takes 6199, and a custom test (0) takes 6210 itself.
            page.SetVariable(QStringLiteral("testType"), messages.msg(6210 + type));
            page.SetVariable(QStringLiteral("imgID"), num(messages.getImageNumber(score)));
            page.SetVariable(QStringLiteral("testRemark"), messages.getRemark(score));
            page.SetVariable(QStringLiteral("havewrong"), f.havewrong ? QStringLiteral("1") : QStringLiteral("0"));
            page.SetVariable(QStringLiteral("barWidth"), num(f.barWidth));
            page.SetVariable(QStringLiteral("barWidthAll"), f.barWidthAll);
            page.SetVariable(QStringLiteral("marksPercent"), f.marksPercent);
            page.SetVariable(QStringLiteral("score"), num(score));
            page.AddBlock(QStringLiteral("TestGraph"));
            listed = true;
            listedRows = row;
        }
    }
    // The number of digits in the last listed row number, so 120 rows give 3. It is set after the
    // loop because the count is known only then; with no rows it is 1.
    page.SetVariable(QStringLiteral("rowDigits"), num(num(listedRows).size()));
    // Once the last session is deleted the page says so again.
    paper.havehistory = listed;
    if (!listed)
        page.AddBlock(QStringLiteral("NoTestGraph"));
    return page.GenerateOutputToString();
}

// ---- readiness ----------------------------------------------------------------

ReadinessFigures readinessFigures(const QStringList &row)
{
    ReadinessFigures f;
    const double count = row.size() > 3 ? platform::numberOf(row.at(3)).value_or(0) : 0;
    // Returning the defaults here also keeps the divisions below from dividing by 0.
    if (count <= 0)
        return f;
    const double ready = row.size() > 6 ? scoreOf(row.at(6)).value_or(0) : 0;
    const double notReady = row.size() > 7 ? scoreOf(row.at(7)).value_or(0) : 0;
    // With 20 questions, 8 ready and 5 not ready, the parts are 8 * 300 / 20 = 120 and 75 pixels,
    // the remainder is 105 and the percentage 40.
    f.barWidth = roundedWidth(ready * 300 / count);
    f.failWidth = roundedWidth(notReady * 300 / count);
    // Taken by subtraction rather than rounded on its own, so the three parts add up to exactly
    // 300.
    f.totalWidth = 300 - f.barWidth - f.failWidth;
    f.percent = qMin(roundedWidth(ready * 100 / count), 100);
    return f;
}

QString getobjectiveReadinessHTML(ReadinessTable &table)
{
    // The caller's table is filled before the page is built from it, so the row ids on the page
    // match the table that is kept.
    table = gclsPaper().chapterPerformance();
    return readinessPage(QStringLiteral("objectivereadiness.html"), QStringLiteral("ChapterGraph"),
                         QStringLiteral("ChapterID"), QStringLiteral("ChapterName"), QStringLiteral("chapterPercent"),
                         table);
}

QString gettestReadinessHTML(ReadinessTable &table)
{
    table = gclsPaper().testPerformance();
    return readinessPage(QStringLiteral("testreadiness.html"), QStringLiteral("testGraph"), QStringLiteral("testID"),
                         QStringLiteral("testName"), QStringLiteral("testPercent"), table);
}

// The match is exact and case-sensitive. None makes readinessQuestions return 0 without running a
// query.
RetestKind retestKind(const QString &command)
{
    if (command == QLatin1String("retestcorrect"))
        return RetestKind::Correct;
    if (command == QLatin1String("retestwrong"))
        return RetestKind::Wrong;
    if (command == QLatin1String("retestall"))
        return RetestKind::All;
    if (command == QLatin1String("retestunattempted"))
        return RetestKind::Unattempted;
    return RetestKind::None;
}

qint32 readinessQuestions(const ReadinessTable &table, const QStringList &checkedRows, RetestKind kind,
                          QList<qint32> &ques)
{
    // Set first so that both early returns leave a valid empty list.
    ques = {0};
    if (kind == RetestKind::None)
        return 0;
    QList<qint64> wanted;
    QList<qint64> excluded;
    for (const QString &text : checkedRows) {
        // A row number from the page: a whole number naming a row of the table.
        const std::optional<qint32> r = platform::wholeNumber<qint32>(text);
        // Row 0 is refused as well, matching the page, which starts at 1. Six columns are needed
        // because the id lists sit in columns 2, 4 and 5.
        if (!r || *r < 1 || *r >= table.size() || table.at(*r).size() < 6)
            continue;
        const QStringList &row = table.at(*r);
        switch (kind) {
        case RetestKind::Correct: addIds(row.at(4), wanted); break;
        case RetestKind::Wrong: addIds(row.at(5), wanted); break;
        case RetestKind::All: addIds(row.at(2), wanted); break;
        // Unattempted is what remains of all ids after the correct and wrong ones are taken away.
        // With 12,15,18 in all, 12 correct and 15 wrong, only 18 is left. The exclusions of all
        // checked rows are pooled, so an id answered in one of them is left out even if another
        // row lists it.
        case RetestKind::Unattempted:
            addIds(row.at(2), wanted);
            addIds(row.at(4), excluded);
            addIds(row.at(5), excluded);
            break;
        case RetestKind::None: break;
        }
    }
    if (wanted.isEmpty())
        return 0;
    QString sql = QStringLiteral("select ID from question where id in (") + inList(wanted) + u')';
    if (kind == RetestKind::Unattempted)
        sql += QStringLiteral(" and id not in(") + inList(excluded) + u')';
    // The ids are looked up in the question table, so one that the package does not hold drops
    // out, and one listed in several rows comes back once.
    return gclsSession().getQuestionsIdArray(ques, sql, 0, QStringLiteral("ID"));
}

qint16 retestMinutes(qint32 n)
{
    // Computed in 64 bits so that a large n cannot overflow, then bounded so that the 16-bit cast
    // loses nothing. Ten questions give 55 minutes; from 23 questions on the result is 120.
    return qint16(qBound(qint64(0), 5 * (qint64(n) + 1), qint64(120)));
}

qint32 createReadinessTest(const QList<qint32> &ques, qint32 n)
{
    if (n <= 0)
        return 0;
    // 750 is the passing score, and the last 0 is the custom test type.
    return gclsSession().createtestnew(0, gclsPaper().paperID, retestMinutes(n), 750, ques, 0);
}
