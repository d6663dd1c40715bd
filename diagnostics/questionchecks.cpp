// Every question of the package: analysis, pictures and show-me files,
// exhibits and case studies against the instructions the question carries,
// module pictures and kinds, left-over comments, then its answers and its
// note links.

#include "diagnostics/diagnosticrun.h"

#include "modules/clssminterface.h"
#include "core/clsdb.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// Instruction numbers a question text names by their digits.
const QString kExhibit = QStringLiteral("1355");
const QString kCaseStudyA = QStringLiteral("1351");
const QString kCaseStudyB = QStringLiteral("1359");

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

// Reads the case study ids first, then walks the questions once, collecting report lines and
// counting pictures and kinds on the way. The lines are returned; the totals go both into the last
// of them and into the summary row. An empty table still yields the three total lines and nine
// cells.
QString DiagnosticRun::checkquestion()
{
    clsDB &db = gclsContentDB();

    // The case studies there are: a question pointing at none has none.
    m_caseStudies.clear();
    {
        dao::RecordsetPtr cases;
        const int n = db.getData(QStringLiteral("SELECT id FROM casestudy"), cases);
        for (int i = 0; i < n && cases && !cases->EOF(); ++i, cases->MoveNext()) {
            // An id that gives no whole number is left out, so questions pointing at it count as
            // having no case study.
            if (const std::optional<qint32> id = platform::wholeNumber<qint32>(cases->Fields(QStringLiteral("id"))))
                m_caseStudies.insert(*id);
        }
    }

    std::array<qint32, kKinds> kinds{};
    qint32 withPicture = 0;
    QString lines;
    clsSMInterface modules;

    contentRecordset.reset();
    // The member recordset is used because checkAns reads the row it stands on. It has to stay on
    // this question until that call is done.
    const int n = db.getData(QStringLiteral("SELECT * FROM Question"), contentRecordset);
    for (int row = 0; row < n && contentRecordset && !contentRecordset->EOF(); ++row) {
        // A second pointer to the same recordset, so that MoveNext at the end of the loop moves
        // the one this row came from.
        const dao::RecordsetPtr rst = contentRecordset;
        // An id that cannot be read becomes 0, and the findings below then name question 0.
        const qint32 questionId = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("id"))).value_or(0);
        const QString id = QString::number(questionId);
        const std::optional<qint32> level = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("difficulty_level")));
        const QVariant analysisValue = rst->Fields(QStringLiteral("analysis"));
        const QString question = valueText(rst->Fields(QStringLiteral("question")));
        const QString analysis = valueText(analysisValue);
        const std::optional<qint32> caseId = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("caseid")));
        // Packages write 0 where there is no case study.
        const bool hasCaseStudy = caseId && *caseId > 0 && m_caseStudies.contains(*caseId);

        // Level 11 raises kinds[11], for example. Levels below 10 are not counted here, since
        // those slots belong to the module types.
        if (level && *level >= 10 && *level < kKinds)
            ++kinds[size_t(*level)];

        // The length includes any markup: 20 characters are still reported, 21 pass. Questions of
        // level 10 and above, or without a readable level, are exempt.
        if (level && *level < 10 && (isNull(analysisValue) || analysis.size() <= 20))
            lines += kCrLf + QStringLiteral("Analysis not found for question: ") + kTab + id;

        qint16 pictureCount = 0;
        // Everything in this block depends on checkPictures, the case study instructions and
        // module kinds included. When it is off, the picture total and kinds 0 to 9 stay 0 in the
        // summary.
        if (checkPictures) {
            lines += checkimgsrc(question + analysis, packageFolder, pictureCount);
            lines += checkshowme(question + analysis, packageFolder);

            const QString figure = trimBlanks(valueText(rst->Fields(QStringLiteral("figure"))));
            if (!figure.isEmpty()) {
                if (!question.contains(kExhibit))
                    lines += kCrLf + QStringLiteral("Instruction for exhibit not found for question: ") + kTab + id;
                // The figure counts as a picture even when its file is missing.
                ++pictureCount;
                if (!referenceExists(packageFolder, figure))
                    lines += kCrLf + QStringLiteral("There are no such image: ") + figure
                             + QStringLiteral(" for question  ") + kTab + id;
            } else if (question.contains(kExhibit) && !hasCaseStudy) {
                // Reached only when the text carries the exhibit instruction, the figure is blank
                // and no existing case study could stand in for it.
                lines += kCrLf
                         + QStringLiteral("Instruction for exhibit is assinged by no exhibit or case study found for "
                                          "question: ")
                         + kTab + id;
            }

            if (question.contains(kCaseStudyA) || question.contains(kCaseStudyB)) {
                if (!hasCaseStudy)
                    lines += kCrLf
                             + QStringLiteral("Instruction for case study is assigned but case study not present for "
                                              "question : ")
                             + kTab + id;
            } else if (caseId && *caseId > 0 && !question.contains(kExhibit)) {
                // The stored id is tested here, not hasCaseStudy. A question with caseid 7 is
                // reported when its text names none of the three instructions, even if the
                // casestudy table has no row 7.
                lines += kCrLf
                         + QStringLiteral("Instruction for case study is not assigned for case study type question : ")
                         + kTab + id;
            }

            const QString moduleXml = valueText(rst->Fields(QStringLiteral("dragndrop")));
            if (!moduleXml.isEmpty()) {
                ++pictureCount;
                qint32 pos = 1;
                // The search starts at pos and leaves it at 0 when the mark is absent, in which
                // case no file is looked up. A mark with an empty name is reported, because
                // referenceExists refuses empty names.
                const QString background = getTextBetween(moduleXml, QStringLiteral("<BackPic="), QStringLiteral(">"),
                                                          pos, true);
                if (pos > 0 && !referenceExists(packageFolder, background))
                    lines += kCrLf + QStringLiteral("There are no such image:") + background
                             + QStringLiteral("for question  ") + kTab + id;
                const qint32 kind = modules.parseModuleType(moduleXml);
                // The range test keeps an unknown kind from indexing outside the array.
                if (kind >= 0 && kind < kKinds)
                    ++kinds[size_t(kind)];
            }
        }
        // Counts questions, not pictures: one with three img tags and a figure adds 1.
        if (pictureCount > 0)
            ++withPicture;

        if (checkReferenceLine) {
            // Lower-cased so that the tags are found in whatever case they were written.
            const QString lower = analysis.toLower();
            if (!lower.contains(QLatin1String("<ov:ref")) && !lower.contains(QLatin1String("reference>")))
                lines += kCrLf + QStringLiteral("No reference line found for question ") + kTab + id;
        }

        if (analysis.toLower().contains(QLatin1String("<!-")) || question.contains(QLatin1String("<?")))
            lines += kCrLf + QStringLiteral("In line comment found for question ") + kTab + id;

        lines += checkAns(questionId, analysis);
        lines += checkfactforq(questionId, question + analysis);

        rst->MoveNext();
    }

    lines += kCrLf + QStringLiteral("Question with image: ") + QString::number(withPicture);
    lines += kCrLf + QStringLiteral("Question in Quiz: ") + QString::number(kinds[10]);
    lines += kCrLf + QStringLiteral("Question both in Quiz and Predefined: ") + QString::number(kinds[11]);
    summaryText += kTab + QString::number(withPicture);
    // This order is the column order of the summary row and has to agree with the titles of
    // headerLine. With the picture count before them these make the nine cells; the other kinds
    // are counted but not shown.
    for (int kind : {4, 1, 6, 7, 8, 9, 10, 11})
        summaryText += kTab + QString::number(kinds[size_t(kind)]);
    return lines;
}
