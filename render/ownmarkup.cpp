#include "render/ownmarkup.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace {

// A start tag longer than this is not taken for one of ours.
constexpr qsizetype kMaxTag = 16384;

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The attributes of a start tag from at (just after its name), read as the
// browser's tokenizer reads them: each name and value (empty when there is
// none) goes to seen. Returns the index just after the tag's ">", or the
// text's end when there is none.
template <typename Seen>
qsizetype scanAttributes(QStringView s, qsizetype at, Seen &&seen)
{
    const qsizetype n = s.size();
    qsizetype i = at;
    while (i < n) {
        const QChar c = s[i];
        if (isSpace(c) || c == u'/') {
            ++i;
            continue;
        }
        if (c == u'>')
            return i + 1;
        // A name takes its first character whatever it is ("=" included).
        const qsizetype name = i++;
        while (i < n && !isSpace(s[i]) && s[i] != u'/' && s[i] != u'>' && s[i] != u'=')
            ++i;
        const QStringView attribute = s.mid(name, i - name);
        while (i < n && isSpace(s[i]))
            ++i;
        if (i >= n || s[i] != u'=') {
            seen(attribute, QStringView());
            continue;
        }
        ++i;
        while (i < n && isSpace(s[i]))
            ++i;
        if (i >= n) {
            seen(attribute, QStringView());
            return n;
        }
        const QChar quote = s[i];
        if (quote == u'"' || quote == u'\'') {
            const qsizetype close = s.indexOf(quote, i + 1);
            seen(attribute, s.mid(i + 1, (close < 0 ? n : close) - i - 1));
            if (close < 0)
                return n;
            i = close + 1;
        } else if (quote == u'>') {
            seen(attribute, QStringView());
            return i + 1;
        } else {
            const qsizetype value = i;
            while (i < n && !isSpace(s[i]) && s[i] != u'>')
                ++i;
            seen(attribute, s.mid(value, i - value));
        }
    }
    return n;
}

// Text as the browser's input stream gives it: line ends as LF, NUL as
// U+FFFD; names also in lower case.
QString asParsed(QStringView text, bool name)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                continue;
            c = u'\n';
        } else if (c == QChar(0)) {
            c = QChar(0xFFFD);
        } else if (name && c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + 32);
        }
        out += c;
    }
    return out;
}

// The element a start tag (from its "<" to its end) gives, as the page sees
// it: its name, then each attribute's name and value in their order. A tag
// whose values hold character references, or that may be foreign content,
// is given as written, for the page to read with the browser's parser.
QJsonValue tagAsParsed(QStringView tag)
{
    qsizetype nameEnd = 1;
    while (nameEnd < tag.size() && !isSpace(tag[nameEnd]) && tag[nameEnd] != u'/' && tag[nameEnd] != u'>')
        ++nameEnd;
    const QString name = asParsed(tag.mid(1, nameEnd - 1), true);
    bool plain = name != QLatin1String("svg") && name != QLatin1String("math");
    QJsonArray element{name};
    QStringList names;
    scanAttributes(tag, nameEnd, [&](QStringView attribute, QStringView value) {
        if (value.contains(u'&'))
            plain = false;
        const QString parsed = asParsed(attribute, true);
        if (names.contains(parsed))
            return; // the first of the same name counts
        names << parsed;
        element << parsed << asParsed(value, false);
    });
    if (!plain)
        return tag.toString();
    return element;
}

// Past a comment, doctype or other markup declaration starting at lt.
qsizetype skipDeclaration(QStringView s, qsizetype lt)
{
    if (s.mid(lt, 4) == u"<!--") {
        // "<!-->" and "<!--->" end where they stand.
        if (s.mid(lt + 4, 1) == u">")
            return lt + 5;
        if (s.mid(lt + 4, 2) == u"->")
            return lt + 6;
        const qsizetype end = s.indexOf(u"-->", lt + 4);
        const qsizetype bang = s.indexOf(u"--!>", lt + 4);
        if (end < 0 && bang < 0)
            return s.size();
        if (bang >= 0 && (end < 0 || bang < end))
            return bang + 4;
        return end + 3;
    }
    const qsizetype end = s.indexOf(u'>', lt + 1);
    return end < 0 ? s.size() : end + 1;
}

// Elements whose text the browser does not read as markup.
bool isRawText(QStringView name)
{
    static const char16_t *const names[] = {u"script",  u"style",    u"xmp",      u"iframe", u"noembed",
                                            u"noframes", u"noscript", u"textarea", u"title"};
    for (const char16_t *raw : names) {
        if (name == QStringView(raw))
            return true;
    }
    return false;
}

// Start tags never taken into a page as elements of their own.
bool isMarkable(QStringView name)
{
    static const char16_t *const names[] = {u"html", u"head", u"body", u"frameset", u"frame",
                                            u"template", u"script", u"style"};
    for (const char16_t *never : names) {
        if (name == QStringView(never))
            return false;
    }
    return true;
}

// Past the text of a raw-text element that starts at at: at its end tag.
qsizetype skipRawText(QStringView s, qsizetype at, QStringView name)
{
    if (name == u"plaintext")
        return s.size();
    const QString close = QStringLiteral("</") + name.toString();
    for (qsizetype i = s.indexOf(close, at, Qt::CaseInsensitive); i >= 0;
         i = s.indexOf(close, i + 1, Qt::CaseInsensitive)) {
        const qsizetype after = i + close.size();
        if (after >= s.size() || isSpace(s[after]) || s[after] == u'/' || s[after] == u'>')
            return i;
    }
    return s.size();
}

QString escapeAttribute(QString text)
{
    text.replace(u'&', QLatin1String("&amp;"));
    text.replace(u'"', QLatin1String("&quot;"));
    text.replace(u'<', QLatin1String("&lt;"));
    text.replace(u'>', QLatin1String("&gt;"));
    return text;
}

} // namespace

namespace ownmarkup {

QString attributeName()
{
    return QStringLiteral("data-qm-own");
}

QString listName()
{
    return QStringLiteral("qm-own");
}

QString mark()
{
    static const QString text = [] {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        const QByteArray secret = QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
        return QStringLiteral(" %1=\"%2\"").arg(attributeName(), QString::fromLatin1(secret));
    }();
    return text;
}

QString marked(const QString &html)
{
    const QStringView s(html);
    const qsizetype n = s.size();
    QString out;
    qsizetype copied = 0;
    int inTemplate = 0;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = s.indexOf(u'<', i);
        if (lt < 0 || lt + 1 >= n)
            break;
        const QChar c = s[lt + 1];
        if (c == u'!' || c == u'?') {
            i = skipDeclaration(s, lt);
            continue;
        }
        const bool endTag = c == u'/';
        const qsizetype nameStart = endTag ? lt + 2 : lt + 1;
        if (nameStart >= n || !isAsciiLetter(s[nameStart])) {
            // "</>" is dropped, "</" before anything else starts a comment
            // up to ">"; a "<" before anything else is text.
            i = endTag ? skipDeclaration(s, lt) : lt + 1;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && !isSpace(s[nameEnd]) && s[nameEnd] != u'/' && s[nameEnd] != u'>')
            ++nameEnd;
        const QString name = s.mid(nameStart, nameEnd - nameStart).toString().toLower();
        bool hasFunc = false;
        const qsizetype end = scanAttributes(s, nameEnd, [&hasFunc](QStringView attribute, QStringView) {
            if (attribute.compare(QLatin1String("func"), Qt::CaseInsensitive) == 0)
                hasFunc = true;
        });
        if (endTag) {
            if (name == QLatin1String("template") && inTemplate > 0)
                --inTemplate;
            i = end;
            continue;
        }
        if (inTemplate == 0 && (hasFunc || name == QLatin1String("label")) && isMarkable(name)) {
            out += s.mid(copied, nameEnd - copied);
            out += mark();
            copied = nameEnd;
        }
        if (name == QLatin1String("template"))
            ++inTemplate;
        i = (isRawText(name) || name == QLatin1String("plaintext")) ? skipRawText(s, end, name) : end;
    }
    if (copied == 0)
        return html;
    out += s.mid(copied);
    return out;
}

Issued issue(const QString &text)
{
    const QString own = mark();
    Issued issued;
    std::vector<qsizetype> at;
    for (qsizetype found = text.indexOf(own); found >= 0; found = text.indexOf(own, found + own.size()))
        at.push_back(found);
    if (at.empty()) {
        issued.text = text;
        issued.tags = QStringLiteral("{}");
        return issued;
    }
    // Fresh values, taken from the system at once.
    std::vector<quint32> words(at.size() * 3);
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QStringView s(text);
    QJsonObject tags;
    issued.text.reserve(text.size() + qsizetype(at.size()) * 8);
    qsizetype pos = 0;
    for (size_t k = 0; k < at.size(); ++k) {
        const QString value = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(words.data() + k * 3), 3 * sizeof(quint32)).toHex());
        const QString attribute = QStringLiteral(" %1=\"%2\"").arg(attributeName(), value);
        const qsizetype after = at[k] + own.size();
        const qsizetype lt = text.lastIndexOf(u'<', at[k]);
        const qsizetype end = scanAttributes(s, after, [](QStringView, QStringView) {});
        if (lt >= 0 && end - lt <= kMaxTag)
            tags.insert(value, tagAsParsed(s.mid(lt, at[k] - lt).toString() + attribute
                                           + s.mid(after, end - after).toString()));
        issued.text += s.mid(pos, at[k] - pos);
        issued.text += attribute;
        pos = after;
    }
    issued.text += s.mid(pos);
    issued.tags = QString::fromUtf8(QJsonDocument(tags).toJson(QJsonDocument::Compact));
    return issued;
}

QString listElement(const QString &tags)
{
    return QStringLiteral("<meta name=\"%1\" content=\"%2\">").arg(listName(), escapeAttribute(tags));
}

} // namespace ownmarkup
