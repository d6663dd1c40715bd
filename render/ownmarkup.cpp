#include "render/ownmarkup.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::string_view_literals;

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

// A character reference at text[at] ("&"), read as the browser reads one
// in an attribute value: the character, and the index past the reference;
// nothing for text that is no reference of the few the program writes
// (those the program's escaping makes and numeric ones), left as written.
std::optional<std::pair<QString, qsizetype>> reference(QStringView text, qsizetype at)
{
    const qsizetype semicolon = text.indexOf(u';', at + 1);
    if (semicolon < 0 || semicolon - at > 12)
        return std::nullopt;
    const QStringView name = text.mid(at + 1, semicolon - at - 1);
    static const struct
    {
        const char16_t *name;
        char16_t c;
    } named[] = {{u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", 0xA0}};
    for (const auto &n : named) {
        if (name == QStringView(n.name))
            return std::make_pair(QString(QChar(n.c)), semicolon + 1);
    }
    if (name.size() < 2 || name[0] != u'#')
        return std::nullopt;
    bool ok = false;
    const bool hex = name[1] == u'x' || name[1] == u'X';
    const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    const char32_t c = char32_t(code);
    return std::make_pair(QString::fromUcs4(&c, 1), semicolon + 1);
}

// An attribute value as the page reads it: line ends as LF, NUL as U+FFFD,
// character references read.
QString valueAsParsed(QStringView value)
{
    if (!value.contains(u'&'))
        return asParsed(value, false);
    QString out;
    qsizetype copied = 0;
    for (qsizetype i = value.indexOf(u'&'); i >= 0; i = value.indexOf(u'&', i + 1)) {
        const auto read = reference(value, i);
        if (!read)
            continue;
        out += asParsed(value.mid(copied, i - copied), false);
        out += read->first;
        copied = read->second;
        i = read->second - 1;
    }
    out += asParsed(value.mid(copied), false);
    return out;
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
        // Up to the first "-->" or "--!>" after "<!--", found in one pass
        // (a page holds many comments).
        for (qsizetype gt = s.indexOf(u'>', lt + 4); gt >= 0; gt = s.indexOf(u'>', gt + 1)) {
            if (gt - 2 >= lt + 4 && s[gt - 1] == u'-' && s[gt - 2] == u'-')
                return gt + 1;
            if (gt - 3 >= lt + 4 && s[gt - 1] == u'!' && s[gt - 2] == u'-' && s[gt - 3] == u'-')
                return gt + 1;
        }
        return s.size();
    }
    const qsizetype end = s.indexOf(u'>', lt + 1);
    return end < 0 ? s.size() : end + 1;
}

// Whether name is one of names (their lengths known when compiled: this
// runs for every tag of a page).
bool isOneOf(QStringView name, std::initializer_list<std::u16string_view> names)
{
    const std::u16string_view wanted(name.utf16(), std::size_t(name.size()));
    for (const std::u16string_view n : names) {
        if (n == wanted)
            return true;
    }
    return false;
}

// Elements whose text the browser does not read as markup.
bool isRawText(QStringView name)
{
    return isOneOf(name, {u"script"sv, u"style"sv, u"xmp"sv, u"iframe"sv, u"noembed"sv, u"noframes"sv,
                          u"noscript"sv, u"textarea"sv, u"title"sv});
}

// Start tags never taken into a page as elements of their own.
bool isMarkable(QStringView name)
{
    return !isOneOf(name, {u"html"sv, u"head"sv, u"body"sv, u"frameset"sv, u"frame"sv, u"template"sv, u"script"sv,
                           u"style"sv});
}

// Elements that give a command, or whose state a command reads.
bool isField(QStringView name)
{
    return isOneOf(name, {u"label"sv, u"input"sv, u"select"sv, u"option"sv, u"textarea"sv});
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

// A tag as the browser's tokenizer finds it: where it starts, where its
// name ends, whether it is an end tag, and its name in lower case (empty for
// a name longer than any the program looks for).
struct StartTag
{
    qsizetype lt = 0;
    qsizetype nameEnd = 0;
    bool end = false;
    char16_t lower[12] = {};
    QStringView name;

    bool is(std::u16string_view wanted) const { return isOneOf(name, {wanted}); }
    bool rawText() const { return isRawText(name) || is(u"plaintext"sv); }
};

// Text is looked through for tags a block at a time.
constexpr qsizetype kBlock = 2048;

// Calls visit for each tag of the text, in order, past comments and other
// markup declarations; visit returns where to go on from. reached(at) says
// that no tag starts before at but those visited: it comes before each tag
// and at least once a block of text, so that a writer close behind the
// reading finds the text still in the cache.
template <typename Visit, typename Reached>
void forEachTag(QStringView s, Visit &&visit, Reached &&reached)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype blockEnd = std::min(n, i + kBlock);
        const qsizetype lt = s.first(blockEnd).indexOf(u'<', i);
        if (lt < 0 && blockEnd < n) {
            i = blockEnd;
            reached(i);
            continue;
        }
        if (lt < 0 || lt + 1 >= n)
            return;
        reached(lt);
        const QChar c = s[lt + 1];
        if (c == u'!' || c == u'?') {
            i = skipDeclaration(s, lt);
            continue;
        }
        StartTag tag;
        tag.lt = lt;
        tag.end = c == u'/';
        const qsizetype nameStart = tag.end ? lt + 2 : lt + 1;
        if (nameStart >= n || !isAsciiLetter(s[nameStart])) {
            // "</>" is dropped, "</" before anything else starts a comment
            // up to ">"; a "<" before anything else is text.
            i = tag.end ? skipDeclaration(s, lt) : lt + 1;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && !isSpace(s[nameEnd]) && s[nameEnd] != u'/' && s[nameEnd] != u'>')
            ++nameEnd;
        tag.nameEnd = nameEnd;
        const qsizetype size = nameEnd - nameStart;
        if (size < qsizetype(std::size(tag.lower))) {
            for (qsizetype k = 0; k < size; ++k) {
                char16_t u = s[nameStart + k].unicode();
                if (u >= u'A' && u <= u'Z')
                    u = char16_t(u + 32);
                tag.lower[k] = u;
            }
            tag.name = QStringView(tag.lower, size);
        }
        i = visit(tag);
    }
}

template <typename Visit>
void forEachTag(QStringView s, Visit &&visit)
{
    forEachTag(s, std::forward<Visit>(visit), [](qsizetype) {});
}

// Elements that run script, or hold a document that may.
bool scriptCapable(QStringView name)
{
    return isOneOf(name, {u"script"sv, u"iframe"sv, u"frame"sv, u"frameset"sv, u"object"sv, u"embed"sv, u"applet"sv,
                          u"portal"sv, u"svg"sv, u"math"sv, u"base"sv});
}

// An attribute that runs script: an event handler, a frame's document, a
// refresh, or a value that may be a script address (read as the browser
// reads it; a reference this side cannot read counts as one).
bool scriptCapable(QStringView name, QStringView attribute, QStringView value)
{
    if (attribute.size() > 2 && (attribute[0].unicode() | 0x20) == u'o' && (attribute[1].unicode() | 0x20) == u'n')
        return true;
    if ((attribute.size() == 6 && attribute.compare(QLatin1String("srcdoc"), Qt::CaseInsensitive) == 0)
        || (isOneOf(name, {u"meta"sv}) && attribute.compare(QLatin1String("http-equiv"), Qt::CaseInsensitive) == 0))
        return true;
    if (!value.contains(u':') && !value.contains(u'&'))
        return false;
    if (value.contains(u'&')) {
        const QString read = valueAsParsed(value);
        for (qsizetype i = read.indexOf(u'&'); i >= 0; i = read.indexOf(u'&', i + 1)) {
            if (i + 1 < read.size() && (read[i + 1].isLetterOrNumber() || read[i + 1] == u'#'))
                return true;
        }
        return read.contains(QLatin1String("script"), Qt::CaseInsensitive);
    }
    return value.contains(QLatin1String("script"), Qt::CaseInsensitive);
}

} // namespace

namespace ownmarkup {

QString attributeName()
{
    return QStringLiteral("qm");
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

QString scriptMark()
{
    static const QString text = [] {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        const QByteArray secret = QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
        return QStringLiteral(" data-qm-script=\"%1\"").arg(QString::fromLatin1(secret));
    }();
    return text;
}

QString marked(const QString &html)
{
    const QStringView s(html);
    QString out;
    qsizetype copied = 0;
    int inTemplate = 0;
    forEachTag(s, [&](const StartTag &tag) {
        if (tag.end) {
            if (tag.is(u"template"sv) && inTemplate > 0)
                --inTemplate;
            return scanAttributes(s, tag.nameEnd, [](QStringView, QStringView) {});
        }
        bool command = false, script = scriptCapable(tag.name);
        const qsizetype after = scanAttributes(s, tag.nameEnd, [&](QStringView attribute, QStringView value) {
            if (attribute.compare(QLatin1String("func"), Qt::CaseInsensitive) == 0
                || attribute.compare(QLatin1String("contenteditable"), Qt::CaseInsensitive) == 0)
                command = true;
            if (!script && scriptCapable(tag.name, attribute, value))
                script = true;
        });
        const bool own = inTemplate == 0 && (command || isField(tag.name)) && isMarkable(tag.name);
        if (own || script) {
            out += s.mid(copied, tag.nameEnd - copied);
            if (own)
                out += mark();
            if (script)
                out += scriptMark();
            copied = tag.nameEnd;
        }
        if (tag.is(u"template"sv))
            ++inTemplate;
        return tag.rawText() ? skipRawText(s, after, tag.name) : after;
    });
    if (copied == 0)
        return html;
    out += s.mid(copied);
    return out;
}

QString WrittenTag::attribute(const QString &wanted) const
{
    for (const auto &a : attributes) {
        if (a.first.compare(wanted, Qt::CaseInsensitive) == 0)
            return a.second;
    }
    return QString();
}

bool WrittenTag::hasAttribute(const QString &wanted) const
{
    for (const auto &a : attributes) {
        if (a.first.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether an attribute's name, as the browser reads it, is the mark's.
bool isMarkName(QStringView attribute)
{
    static const QString name = attributeName();
    return attribute.size() == name.size() && attribute.compare(name, Qt::CaseInsensitive) == 0;
}

struct Issuer
{
    // The changes the text gets, in order: the program's marks (value put in
    // once it is known whether the page holds script), the run's script
    // marks dropped, and marks of the page's own markup renamed.
    enum class Edit { Value, Drop, Rename };
    struct Change
    {
        qsizetype at = 0;
        qsizetype removed = 0;
        Edit edit = Edit::Drop;
    };

    // Reads the tags: their changes, the tags of the program's marks (their
    // values come in the order of their tags), and whether the page holds
    // script of its own. reached(at) as forEachTag says it: the changes
    // before at are all in.
    template <typename Reached>
    static void readTags(QStringView s, std::vector<Change> &changes, Written &written, bool &scriptFree,
                         Reached &&reached)
    {
        const QString own = mark();
        const QString script = scriptMark();
        std::vector<Written::Tag> &tags = written.m_tags;
        forEachTag(
            s,
            [&](const StartTag &tag) {
                qsizetype at = tag.nameEnd;
                const bool ours = s.mid(at, own.size()) == own;
                if (ours)
                    at += own.size();
                const bool ourScript = s.mid(at, script.size()) == script;
                const qsizetype attributes = ourScript ? at + script.size() : at;
                const bool check = scriptFree && !ourScript && !tag.end;
                if (check && scriptCapable(tag.name))
                    scriptFree = false;
                if (!tag.end && (ours || ourScript)) {
                    changes.push_back({tag.nameEnd, attributes - tag.nameEnd, ours ? Edit::Value : Edit::Drop});
                    if (ours)
                        tags.push_back({0, tag.lt, tag.nameEnd});
                }
                const qsizetype after = scanAttributes(s, attributes, [&](QStringView attribute, QStringView v) {
                    if (check && scriptFree && scriptCapable(tag.name, attribute, v))
                        scriptFree = false;
                    if (!tag.end && isMarkName(attribute))
                        changes.push_back({attribute.data() - s.data(), attribute.size(), Edit::Rename});
                });
                return !tag.end && tag.rawText() ? skipRawText(s, after, tag.name) : after;
            },
            std::forward<Reached>(reached));
    }

    // Whether the values of a text read take keys.
    static bool keyed(Values values, bool scriptFree) { return values == Values::Keyed || !scriptFree; }

    // The tags read first, then written (a body written in place).
    static std::vector<Change> read(const QString &text, Values values, Written &written, bool &scriptFree)
    {
        std::vector<Change> changes;
        // A text without a start tag holds nothing to change.
        if (!text.contains(u'<'))
            return changes;
        readTags(text, changes, written, scriptFree, [](qsizetype) {});
        if (changes.empty())
            return changes;
        written.m_keyed = keyed(values, scriptFree);
        if (written.m_keyed) {
            // Fresh keys from the system, all at once.
            std::vector<quint64> keys(written.m_tags.size());
            QRandomGenerator::system()->fillRange(keys.data(), qsizetype(keys.size()));
            for (size_t k = 0; k < keys.size(); ++k)
                written.m_tags[k].key = keys[k];
        }
        if (!written.m_tags.empty())
            written.m_source = text;
        return changes;
    }

    // Room for what a change writes of its own (all ASCII), at most.
    static qsizetype room(size_t changes) { return qsizetype(changes) * (attributeName().size() + 40); }

    // ' qm="<value>"' into out: the key (keyed only), then the place, in
    // lower-case hexadecimal without leading zeros. Returns its length.
    static int value(char *out, bool keyed, quint64 key, quint64 place)
    {
        static const char hex[] = "0123456789abcdef";
        static const QByteArray name = attributeName().toLatin1();
        int n = 0;
        out[n++] = ' ';
        for (const char ch : name)
            out[n++] = ch;
        out[n++] = '=';
        out[n++] = '"';
        if (keyed) {
            for (int b = 60; b >= 0; b -= 4)
                out[n++] = hex[(key >> b) & 15];
        }
        char index[16];
        int digits = 0;
        for (quint64 x = place; digits == 0 || x > 0; x >>= 4)
            index[digits++] = hex[x & 15];
        while (digits > 0)
            out[n++] = index[--digits];
        out[n++] = '"';
        return n;
    }

    static const QByteArray &renamed()
    {
        static const QByteArray name = QByteArrayLiteral("data-qm-foreign");
        return name;
    }

    static Issued issue(const QString &text, Values values)
    {
        Issued issued;
        const std::vector<Change> changes = read(text, values, issued.written, issued.scriptFree);
        if (changes.empty()) {
            issued.text = text;
            return issued;
        }
        QString &out = issued.text;
        out.reserve(text.size() + room(changes.size()));
        const QStringView s(text);
        qsizetype copied = 0;
        quint64 place = 0;
        char buffer[64];
        for (const Change &c : changes) {
            out += s.mid(copied, c.at - copied);
            copied = c.at + c.removed;
            if (c.edit == Edit::Rename)
                out += QLatin1StringView(renamed());
            if (c.edit == Edit::Value) {
                const size_t tag = size_t(place);
                const int n = value(buffer, issued.written.m_keyed, issued.written.m_tags[tag].key, place++);
                out += QLatin1StringView(buffer, n);
            }
        }
        out += s.mid(copied);
        return issued;
    }

    // A whole page, read and written straight into UTF-8 in one pass: each
    // block of text goes out close behind its reading, while it is still in
    // the cache. What is not known until the page is read: the head (it
    // says whether the page holds script of its own) goes into room kept
    // for it, and the values, written without keys on a page that has shown
    // no script of its own yet, are written again with keys when some shows
    // up after them.
    struct PageWriter
    {
        PageWriter(QStringView text, const std::vector<Change> &read, std::vector<Written::Tag> &readTags,
                   qsizetype head, qsizetype room, QByteArray &bytes)
            : s(text), changes(read), tags(readTags), headAt(head), headRoom(room), out(bytes)
        {
        }
        QStringView s;
        const std::vector<Change> &changes;
        std::vector<Written::Tag> &tags;
        qsizetype headAt;
        qsizetype headRoom;
        QByteArray &out;
        QStringEncoder utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
        qsizetype at = 0;     // in out
        qsizetype headSlot = -1;
        qsizetype copied = 0; // of the text
        size_t next = 0;      // the next change
        quint64 place = 0;
        std::optional<bool> keyed; // known once the first value is written
        quint64 keys[64] = {};
        int keysLeft = 0;

        void room(qsizetype n)
        {
            if (out.size() - at < n)
                out.resize(std::max(out.size() * 2, at + n));
        }
        void text(qsizetype to)
        {
            if (to <= copied)
                return;
            const QStringView piece = s.mid(copied, to - copied);
            room(utf8.requiredSpace(piece.size()));
            at = utf8.appendToBuffer(out.data() + at, piece) - out.constData();
            copied = to;
        }
        // The text up to to, with the head's room where it goes (before a
        // change that stands at the same place).
        void textWithHead(qsizetype to)
        {
            if (headSlot < 0 && headAt <= to) {
                text(headAt);
                room(headRoom);
                headSlot = at;
                at += headRoom;
            }
            text(to);
        }
        quint64 key()
        {
            if (keysLeft == 0) {
                QRandomGenerator::system()->fillRange(keys);
                keysLeft = int(std::size(keys));
            }
            return keys[--keysLeft];
        }
        // Everything before to goes out (changes and text); whether the
        // values take keys is decided by what is read so far.
        void writeTo(qsizetype to, bool keyedNow)
        {
            for (; next < changes.size() && changes[next].at < to; ++next) {
                const Change &c = changes[next];
                textWithHead(c.at);
                copied = c.at + c.removed;
                if (c.edit == Edit::Rename) {
                    room(renamed().size());
                    std::memcpy(out.data() + at, renamed().constData(), size_t(renamed().size()));
                    at += renamed().size();
                }
                if (c.edit != Edit::Value)
                    continue;
                if (!keyed)
                    keyed = keyedNow;
                Written::Tag &tag = tags[size_t(place)];
                if (*keyed)
                    tag.key = key();
                room(64);
                at += value(out.data() + at, *keyed, tag.key, place++);
            }
            textWithHead(to);
        }
        // From the start again, the values now with keys.
        void rewind()
        {
            at = 0;
            headSlot = -1;
            copied = 0;
            next = 0;
            place = 0;
            keyed = true;
        }
    };

    static IssuedPage issuePage(const QString &text, Values values, qsizetype headAt,
                                const std::function<QString(bool scriptFree)> &head)
    {
        IssuedPage issued;
        // Both heads take the same room: the shorter goes after blanks,
        // which the browser skips where a head goes (before the page's
        // first element).
        QByteArray heads[2] = {head(false).toUtf8(), head(true).toUtf8()};
        const qsizetype headRoom = std::max(heads[0].size(), heads[1].size());
        for (QByteArray &h : heads)
            h.prepend(headRoom - h.size(), ' ');
        QByteArray &out = issued.bytes;
        out = QByteArray(QStringEncoder(QStringEncoder::Utf8).requiredSpace(text.size()) + headRoom, Qt::Uninitialized);
        std::vector<Change> changes;
        Written &written = issued.written;
        bool &scriptFree = issued.scriptFree;
        PageWriter writer(text, changes, written.m_tags, std::clamp<qsizetype>(headAt, 0, text.size()), headRoom, out);
        const auto caughtUp = [&] {
            // Values went out without keys, and the page has shown script.
            if (writer.keyed == false && !scriptFree) {
                writer.rewind();
                return false;
            }
            return true;
        };
        readTags(text, changes, written, scriptFree, [&](qsizetype reached) {
            const bool rewound = !caughtUp();
            if (rewound || reached - writer.copied >= kBlock)
                writer.writeTo(reached, keyed(values, scriptFree));
        });
        writer.writeTo(text.size(), keyed(values, scriptFree));
        if (!caughtUp())
            writer.writeTo(text.size(), true);
        std::memcpy(out.data() + writer.headSlot, heads[scriptFree].constData(), size_t(headRoom));
        out.truncate(writer.at);
        out.squeeze();
        if (!changes.empty())
            written.m_keyed = keyed(values, scriptFree);
        if (!written.m_tags.empty())
            written.m_source = text;
        return issued;
    }
};

std::optional<WrittenTag> Written::tag(QStringView value) const
{
    // Its own spelling only: lower-case hexadecimal, the key (keyed values
    // only), then the index without leading zeros.
    const qsizetype keyDigits = m_keyed ? 16 : 0;
    if (value.size() <= keyDigits || value.size() > keyDigits + 16
        || (value.size() > keyDigits + 1 && value[keyDigits] == u'0'))
        return std::nullopt;
    quint64 key = 0;
    quint64 index = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        quint64 &part = i < keyDigits ? key : index;
        part = (part << 4) | quint64(digit);
    }
    if (index >= m_tags.size())
        return std::nullopt;
    const Tag &t = m_tags[size_t(index)];
    if (t.key != key || t.start < 0)
        return std::nullopt;
    const QStringView s(m_source);
    WrittenTag written;
    written.name = asParsed(s.mid(t.start + 1, t.mark - t.start - 1), true);
    QStringList names;
    scanAttributes(s, t.mark + mark().size(), [&](QStringView attribute, QStringView attributeValue) {
        const QString name = asParsed(attribute, true);
        if (names.contains(name) || name == attributeName() || name == QLatin1String("data-qm-script"))
            return; // the first of the same name counts
        names << name;
        written.attributes.append({name, valueAsParsed(attributeValue)});
    });
    return written;
}

Issued issue(const QString &text, Values values)
{
    return Issuer::issue(text, values);
}

IssuedPage issuePage(const QString &text, Values values, qsizetype headAt,
                     const std::function<QString(bool scriptFree)> &head)
{
    return Issuer::issuePage(text, values, headAt, head);
}

} // namespace ownmarkup
