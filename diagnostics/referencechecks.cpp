// What content texts refer to must be there: picture and show-me files in
// the package folder, and the notes a question refers to linked to it.

#include "diagnostics/diagnosticrun.h"

#include "core/clsdb.h"
#include "core/files.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// A note id written in content; 0 when it is not a whole number that fits.
qint32 noteId(const QString &text)
{
    return platform::wholeNumber<qint32>(trimAll(text)).value_or(0);
}

// The lines for every tag of that name whose attribute names a file that is
// not in the folder; counter rises once per tag found.
QString missingFiles(const QString &text, const QString &folder, const QString &tag, const QString &attribute,
                     const QString &line, qint16 *counter)
{
    QString lines;
    // Positions count from 1, so an empty text never enters the loop.
    qint32 pos = 1;
    while (pos > 0 && pos <= text.size()) {
        // Moves pos to the tag it found, or sets it to 0 when there are no more.
        const QString value = getTagAttribute(text, tag, attribute, pos);
        if (pos == 0)
            break;
        // Stops at 32767 instead of overflowing; show-me tags pass no counter.
        if (counter && *counter < std::numeric_limits<qint16>::max())
            ++*counter;
        // A tag without the attribute, or with an empty one, is counted but gives no line.
        if (!value.isEmpty() && !DiagnosticRun::referenceExists(folder, value))
            lines += kCrLf + line + value;
        // Steps past the start of this tag; without it the next search would find the same one
        // again.
        ++pos;
    }
    return lines;
}

} // namespace

bool DiagnosticRun::referenceExists(const QString &folder, const QString &name)
{
    // A web address is never a file of the package, so an img tag pointing at one is reported as
    // missing.
    if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1String("://")))
        return false;
    // Content written on Windows may separate folders with "\"; a page
    // loading the file reads it as "/" too.
    QString relative = name;
    // Converted before the name is judged, so that the check and the lookup see the same path:
    // pics\a.png is tested and opened as pics/a.png.
    relative.replace(u'\\', u'/');
    if (!isSafeRelativeName(relative))
        return false;
    // A name is only ever looked up as it stands: "*" or "?" match no other file.
    return QFileInfo(addBackslash(QString(folder).replace(u'\\', u'/')) + relative).isFile();
}

QString DiagnosticRun::checkimgsrc(const QString &text, const QString &folder, qint16 &pictureCount)
{
    // Adds to pictureCount without clearing it, so the caller sets the start value and can count
    // other pictures in the same number.
    return missingFiles(text, folder, QStringLiteral("img"), QStringLiteral("src"),
                        QStringLiteral("There are no such image: "), &pictureCount);
}

QString DiagnosticRun::checkshowme(const QString &text, const QString &folder)
{
    // The id attribute is looked up as the file name itself, just as it stands.
    return missingFiles(text, folder, QStringLiteral("sme"), QStringLiteral("id"),
                        QStringLiteral("There are no such show me: "), nullptr);
}

// Applies the picture and show-me checks to each case study. The lines name the missing file but
// not the case study that refers to it.
QString DiagnosticRun::checkcase()
{
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(QStringLiteral("SELECT content FROM casestudy"), rst);
    QString lines;
    for (int i = 0; i < n && rst && !rst->EOF(); ++i, rst->MoveNext()) {
        if (!checkPictures)
            continue;
        const QString content = valueText(rst->Fields(QStringLiteral("content")));
        // Needed only as an argument; the count is dropped.
        qint16 pictures = 0;
        lines += checkimgsrc(content, packageFolder, pictures);
        lines += checkshowme(content, packageFolder);
    }
    return lines;
}

// The same walk as checkcase, over the explanations of the notes. With checkPictures off it
// returns an empty text.
QString DiagnosticRun::checkfact()
{
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(QStringLiteral("SELECT explanation FROM fact"), rst);
    QString lines;
    for (int i = 0; i < n && rst && !rst->EOF(); ++i, rst->MoveNext()) {
        if (!checkPictures)
            continue;
        const QString explanation = valueText(rst->Fields(QStringLiteral("explanation")));
        qint16 pictures = 0;
        lines += checkimgsrc(explanation, packageFolder, pictures);
        lines += checkshowme(explanation, packageFolder);
    }
    return lines;
}

// Collects the snt tags first and then each of the two marks, so the slots follow the form of the
// reference and not its place in the text. A note referred to twice takes two slots. With 17
// references the result is 17 but only slots 1 to 15 are filled, so callers must limit their loop.
qint16 DiagnosticRun::getfactlist(const QString &text, std::array<qint32, kFactSlots + 1> &factIdList)
{
    qint16 count = 0;
    auto found = [&](const QString &value) {
        if (count < std::numeric_limits<qint16>::max())
            ++count;
        // The count was raised just before, so the first reference lands in slot 1. An id that
        // cannot be read still takes a slot, as 0.
        if (count <= kFactSlots)
            factIdList[count] = noteId(value);
    };
    qint32 pos = 1;
    while (pos > 0 && pos <= text.size()) {
        const QString value = getTagAttribute(text, QStringLiteral("snt"), QStringLiteral("refid"), pos);
        if (pos == 0)
            break;
        found(value);
        ++pos;
    }
    for (const QString &mark : {QStringLiteral("<!#="), QStringLiteral("<!&=")}) {
        // Each mark is searched from the start of the text again.
        pos = 1;
        while (pos > 0 && pos <= text.size()) {
            const QString value = getTextBetween(text, mark, QStringLiteral(">"), pos, true);
            if (pos == 0)
                break;
            found(value);
            ++pos;
        }
    }
    return count;
}

// Compares both ways: first each linked note is looked for in the text, then each reference found
// in the text is looked for among the links.
QString DiagnosticRun::checkfactforq(qint32 questionId, const QString &text)
{
    clsDB &db = gclsContentDB();
    const QString id = QString::number(questionId);
    QString lines;

    dao::RecordsetPtr links;
    const int n = db.getData(QStringLiteral("SELECT fact_id FROM question_fact WHERE ques_id = ?"), links,
                             {questionId});
    for (int i = 0; i < n && links && !links->EOF(); ++i, links->MoveNext()) {
        const QString factId = valueText(links->Fields(QStringLiteral("fact_id")));
        // Looks for the id as plain text anywhere in question or analysis, without going through
        // getfactlist.
        if (!text.contains(factId, Qt::CaseSensitive))
            lines += kCrLf + QStringLiteral("Fact id ") + factId + QStringLiteral(" not postioned in quesiton ") + kTab
                     + id;
    }

    std::array<qint32, kFactSlots + 1> factIdList{};
    const qint16 count = getfactlist(text, factIdList);
    // Limited to the slots that exist, since count may be higher than kFactSlots.
    for (int slot = 1; slot <= qMin<int>(count, kFactSlots); ++slot) {
        dao::RecordsetPtr link;
        if (db.getData(QStringLiteral("SELECT fact_id FROM question_fact WHERE fact_id = ? AND ques_id = ?"), link,
                       {factIdList[slot], questionId})
            > 0)
            continue;
        // A reference repeated in the text repeats this line. One whose id could not be read is
        // looked up as 0 and named so here.
        lines += kCrLf + QStringLiteral("Fact id ") + QString::number(factIdList[slot])
                 + QStringLiteral(" postioned but not assinged in quesiton ") + kTab + id;
    }
    return lines;
}
