// The answer options of one question against each other and against the
// question: their files, the markers the analysis names as correct, the
// instruction for the number of correct answers, module rows and the rules
// of quiz questions.

#include "diagnostics/diagnosticrun.h"

#include "core/clsdb.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// One option's marker and correct value, kept until every row is read, because the analysis is
// compared with all options together. An option with an empty marker is left out of that
// comparison.
struct AnswerMarker {
    QString marker;
    double correct = 0;
};

// The marker an option text carries for the analysis to name it: "<!$"
// and a letter, else the whole seq tag; empty when it has none.
QString markerOf(const QString &answer)
{
    const qsizetype dollar = answer.indexOf(QLatin1String("<!$"), 0, Qt::CaseSensitive);
    // The five characters are "<!$" and the two after it, so "<!$A-->" gives "<!$A-", and all five
    // must be found in the analysis.
    if (dollar >= 0)
        return answer.mid(dollar, 5);
    const qsizetype seq = answer.indexOf(QLatin1String("<seq"), 0, Qt::CaseSensitive);
    if (seq < 0)
        return QString();
    const qsizetype end = answer.indexOf(QLatin1String("/>"), seq, Qt::CaseSensitive);
    if (end < 0)
        return QString();
    // The 2 takes in the closing "/>": in "Yes <seq/>" seq is 4 and end is 8, so the 6 characters
    // "<seq/>" are returned.
    return answer.mid(seq, end + 2 - seq);
}

// A correct value above 0; one that is not a number is not correct.
double correctValue(const QVariant &value)
{
    // Null and unreadable text become 0, so the tests for a value above 0 treat such options as
    // wrong ones.
    return platform::numberOf(value).value_or(0);
}

} // namespace

// Reads the options once, counting the correct ones and collecting their markers, then tests these
// results against the analysis, the question text, the module text and the level. The latter three
// come from the current row of contentRecordset, so it must stand on the row of questionId. Each
// message added here begins with a line break, so the results can be joined without a separator.
QString DiagnosticRun::checkAns(qint32 questionId, const QString &analysis)
{
    const QString id = QString::number(questionId);
    QString question;
    QString moduleXml;
    std::optional<qint32> level;
    // Without a recordset both texts stay empty and level stays unset, which skips the popquiz
    // rules near the end.
    if (contentRecordset) {
        question = valueText(contentRecordset->Fields(QStringLiteral("question")));
        moduleXml = trimBlanks(valueText(contentRecordset->Fields(QStringLiteral("dragndrop"))));
        level = platform::wholeNumber<qint32>(contentRecordset->Fields(QStringLiteral("difficulty_level")));
    }

    QString lines;
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(QStringLiteral("SELECT id, answer, correct FROM Answer WHERE ques_id = ? "
                                                         "ORDER BY id"),
                                          rst, {questionId});
    int correctCount = 0;
    // Stays true until a correct option turns up among the first four rows, so the ORDER BY id
    // decides the outcome. If only the fifth option is correct, it is still true after the loop.
    bool firstFourFlag = true;
    // Every option is checked, also beyond the fifteenth.
    QList<AnswerMarker> answerMarkers;
    for (int i = 1; i <= n && rst && !rst->EOF(); ++i, rst->MoveNext()) {
        const double correct = correctValue(rst->Fields(QStringLiteral("correct")));
        const QString answer = valueText(rst->Fields(QStringLiteral("answer")));
        if (i <= 4 && correct > 0)
            firstFourFlag = false;
        qint16 pictures = 0;
        lines += checkimgsrc(answer, packageFolder, pictures);
        lines += checkshowme(answer, packageFolder);
        if (correct > 0)
            ++correctCount;
        answerMarkers.append({markerOf(answer), correct});
    }

    if (n > 1) {
        const qsizetype cr = analysis.indexOf(u'\r');
        // Only the first line of the analysis is searched for markers; without a carriage return
        // the whole text counts as that line.
        const QString firstLine = cr < 0 ? analysis : analysis.left(cr + 1);
        int mentioned = 0;
        bool missing = false;
        for (const AnswerMarker &entry : std::as_const(answerMarkers)) {
            if (entry.marker.isEmpty())
                continue;
            if (firstLine.contains(entry.marker, Qt::CaseSensitive)) {
                if (entry.correct > 0)
                    ++mentioned;
                else
                    lines += kCrLf + QStringLiteral("Wrong answer written as correct in question id:") + kTab + id;
            } else if (entry.correct > 0) {
                // Only remembered here, because an analysis that names no correct option at all is
                // not reported; that is known after the loop.
                missing = true;
            }
        }
        if (mentioned > 0 && missing)
            lines += kCrLf + QStringLiteral("Correct answer is not written as correct in question id:") + kTab + id;
        // This also catches correct options without a marker, which never set missing. With three
        // correct options, two named and the third unmarked, mentioned is 2 and correctCount is 3,
        // so only this message appears.
        if (mentioned > 1 && mentioned != correctCount)
            lines += kCrLf + QStringLiteral("Not all Correct answer is written as correct in question id:") + kTab
                     + id;
    }

    // The instruction is recognised by its number in the question text. Each flag accepts either
    // of two numbers, and several fits any count of correct answers from two up.
    auto has = [&question](int number) { return question.contains(QString::number(number)); };
    const bool two = has(1436) || has(1437);
    const bool three = has(1438) || has(1439);
    const bool several = has(1440) || has(1441);
    if (correctCount == 0) {
        lines += kCrLf + QStringLiteral("There are no correct answer for the question.") + id;
    } else if (correctCount == 1) {
        if (two || three || several)
            lines += kCrLf + QStringLiteral("Wrong instruction  found in question. ") + kTab + id;
    } else if (correctCount == 2) {
        // The two tests are independent, so one question can get both messages: with two correct
        // answers and only 1438 in the text, the instruction for two is absent and the one for
        // three is wrong.
        if (!two && !several)
            lines += kCrLf + QStringLiteral("Multiple correct choice instruction not found. ") + kTab + id;
        if (three)
            lines += kCrLf + QStringLiteral("Wrong instruction  found in question. ") + kTab + id;
    } else if (correctCount == 3) {
        if (!three && !several)
            lines += kCrLf + QStringLiteral("Multiple correct choice instruction not found. ") + kTab + id;
        if (two)
            lines += kCrLf + QStringLiteral("Wrong instruction found in question.") + kTab + id;
    } else {
        if (!several)
            lines += kCrLf + QStringLiteral("Multiple correct choice instruction not found.") + kTab + id;
        if (two || three)
            lines += kCrLf + QStringLiteral("Wrong instruction  found in question.") + kTab + id;
    }

    // The chain goes by the number of options, not of correct ones. A single option calls for
    // module text of more than 20 characters, while several options call for none; the text was
    // trimmed, so blanks alone count as none.
    if (n <= 0)
        lines += kCrLf + QStringLiteral("There are no answer found for question.") + kTab + id;
    else if (n == 1 && moduleXml.size() <= 20)
        lines += kCrLf + QStringLiteral("There are no special module detail for question.") + kTab + id;
    else if (n > 1 && !moduleXml.isEmpty())
        lines += kCrLf + QStringLiteral("There should not be dragdrop. Correct answer is more than one.") + kTab + id;

    if (level && *level >= 10) {
        if (correctCount > 1)
            lines += kCrLf + QStringLiteral("More than one answer correct for popquiz question ") + kTab + id;
        if (firstFourFlag)
            lines += kCrLf + QStringLiteral("Correct answer is not in first four for popquiz ") + kTab + id;
    }

    // A single option that is correct is normal and therefore left out by n > 1.
    if (n > 1 && n == correctCount)
        lines += kCrLf + QStringLiteral("All the answer is correct for the question") + kTab + id;
    return lines;
}
