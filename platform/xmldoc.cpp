/*
 * Loads XML from a file or a string into a pugixml tree and reads it through light node handles.
 * load turns the file's bytes into UTF-8 and loadXml takes text; both end in parseBuffer, which
 * parses and then refuses a DTD, a second root or too deep nesting. Failures go through fail,
 * which empties the tree and records the error with its position if known. Queries turn a small
 * path language into steps and apply them level by level. Node handles hold bare pointers into the
 * tree, so they must not be used after the document is cleared, loaded again or destroyed.
 */
#include "platform/xmldoc.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <functional>

namespace platform {

namespace {

// A null pointer gives an empty pugixml handle, whose calls return empty results. The XmlNode
// methods below lean on this instead of testing for null.
pugi::xml_node wrap(pugi::xml_node_struct *p) { return pugi::xml_node(p); }

QString fromUtf8(const char *s) { return QString::fromUtf8(s); }

// Calls visit(node, depth) for every node below start, in document order,
// without recursion (depth 1 = a child of start). visit returns false to stop.
template<typename Visit>
void walk(pugi::xml_node start, Visit visit)
{
    // For a document holding <a><b/></a><c/>, the visits are a at depth 1, b at depth 2 and c at
    // depth 1.
    pugi::xml_node cur = start.first_child();
    int depth = 1;
    while (cur) {
        if (!visit(cur, depth))
            return;
        if (cur.first_child()) {
            cur = cur.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. In the example b has none, so cur goes back to
        // a, depth returns to 1 and c follows.
        while (cur && cur != start && !cur.next_sibling()) {
            cur = cur.parent();
            --depth;
        }
        // Stops before start's own siblings are looked at, so the walk never leaves the subtree.
        if (!cur || cur == start)
            return;
        cur = cur.next_sibling();
    }
}

// Names and values are kept in UTF-8, the parser's own form, so matching
// needs no conversion per node.
struct Predicate
{
    QByteArray name;
    QByteArray value;
};

struct Step
{
    QByteArray name; // "*" for any element
    QList<Predicate> predicates;
};

// valid is set only after the whole text has been read, and evaluate returns nothing for a path
// without it. Such a path therefore selects no nodes instead of part of them.
struct Path
{
    bool absolute = false;
    QList<Step> steps;
    bool valid = false;
};

bool isNameChar(QChar c)
{
    // The star passes here so that "*" reads as a name; parseStep sorts out where it may stand.
    // The colon passes too, which makes a namespace prefix a plain part of the name.
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':' || c == u'*';
}

// Parses one step "name" or "name[@attr='v']"; pos moves past it.
bool parseStep(const QString &p, qsizetype &pos, Step &step)
{
    const qsizetype start = pos;
    while (pos < p.size() && isNameChar(p.at(pos)))
        ++pos;
    const QString name = p.mid(start, pos - start);
    // An empty name comes from a doubled or trailing slash, as in "a//b" or "a/". A star is good
    // only alone: "a*" fails.
    if (name.isEmpty() || (name.contains(u'*') && name != QLatin1String("*")))
        return false;
    step.name = name.toUtf8();
    // Several predicates may follow one another, and matches wants all of them to hold. No spaces
    // are accepted between the parts.
    while (pos < p.size() && p.at(pos) == u'[') {
        ++pos;
        if (pos >= p.size() || p.at(pos) != u'@')
            return false;
        ++pos;
        const qsizetype nameStart = pos;
        while (pos < p.size() && isNameChar(p.at(pos)) && p.at(pos) != u'*')
            ++pos;
        Predicate pred;
        pred.name = p.mid(nameStart, pos - nameStart).toUtf8();
        if (pred.name.isEmpty() || pos >= p.size() || p.at(pos) != u'=')
            return false;
        ++pos;
        if (pos >= p.size() || (p.at(pos) != u'"' && p.at(pos) != u'\''))
            return false;
        const QChar quote = p.at(pos++);
        // The value runs to the next quote of the same kind, so it may hold the other kind, a
        // slash or a bracket: [@t="it's"] gives it's. There is no escape for the quote itself.
        const qsizetype close = p.indexOf(quote, pos);
        if (close < 0)
            return false;
        pred.value = p.mid(pos, close - pos).toUtf8();
        pos = close + 1;
        if (pos >= p.size() || p.at(pos) != u']')
            return false;
        ++pos;
        step.predicates.append(pred);
    }
    return true;
}

Path parsePath(const QString &text)
{
    Path path;
    qsizetype pos = 0;
    if (text.startsWith(u'/')) {
        // One leading slash is taken off here. In "//a" the second one leaves the first step
        // empty, so the path is invalid.
        path.absolute = true;
        pos = 1;
    }
    if (pos >= text.size())
        return path; // "" or "/": nothing to select
    for (;;) {
        Step step;
        if (!parseStep(text, pos, step))
            return path;
        path.steps.append(step);
        if (pos == text.size())
            break;
        // After a step only a slash or the end may come. This return, like the others before the
        // end, leaves valid false.
        if (text.at(pos) != u'/')
            return path;
        ++pos;
    }
    path.valid = true;
    return path;
}

bool matches(pugi::xml_node node, const Step &step)
{
    if (node.type() != pugi::node_element)
        return false;
    // Names are compared byte for byte, so case and prefix count.
    if (step.name != "*" && step.name != node.name())
        return false;
    for (const Predicate &pred : step.predicates) {
        const pugi::xml_attribute a = node.attribute(pred.name.constData());
        // The test for a missing attribute is needed because its value reads as "", which would
        // satisfy [@x=''].
        if (!a || pred.value != a.value())
            return false;
    }
    return true;
}

// Child steps from the context; the results come out in document order
// because each step's parents are in document order and hold disjoint subtrees.
QList<XmlNode> evaluate(const Path &path, pugi::xml_node context,
                        const std::function<XmlNode(pugi::xml_node)> &make)
{
    QList<XmlNode> result;
    if (!path.valid || !context)
        return result;
    // current holds the nodes that match the steps so far. For "a/b" it goes from the context to
    // its a children, then to their b children. A node has one parent, so none can appear twice.
    QList<pugi::xml_node> current{context};
    for (const Step &step : path.steps) {
        QList<pugi::xml_node> next;
        for (const pugi::xml_node &parent : current)
            for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
                if (matches(c, step))
                    next.append(c);
        current = std::move(next);
        if (current.isEmpty())
            break;
    }
    for (const pugi::xml_node &n : current)
        result.append(make(n));
    return result;
}

// pugixml hands its output over in pieces with a length and without a closing zero, so they are
// joined by size.
struct StringWriter : pugi::xml_writer
{
    std::string out;
    void write(const void *data, size_t size) override
    {
        out.append(static_cast<const char *>(data), size);
    }
};

bool isXmlSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Takes off only the four characters XML counts as white space. QString::trimmed would also remove
// others, such as a no-break space, which are content here.
QString trimXmlSpace(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isXmlSpace(s.at(b)))
        ++b;
    while (e > b && isXmlSpace(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// The text handed to the parser is always UTF-8; a file in another encoding is
// converted first, following its byte order mark or declaration.
bool decodeToUtf8(const QByteArray &raw, QByteArray &out, QString &reason)
{
    // Bytes that do not fit the encoding become replacement characters, so this always succeeds. A
    // byte order mark that is still there is removed, as it is no part of the document.
    auto convert = [&](QStringConverter::Encoding enc) {
        QStringDecoder dec(enc);
        QString s = dec.decode(raw);
        if (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        out = s.toUtf8();
        return true;
    };
    // Past the end it gives 0x100, which equals no byte, so short input needs no length checks
    // below.
    const auto b = [&](int i) { return i < raw.size() ? uchar(raw.at(i)) : 0x100; };
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        out = raw.mid(3);
        return true;
    }
    // UTF-32 must be tested before UTF-16: its little-endian mark FF FE 00 00 begins with the
    // UTF-16 mark FF FE.
    if (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0 && b(3) == 0)
        return convert(QStringConverter::Utf32LE);
    if (b(0) == 0 && b(1) == 0 && b(2) == 0xFE && b(3) == 0xFF)
        return convert(QStringConverter::Utf32BE);
    // Without a mark, the opening "<?" still shows the byte order: 3C 00 3F 00 is little-endian,
    // 00 3C 00 3F big-endian.
    if ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == '<' && b(1) == 0 && b(2) == '?' && b(3) == 0))
        return convert(QStringConverter::Utf16LE);
    if ((b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0 && b(1) == '<' && b(2) == 0 && b(3) == '?'))
        return convert(QStringConverter::Utf16BE);

    QString encoding;
    if (raw.startsWith("<?xml")) {
        const qsizetype end = raw.indexOf("?>");
        // Only a declaration that closes within the first 1024 bytes is read. Latin-1 maps each
        // byte to one character, so this look cannot fail on the bytes.
        if (end > 0 && end < 1024) {
            static const QRegularExpression re(
                QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
            const auto m = re.match(QString::fromLatin1(raw.left(end)));
            if (m.hasMatch())
                encoding = m.captured(1).toLower();
        }
    }
    if (encoding.isEmpty() || encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8")
        || encoding.startsWith(QLatin1String("utf-16"))) {
        // A UTF-16 declaration on single-byte text is taken as UTF-8, the only
        // reading that makes sense of such bytes.
        out = raw;
        return true;
    }
    QStringDecoder named(encoding.toLatin1().constData());
    if (named.isValid()) {
        out = QString(named.decode(raw)).toUtf8();
        return true;
    }
    // Close enough for the Western code pages when the platform has no table.
    if (encoding.startsWith(QLatin1String("windows-125")) || encoding == QLatin1String("ascii")
        || encoding == QLatin1String("us-ascii") || encoding.startsWith(QLatin1String("iso-8859"))
        || encoding == QLatin1String("latin1") || encoding.startsWith(QLatin1String("cp125"))) {
        out = QString::fromLatin1(raw).toUtf8();
        return true;
    }
    // The single way to fail; the reason goes on to load, which reports it as ErrEncoding.
    reason = QStringLiteral("System does not support the specified encoding.");
    return false;
}

// parse_default leaves out comments, processing instructions and the doctype. The doctype must be
// kept as a node, or parseBuffer could not see and refuse it. Comments and instructions thus count
// among the children, while the <?xml ...?> declaration and text of white space alone get no node.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_pi
                                 | pugi::parse_doctype;

} // namespace

// ---- XmlNode ----

XmlNode::Type XmlNode::type() const
{
    switch (wrap(m_node).type()) {
    case pugi::node_null: return Null;
    case pugi::node_document: return Document;
    case pugi::node_element: return Element;
    case pugi::node_pcdata: return Text;
    case pugi::node_cdata: return CData;
    case pugi::node_comment: return Comment;
    case pugi::node_pi: return ProcessingInstruction;
    default: return Other;
    }
}

QString XmlNode::nodeName() const
{
    switch (type()) {
    case Element:
    case ProcessingInstruction: return fromUtf8(wrap(m_node).name());
    case Text: return QStringLiteral("#text");
    case CData: return QStringLiteral("#cdata-section");
    case Comment: return QStringLiteral("#comment");
    case Document: return QStringLiteral("#document");
    default: return QString();
    }
}

QString XmlNode::nodeValue() const
{
    // Elements and the document have no value of their own; text gathers the content below them.
    if (!m_node || type() == Element || type() == Document)
        return QString();
    return fromUtf8(wrap(m_node).value());
}

QString XmlNode::text() const
{
    const pugi::xml_node n = wrap(m_node);
    if (!n)
        return QString();
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata
        || n.type() == pugi::node_comment || n.type() == pugi::node_pi)
        return trimXmlSpace(fromUtf8(n.value()));
    // Joins text and CDATA of all levels and skips comments and instructions. Trimming comes after
    // joining, so inner spaces stay: <a> x <b>y</b> </a> gives "x y".
    std::string all;
    walk(n, [&](pugi::xml_node c, int) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            all += c.value();
        return true;
    });
    return trimXmlSpace(QString::fromStdString(all));
}

QString XmlNode::xml() const
{
    const pugi::xml_node n = wrap(m_node);
    if (!n)
        return QString();
    StringWriter w;
    // The raw format adds no indentation or line breaks.
    n.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    return QString::fromStdString(w.out);
}

XmlNode XmlNode::parentNode() const { return XmlNode(wrap(m_node).parent().internal_object()); }
XmlNode XmlNode::firstChild() const { return XmlNode(wrap(m_node).first_child().internal_object()); }
XmlNode XmlNode::nextSibling() const { return XmlNode(wrap(m_node).next_sibling().internal_object()); }

QList<XmlNode> XmlNode::childNodes() const
{
    QList<XmlNode> list;
    for (pugi::xml_node c = wrap(m_node).first_child(); c; c = c.next_sibling())
        list.append(XmlNode(c.internal_object()));
    return list;
}

int XmlNode::childCount() const
{
    int count = 0;
    for (pugi::xml_node c = wrap(m_node).first_child(); c; c = c.next_sibling())
        ++count;
    return count;
}

// Counts from the first child on each call, so a loop over indexes takes quadratic time;
// firstChild with nextSibling or childNodes suits long lists better. An index out of range gives a
// null node.
XmlNode XmlNode::child(int index) const
{
    if (index < 0)
        return XmlNode();
    pugi::xml_node c = wrap(m_node).first_child();
    for (int i = 0; c && i < index; ++i)
        c = c.next_sibling();
    return XmlNode(c.internal_object());
}

QList<QPair<QString, QString>> XmlNode::attributes() const
{
    QList<QPair<QString, QString>> list;
    for (pugi::xml_attribute a = wrap(m_node).first_attribute(); a; a = a.next_attribute())
        list.append({fromUtf8(a.name()), fromUtf8(a.value())});
    return list;
}

bool XmlNode::hasAttribute(const QString &name) const
{
    const QByteArray n = name.toUtf8();
    return bool(wrap(m_node).attribute(n.constData()));
}

QString XmlNode::attribute(const QString &name) const
{
    const QByteArray n = name.toUtf8();
    // A missing attribute and an empty one both read as empty text; hasAttribute tells them apart.
    return fromUtf8(wrap(m_node).attribute(n.constData()).value());
}

QString XmlNode::attributeNoCase(const QString &name) const
{
    QString value;
    // The loop does not stop at a match, so with both "ID" and "id" present the later one wins.
    for (pugi::xml_attribute a = wrap(m_node).first_attribute(); a; a = a.next_attribute())
        if (fromUtf8(a.name()).compare(name, Qt::CaseInsensitive) == 0)
            value = fromUtf8(a.value());
    return value;
}

QList<XmlNode> XmlNode::selectNodes(const QString &path) const
{
    pugi::xml_node context = wrap(m_node);
    const Path p = parsePath(path);
    // An absolute path leaves this node and starts at the document, so its first step must match
    // the root element. A relative path starts with this node's children.
    if (p.absolute)
        context = context.root();
    return evaluate(p, context, [](pugi::xml_node n) { return XmlNode(n.internal_object()); });
}

XmlNode XmlNode::selectSingleNode(const QString &path) const
{
    const QList<XmlNode> list = selectNodes(path);
    return list.isEmpty() ? XmlNode() : list.first();
}

QList<XmlNode> XmlNode::elementsByTagName(const QString &name) const
{
    QList<XmlNode> list;
    const QByteArray n = name.toUtf8();
    // The walk visits only nodes below this one, so the node itself is never in the list.
    walk(wrap(m_node), [&](pugi::xml_node c, int) {
        if (c.type() == pugi::node_element && (name == QLatin1String("*") || n == c.name()))
            list.append(XmlNode(c.internal_object()));
        return true;
    });
    return list;
}

// ---- XmlDoc ----

XmlDoc::XmlDoc() : m_doc(std::make_unique<pugi::xml_document>()) {}
// Defined here because unique_ptr needs the full pugi::xml_document type to delete it.
XmlDoc::~XmlDoc() = default;

void XmlDoc::clear()
{
    m_doc->reset();
    m_error = XmlParseError();
}

XmlNode XmlDoc::documentNode() const { return XmlNode(m_doc->internal_object()); }
XmlNode XmlDoc::documentElement() const
{
    // Comments and instructions before the root element are passed over.
    return XmlNode(m_doc->document_element().internal_object());
}

void XmlDoc::fail(int code, const QString &reason, const QByteArray &utf8, qptrdiff offset,
                  const QString &url)
{
    // A failed load leaves an empty document, not the tree from before or half of the new one.
    m_doc->reset();
    m_error = XmlParseError();
    m_error.errorCode = code;
    m_error.reason = reason + QStringLiteral("\r\n");
    m_error.url = url;
    if (offset < 0 || utf8.isEmpty())
        return;
    offset = qMin<qptrdiff>(offset, utf8.size());
    const char *data = utf8.constData();
    int line = 1;
    qptrdiff lineStart = 0;
    for (qptrdiff i = 0; i < offset; ++i) {
        const char c = data[i];
        // CR LF is one line end: the CR is passed over and the LF counted. A CR alone counts too.
        if (c == '\n' || (c == '\r' && (i + 1 >= utf8.size() || data[i + 1] != '\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    qptrdiff lineEnd = lineStart;
    while (lineEnd < utf8.size() && data[lineEnd] != '\n' && data[lineEnd] != '\r')
        ++lineEnd;
    // Columns and filepos are counted in UTF-16 units of the decoded text, not in bytes, so a
    // two-byte é moves them by one.
    const int column = int(QString::fromUtf8(data + lineStart, lineStart < offset ? offset - lineStart : 0).size());
    m_error.line = line;
    m_error.linepos = column + 1;
    m_error.filepos = int(QString::fromUtf8(data, offset).size());
    QString src = QString::fromUtf8(data + lineStart, lineEnd - lineStart);
    // A whole minified file on one line would make an unreadable report.
    constexpr int maxSource = 400;
    if (src.size() > maxSource)
        src = src.mid(qMax(0, column - maxSource / 2), maxSource);
    m_error.srcText = src;
}

bool XmlDoc::parseBuffer(const QByteArray &utf8, const QString &url)
{
    m_doc->reset();
    m_error = XmlParseError();
    // load_buffer parses a copy of its own, so utf8 stays unchanged and fail can still work out
    // lines and columns from it.
    const pugi::xml_parse_result r =
        m_doc->load_buffer(utf8.constData(), size_t(utf8.size()), kParseFlags, pugi::encoding_utf8);
    if (!r) {
        fail(int(r.status), QString::fromLatin1(r.description()), utf8, r.offset, url);
        return false;
    }
    // pugixml accepts several top-level elements, so they are counted here. A document without any
    // is already reported as a parse error above.
    int elements = 0;
    for (pugi::xml_node c = m_doc->first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_doctype) {
            fail(ErrDtdProhibited, QStringLiteral("DTD is prohibited."), utf8, c.offset_debug(), url);
            return false;
        }
        if (c.type() == pugi::node_element && ++elements > 1) {
            fail(ErrMultipleRoots,
                 QStringLiteral("Only one top level element is allowed in an XML document."), utf8,
                 c.offset_debug(), url);
            return false;
        }
    }
    pugi::xml_node tooDeep;
    // The root element has depth 1, so elements at exactly maxDepth still pass. Text inside the
    // deepest one is not counted.
    walk(*m_doc, [&](pugi::xml_node c, int depth) {
        if (depth > maxDepth && c.type() == pugi::node_element) {
            tooDeep = c;
            return false;
        }
        return true;
    });
    if (tooDeep) {
        // The offset is read while the arguments are evaluated, before fail resets the tree that
        // tooDeep points into.
        fail(ErrTooDeep, QStringLiteral("Elements are nested too deeply."), utf8,
             tooDeep.offset_debug(), url);
        return false;
    }
    return true;
}

std::optional<QByteArray> readAtMost(QIODevice &device, qint64 limit, bool *tooLarge)
{
    // tooLarge may be null. It is cleared at the start, so after a failure false means a read
    // error. An empty input is a success with an empty array, not nullopt.
    if (tooLarge)
        *tooLarge = false;
    auto refuse = [&](bool large) -> std::optional<QByteArray> {
        if (tooLarge)
            *tooLarge = large;
        return std::nullopt;
    };
    QByteArray out;
    // A device that knows its size gets one buffer that fits; any other
    // grows with what it gives.
    const qint64 announced = device.isSequential() ? 0 : device.size() - device.pos();
    // Refuses on the announced size before reading a byte. That size is only a hint; the loop
    // below checks what really arrives.
    if (announced > limit)
        return refuse(true);
    if (announced > 0)
        out.reserve(qsizetype(announced));
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = device.read(chunk, qint64(sizeof chunk));
        if (n < 0)
            return refuse(false);
        if (n == 0)
            break;
        // Tested before appending, so out never grows past the limit: with a limit of 100 and 90
        // bytes held, 10 more pass and 11 are refused.
        if (qint64(out.size()) + n > limit)
            return refuse(true);
        out.append(chunk, qsizetype(n));
    }
    return out;
}

bool XmlDoc::load(const QString &path)
{
    const QFileInfo info(path);
    // An empty path, a missing file and a directory share one error. Failures before parsing pass
    // offset -1, so they carry no line or source text.
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        fail(ErrFileNotFound, QStringLiteral("The system cannot locate the object specified."), {},
             -1, path);
        return false;
    }
    if (info.size() > maxInputBytes) {
        fail(ErrTooLarge, QStringLiteral("The document is too large."), {}, -1, path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(ErrIo, QStringLiteral("The file could not be read."), {}, -1, path);
        return false;
    }
    // The size checked above may have grown since: the read holds the limit too.
    bool tooLarge = false;
    const std::optional<QByteArray> read = readAtMost(file, maxInputBytes, &tooLarge);
    if (!read) {
        if (tooLarge)
            fail(ErrTooLarge, QStringLiteral("The document is too large."), {}, -1, path);
        else
            fail(ErrIo, QStringLiteral("The file could not be read."), {}, -1, path);
        return false;
    }
    const QByteArray &raw = *read;
    QByteArray utf8;
    QString reason;
    if (!decodeToUtf8(raw, utf8, reason)) {
        fail(ErrEncoding, reason, {}, -1, path);
        return false;
    }
    return parseBuffer(utf8, path);
}

bool XmlDoc::loadXml(const QString &text)
{
    QString t = text;
    // The parser is told the text is UTF-8, so an encoding named in the declaration has no effect
    // here.
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    // UTF-8 never takes fewer bytes than the string has UTF-16 units, so text refused here need
    // not be converted first.
    if (t.size() > maxInputBytes) {
        fail(ErrTooLarge, QStringLiteral("The document is too large."), {}, -1, QString());
        return false;
    }
    const QByteArray utf8 = t.toUtf8();
    // Needed as well, because characters outside ASCII take more bytes than units.
    if (utf8.size() > maxInputBytes) {
        fail(ErrTooLarge, QStringLiteral("The document is too large."), {}, -1, QString());
        return false;
    }
    return parseBuffer(utf8, QString());
}

QList<XmlNode> XmlDoc::selectNodes(const QString &path) const
{
    // An empty attribute name adds no condition.
    return selectNodes(path, QString(), QString());
}

XmlNode XmlDoc::selectSingleNode(const QString &path) const
{
    const QList<XmlNode> list = selectNodes(path);
    return list.isEmpty() ? XmlNode() : list.first();
}

QList<XmlNode> XmlDoc::selectNodes(const QString &path, const QString &attrName,
                                   const QString &attrValue) const
{
    Path p = parsePath(path);
    if (!p.valid)
        return {};
    // A valid path has at least one step, so last() is there. The condition joins those written in
    // the path, and its value may hold any character, even both kinds of quotes, which path text
    // could not express.
    if (!attrName.isEmpty())
        p.steps.last().predicates.append({attrName.toUtf8(), attrValue.toUtf8()});
    // An absolute path starts at the document; a relative one at the root element.
    const pugi::xml_node context = p.absolute ? pugi::xml_node(*m_doc) : m_doc->document_element();
    return evaluate(p, context, [](pugi::xml_node n) { return XmlNode(n.internal_object()); });
}

QList<XmlNode> XmlDoc::elementsByTagName(const QString &name) const
{
    // Starts from the document node, so the root element can be in the list too.
    return documentNode().elementsByTagName(name);
}

} // namespace platform
