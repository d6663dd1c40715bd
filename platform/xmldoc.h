#pragma once
// A small XML DOM over pugixml, shaped like the DOM the program was written
// against: load a file or a text, walk nodes, read attributes, select nodes by
// a simple absolute or relative child path, and a parse-error report with
// line, column and reason.
//
// Loading follows that DOM's defaults: white-space-only text between elements
// makes no node, comments and processing instructions are kept, line ends
// become LF. For safety it also refuses input above maxInputBytes, element
// nesting deeper than maxDepth and any DOCTYPE (no DTDs, no entity tricks).
//
// XmlNode is a light handle into its document: it is valid only until that
// document is loaded again or destroyed.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

class QIODevice;

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

namespace platform {

class XmlNode
{
public:
    enum Type { Null, Document, Element, Text, CData, Comment, ProcessingInstruction, Other };

    XmlNode() = default;

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const XmlNode &other) const { return m_node == other.m_node; }

    Type type() const;
    bool isElement() const { return type() == Element; }
    // Element name; "#text", "#cdata-section", "#comment", "#document" for the
    // other kinds, the target for a processing instruction.
    QString nodeName() const;
    // The node's own value (text, CDATA, comment, PI data); empty for elements.
    QString nodeValue() const;
    // The text of the node and everything below it, as one string, without
    // leading and trailing white space.
    QString text() const;
    // The node written back as XML, without added formatting.
    QString xml() const;

    XmlNode parentNode() const;
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    QList<XmlNode> childNodes() const;
    int childCount() const;
    XmlNode child(int index) const; // null when out of range

    // Attributes in document order: (name, value).
    QList<QPair<QString, QString>> attributes() const;
    bool hasAttribute(const QString &name) const;
    // Exact name; empty when missing.
    QString attribute(const QString &name) const;
    // Name compared without regard to letter case; when several match, the
    // last one wins. Empty when none.
    QString attributeNoCase(const QString &name) const;

    // Nodes that a child path selects from this node (see XmlDoc::selectNodes).
    QList<XmlNode> selectNodes(const QString &path) const;
    XmlNode selectSingleNode(const QString &path) const;
    // Descendant elements of that exact name, in document order.
    QList<XmlNode> elementsByTagName(const QString &name) const;

    pugi::xml_node_struct *handle() const { return m_node; }

private:
    friend class XmlDoc;
    explicit XmlNode(pugi::xml_node_struct *node) : m_node(node) {}
    pugi::xml_node_struct *m_node = nullptr;
};

// What went wrong in the last load.
struct XmlParseError
{
    int errorCode = 0;  // 0: no error
    QString reason;     // ends with CR LF, as the report's reason text does
    int line = 0;       // 1-based; 0 when the failure is not at a place in the text
    int linepos = 0;    // 1-based character position in the line
    int filepos = 0;    // 0-based character position in the whole text
    QString srcText;    // the failing line (cut when very long)
    QString url;        // the path loaded; empty for a parsed text
};

class XmlDoc
{
public:
    enum ErrorCode {
        // Codes 1 to 16 are the parser's own statuses.
        ErrFileNotFound = 1,
        ErrIo = 2,
        ErrTooLarge = 101,
        ErrTooDeep = 102,
        ErrDtdProhibited = 103,
        ErrMultipleRoots = 104,
        ErrEncoding = 105,
    };

    static constexpr qint64 maxInputBytes = 16 * 1024 * 1024;
    static constexpr int maxDepth = 256;

    XmlDoc();
    ~XmlDoc();
    XmlDoc(const XmlDoc &) = delete;
    XmlDoc &operator=(const XmlDoc &) = delete;

    // Each load replaces the content; a failed load leaves the document
    // without a root element. The encoding of a file follows its byte order
    // mark or its XML declaration (UTF-8 when neither says otherwise).
    bool load(const QString &path);
    bool loadXml(const QString &text);
    void clear();

    const XmlParseError &parseError() const { return m_error; }
    bool hasRoot() const { return !documentElement().isNull(); }

    XmlNode documentNode() const;
    XmlNode documentElement() const;

    // Path subset: steps separated by "/", each an element name or "*", the
    // last step optionally with one predicate [@name="value"] or
    // [@name='value']; "/" at the start makes it absolute (from the
    // document), otherwise the context is the root element. Names and
    // values compare exactly. A malformed path selects nothing.
    QList<XmlNode> selectNodes(const QString &path) const;
    XmlNode selectSingleNode(const QString &path) const;
    // The same with the predicate given apart, so a value from data is
    // compared as it is and can never change the path (attribute name empty:
    // no predicate).
    QList<XmlNode> selectNodes(const QString &path, const QString &attrName,
                               const QString &attrValue) const;

    QList<XmlNode> elementsByTagName(const QString &name) const;

private:
    bool parseBuffer(const QByteArray &utf8, const QString &url);
    void fail(int code, const QString &reason, const QByteArray &utf8, qptrdiff offset,
              const QString &url);

    std::unique_ptr<pugi::xml_document> m_doc;
    XmlParseError m_error;
};

// Everything an open device gives until it has no more, holding no more
// memory than that needs (not the limit): nothing when it gives more than
// limit bytes (tooLarge set) or fails to read (tooLarge clear).
std::optional<QByteArray> readAtMost(QIODevice &device, qint64 limit, bool *tooLarge = nullptr);

} // namespace platform
