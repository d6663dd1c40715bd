#include "sessions/casestudyview.h"

#include "content/clscasestudy.h"
#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/utility.h"
#include "render/clstemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// The parts that start at each "<" + name + "=caption>": the text runs to
// the next such marker or the end.
QList<CaseStudyPart> shortFormParts(const QString &text, const QString &marker)
{
    QList<CaseStudyPart> parts;
    qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype captionStart = at + marker.size();
        const qsizetype close = text.indexOf(u'>', captionStart);
        const qsizetype next = text.indexOf(marker, captionStart, Qt::CaseInsensitive);
        CaseStudyPart part;
        if (close < 0 || (next >= 0 && close > next)) {
            // A marker left open: its caption runs to the next one.
            part.caption = trimAll(text.mid(captionStart, (next < 0 ? text.size() : next) - captionStart));
        } else {
            part.caption = trimAll(text.mid(captionStart, close - captionStart));
            part.text = trimAll(text.mid(close + 1, (next < 0 ? text.size() : next) - close - 1));
        }
        parts << part;
        at = next;
    }
    return parts;
}

// The parts that start at each tag "<ov:cs..." with a caption attribute; the
// text keeps an empty tag of that name in front, as the pages expect.
QList<CaseStudyPart> tagFormParts(const QString &text, const QString &tag)
{
    QList<CaseStudyPart> parts;
    const QString marker = u'<' + tag;
    qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype next = text.indexOf(marker, at + marker.size(), Qt::CaseInsensitive);
        const qsizetype end = next < 0 ? text.size() : next;
        const qsizetype close = text.indexOf(u'>', at);
        CaseStudyPart part;
        const QString tagText = text.mid(at, (close < 0 || close > end ? end : close + 1) - at);
        qint32 pos = 1;
        part.caption = trimAll(getTagAttribute(tagText + u'>', tag, QStringLiteral("caption"), pos));
        if (close >= 0 && close < end)
            part.text = marker.toLower() + u'>' + trimAll(text.mid(close + 1, end - close - 1));
        parts << part;
        at = next;
    }
    return parts;
}

// The captions the sanitizer kept of a case study's tabs and sections (in
// the one form it writes them, the caption escaped), each made a heading of
// the page: a real one, read out as a heading.
QString withCaptionHeadings(const QString &html)
{
    static const struct {
        QLatin1StringView mark, end, open, close;
    } kinds[] = {{QLatin1StringView("<ov:cstab caption=\""), QLatin1StringView("\"></ov:cstab>"),
                  QLatin1StringView("<h2 class=\"case-tab\">"), QLatin1StringView("</h2>")},
                 {QLatin1StringView("<ov:csrb caption=\""), QLatin1StringView("\"></ov:csrb>"),
                  QLatin1StringView("<h3 class=\"case-section\">"), QLatin1StringView("</h3>")}};
    const QLatin1StringView any("<ov:cs");
    qsizetype at = html.indexOf(any);
    if (at < 0)
        return html;
    QString out;
    out.reserve(html.size() + 64);
    qsizetype copied = 0;
    while (at >= 0) {
        qsizetype next = at + any.size();
        for (const auto &kind : kinds) {
            if (!QStringView(html).sliced(at).startsWith(kind.mark))
                continue;
            const qsizetype captionAt = at + kind.mark.size();
            const qsizetype endAt = html.indexOf(kind.end, captionAt);
            if (endAt < 0)
                break;
            out += QStringView(html).sliced(copied, at - copied);
            out += kind.open;
            out += QStringView(html).sliced(captionAt, endAt - captionAt);
            out += kind.close;
            copied = next = endAt + kind.end.size();
            break;
        }
        at = html.indexOf(any, next);
    }
    out += QStringView(html).sliced(copied);
    return out;
}

} // namespace

namespace casestudy {

QList<CaseStudyPart> tabs(const QString &text)
{
    return shortFormParts(text, QStringLiteral("<tab=")) + tagFormParts(text, QStringLiteral("ov:cstab"));
}

QList<CaseStudyPart> sections(const QString &tabText)
{
    return shortFormParts(tabText, QStringLiteral("<rb=")) + tagFormParts(tabText, QStringLiteral("ov:csrb"));
}

bool isPlainFileName(const QString &fileName)
{
    if (fileName.size() < 4 || fileName.contains(QLatin1String("..")))
        return false;
    for (const QChar c : fileName) {
        if (c.unicode() < 32 || QStringView(u"/\\:\"'<>").contains(c))
            return false;
    }
    return true;
}

QString pictureDescription(const QString &path)
{
    // A picture larger than this is not read for its words.
    constexpr qint64 kMostBytes = 4 * 1024 * 1024;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMostBytes)
        return QString();
    QString text;
    if (info.suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        // The title that stands directly in the root element describes the
        // whole picture; nested titles name its parts.
        QXmlStreamReader xml(&file);
        int depth = 0;
        while (!xml.atEnd() && text.isEmpty()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                if (depth == 1 && xml.name() != QLatin1String("svg"))
                    break;
                if (depth == 2 && xml.name() == QLatin1String("title")) {
                    text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    break;
                }
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
    } else {
        QImageReader reader(path);
        text = reader.text(QStringLiteral("Description"));
        if (trimAll(text).isEmpty())
            text = reader.text(QStringLiteral("Title"));
    }
    return trimAll(text.simplified());
}

QString exhibitImage(const QString &packageFolder, const QString &fileName)
{
    if (!isPlainFileName(fileName) || packageFolder.isEmpty())
        return QString();
    const QString path = QDir(packageFolder).filePath(fileName);
    const QString address = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    // The picture's own words, never its file name: a name such as
    // "t568b.svg" would tell the answer.
    const QString description = pictureDescription(path);
    return QStringLiteral("<img class=\"exhibit\" src=\"") + address + QStringLiteral("\" alt=\"")
        + escapeUserText(description.isEmpty() ? QStringLiteral("Exhibit") : description) + QStringLiteral("\">");
}

QString page(const QString &text, const QString &documentTitle, bool ownMarkup)
{
    clsTemplate tpl;
    tpl.ReadTemplateFromFile(QStringLiteral("caseStudy.html"));
    tpl.setFont();
    tpl.SetVariable(QStringLiteral("caseStudyDetails"),
                    ownMarkup ? text : withCaptionHeadings(sanitizeContentHTML(text)));
    tpl.SetVariable(QStringLiteral("documentTitle"), escapeUserText(documentTitle));
    return tpl.GenerateOutputToString();
}

} // namespace casestudy

void CaseStudyView::load(const clsCaseStudy &cs, const QString &figure, const QString &packageFolder,
                         const QString &packageCode)
{
    tabs.clear();
    const QString detail = trimAll(cs.csDetail);
    exhibitOnly = detail.isEmpty();
    if (exhibitOnly) {
        caption = QStringLiteral("Exhibit");
    } else {
        caption = cs.csTypeDesc + cs.csTitle;
        tabs << CaseStudyPart{QStringLiteral("&All"), detail};
        tabs << casestudy::tabs(detail);
    }
    // A name too short for a picture is no exhibit; a name that is not a
    // plain file name is not looked up either.
    exhibit = casestudy::exhibitImage(packageFolder, trimAll(figure));
    if (!exhibit.isEmpty())
        tabs << CaseStudyPart{QStringLiteral("&Exhibit"), exhibit};
    // Without a case study the title names the exhibit, not an empty one.
    documentTitle = packageCode + QStringLiteral(" - ")
        + (exhibitOnly ? caption : cs.csTypeDesc + QStringLiteral(": ") + cs.csTitle);
}
