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

#include <algorithm>
#include <utility>

namespace {

// One caption marker of a case-study text.
struct Marker
{
    qsizetype at = 0;  // its "<"
    qsizetype end = 0; // after its ">"; for one left open, where its caption ends
    bool closed = false;
    QString caption;   // as written
};

// The markers "<" + name + "=caption>" in text order. A marker left open
// has a caption that runs to the next one.
QList<Marker> shortFormMarkers(const QString &text, const QString &marker)
{
    QList<Marker> found;
    qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype captionStart = at + marker.size();
        const qsizetype close = text.indexOf(u'>', captionStart);
        const qsizetype next = text.indexOf(marker, captionStart, Qt::CaseInsensitive);
        const qsizetype limit = next < 0 ? text.size() : next;
        Marker m;
        m.at = at;
        m.closed = close >= 0 && close < limit;
        m.end = m.closed ? close + 1 : limit;
        m.caption = text.mid(captionStart, (m.closed ? close : limit) - captionStart);
        found << m;
        at = next;
    }
    return found;
}

// Reads the rest of a tag from `from` as the browser does (its ">" is the
// first one outside a quoted value), up to `limit`: whether it closes, where
// it ends and the caption attribute's value. A value in quotes is the text
// between them, one without quotes the rest of the tag; without "=" the
// caption is empty.
void readTag(const QString &text, qsizetype from, qsizetype limit, Marker &m)
{
    const auto blank = [&text](qsizetype i) { return text.at(i).isSpace(); };
    bool named = false;
    qsizetype i = from;
    while (i < limit) {
        const QChar c = text.at(i);
        if (c == u'>') {
            m.closed = true;
            m.end = i + 1;
            return;
        }
        if (blank(i) || c == u'/') {
            ++i;
            continue;
        }
        const qsizetype nameStart = i;
        while (i < limit && !blank(i) && text.at(i) != u'=' && text.at(i) != u'>')
            ++i;
        const QStringView name = QStringView(text).sliced(nameStart, i - nameStart);
        while (i < limit && blank(i))
            ++i;
        if (i >= limit || text.at(i) != u'=')
            continue;
        ++i;
        while (i < limit && blank(i))
            ++i;
        QString value;
        if (i < limit && (text.at(i) == u'"' || text.at(i) == u'\'')) {
            const qsizetype quote = text.indexOf(text.at(i), i + 1);
            const qsizetype valueEnd = quote < 0 || quote >= limit ? limit : quote;
            value = text.mid(i + 1, valueEnd - i - 1);
            i = valueEnd + 1;
        } else {
            const qsizetype close = text.indexOf(u'>', i);
            const qsizetype valueEnd = close < 0 || close >= limit ? limit : close;
            value = text.mid(i, valueEnd - i);
            i = valueEnd;
        }
        if (!named && name.compare(QLatin1String("caption"), Qt::CaseInsensitive) == 0) {
            named = true;
            m.caption = value;
        }
    }
    m.closed = false;
    m.end = limit;
}

// The tags "<ov:cs..." in text order; each runs to the next one.
QList<Marker> tagFormMarkers(const QString &text, const QString &tag)
{
    QList<Marker> found;
    const QString marker = u'<' + tag;
    qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype next = text.indexOf(marker, at + marker.size(), Qt::CaseInsensitive);
        Marker m;
        m.at = at;
        readTag(text, at + marker.size(), next < 0 ? text.size() : next, m);
        found << m;
        at = next;
    }
    return found;
}

// The parts that start at each marker: the text runs to the next marker of
// the list or the end; a marker left open has no text. The tag form's text
// keeps an empty tag of that name in front (lead), as the pages expect.
QList<CaseStudyPart> partsOf(const QString &text, const QList<Marker> &markers, const QString &lead)
{
    QList<CaseStudyPart> parts;
    for (qsizetype i = 0; i < markers.size(); ++i) {
        const Marker &m = markers.at(i);
        const qsizetype next = i + 1 < markers.size() ? markers.at(i + 1).at : text.size();
        CaseStudyPart part;
        part.caption = casestudy::captionText(m.caption);
        if (m.closed)
            part.text = lead + trimAll(text.mid(m.end, next - m.end));
        parts << part;
    }
    return parts;
}

// The markers of both forms of tabs and sections written in the one form
// the sanitizer keeps, each with its caption's text: so every caption
// becomes a heading that reads as its tab or button does.
QString withCaptionMarks(const QString &text)
{
    if (!text.contains(u'<'))
        return text;
    struct Found
    {
        Marker marker;
        QLatin1StringView tag;
    };
    QList<Found> all;
    for (const auto &[shortForm, tag] :
         {std::pair{QLatin1StringView("<tab="), QLatin1StringView("ov:cstab")},
          std::pair{QLatin1StringView("<rb="), QLatin1StringView("ov:csrb")}}) {
        for (const Marker &m : shortFormMarkers(text, shortForm))
            all << Found{m, tag};
        for (const Marker &m : tagFormMarkers(text, tag))
            all << Found{m, tag};
    }
    if (all.isEmpty())
        return text;
    std::sort(all.begin(), all.end(), [](const Found &a, const Found &b) { return a.marker.at < b.marker.at; });
    QString out;
    out.reserve(text.size() + 32 * all.size());
    qsizetype copied = 0;
    for (const Found &f : all) {
        // A marker written inside another's caption is that caption's text.
        if (f.marker.at < copied)
            continue;
        out += QStringView(text).sliced(copied, f.marker.at - copied);
        out += u'<' + f.tag + QLatin1String(" caption=\"") + escapeUserText(casestudy::captionText(f.marker.caption))
            + QLatin1String("\">");
        copied = f.marker.end;
    }
    out += QStringView(text).sliced(copied);
    return out;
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
    return partsOf(text, shortFormMarkers(text, QStringLiteral("<tab=")), QString())
        + partsOf(text, tagFormMarkers(text, QStringLiteral("ov:cstab")), QStringLiteral("<ov:cstab>"));
}

QList<CaseStudyPart> sections(const QString &tabText)
{
    return partsOf(tabText, shortFormMarkers(tabText, QStringLiteral("<rb=")), QString())
        + partsOf(tabText, tagFormMarkers(tabText, QStringLiteral("ov:csrb")), QStringLiteral("<ov:csrb>"));
}

QString captionText(const QString &caption)
{
    const QString text = trimAll(contentPlainText(caption));
    // A caption of blanks alone (a tab character written "&Tab;") shows as
    // written rather than as nothing.
    return text.isEmpty() ? trimAll(caption) : text;
}

QString label(const QString &text)
{
    QString shown = text;
    return shown.replace(u'&', QLatin1String("&&"));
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
                    ownMarkup ? text : withCaptionHeadings(sanitizeContentHTML(withCaptionMarks(text))));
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
        for (const CaseStudyPart &tab : casestudy::tabs(detail))
            tabs << CaseStudyPart{casestudy::label(tab.caption), tab.text};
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
