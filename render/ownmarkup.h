#pragma once
// The program's own elements. A page command comes only from an element of
// the program's making: the page templates as the template engine reads them
// and the markup the program builds in code, never the package's text put
// into them. That markup carries a mark right after the tag name of every
// element that gives a command (a "func" attribute, a label) or that a
// command reads (the form fields, list options and edited boxes). The mark
// is random for each run of the program, so no stored text can carry it.
//
// As a page is loaded each mark becomes a value of its own, used once: the
// place of its tag among the page's marks, after a random key unless the
// page proves to hold no script but the program's (see Values). The
// control's page script (in a script world of its own) takes the marks out
// of the document as the parser puts them in, before any script of the page
// runs: an element counts as the program's when its mark is the first
// attribute of its tag (so markup of the package left open around the tag
// cannot take it over) and its value was not seen before in the page. The
// program then knows each element by its value, and takes what its tag wrote
// (its name and attributes) from the page it issued, not from the page as
// script may have changed it since; a value it did not issue gives nothing.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace ownmarkup {

// The mark as written after a tag name, with its leading blank.
QString mark();
// The markup with the mark put on each start tag that carries a func
// attribute or a contenteditable attribute, and on each label, input,
// select, option and textarea; and the script mark on each that runs
// script. Comments, doctypes, the text of script,
// style and the other raw-text elements, the content of template elements
// and attribute values are left as they are.
QString marked(const QString &html);

// The attribute that carries a mark: short, as the longest lists carry
// thousands.
QString attributeName();
// The mark of the program's own markup that runs script (script elements,
// event handler attributes, ...), written after a tag's name (after the mark
// above, on a tag that has both) as templates are read. A page whose every
// script is the program's carries none of the page's: its marks can wait
// until it is parsed. Taken out of the page as it is loaded.
QString scriptMark();

// What one start tag of the program's wrote: the element's name and its
// attributes in their order, as the browser reads them (names in lower case,
// the first of a name given twice, character references in values read).
struct WrittenTag
{
    QString name;
    QList<QPair<QString, QString>> attributes;
    // Empty when the tag does not write it.
    QString attribute(const QString &wanted) const;
    bool hasAttribute(const QString &wanted) const;
};

// The tags of the program's own elements of one load of a page, found by the
// values their marks were given.
class Written
{
public:
    // The tag that the value was issued for; nothing for a value this load
    // did not issue.
    std::optional<WrittenTag> tag(QStringView value) const;
    bool isEmpty() const { return m_tags.empty(); }
    qsizetype size() const { return qsizetype(m_tags.size()); }
    // Whether the values carry a key (see Values).
    bool keyed() const { return m_keyed; }

private:
    friend struct Issuer;
    bool m_keyed = true;
    struct Tag
    {
        quint64 key = 0;
        qsizetype start = 0; // its "<" in the text
        qsizetype mark = 0;  // where the mark stood
    };
    QString m_source; // the text as the program wrote it, with the run's mark
    std::vector<Tag> m_tags;
};

// The values a load's marks get. Keyed: a random key, then the tag's place
// among the marks; for a body written into a page shown (its values must
// not meet those the page had) and for a page that may hold script of its
// own (which must not guess one). The place alone, on a whole page that
// proves to hold no script but the program's: nothing can read or copy its
// marks, and a mark written by the page's own markup is renamed as the text
// is issued, so no element but the program's carries one.
enum class Values { Keyed, PlaceOnQuietPage };

// A text (a page, or the body written in place of one) with its marks made
// values of their own for one load, and what the tags wrote.
struct Issued
{
    QString text;
    Written written;
    // No script of the page's own but the program's: nothing can read the
    // marks before the page is parsed.
    bool scriptFree = true;
};
Issued issue(const QString &text, Values values = Values::Keyed);

// A whole page issued straight into the bytes it loads from (UTF-8), with
// the head that head() gives for it (told whether the page holds script of
// its own) put in at headAt: the page is read and written in one pass. The
// two heads take the same room: the shorter comes after blanks, so headAt
// is where blanks are not read (before the page's first element).
struct IssuedPage
{
    QByteArray bytes;
    Written written;
    bool scriptFree = true;
};
IssuedPage issuePage(const QString &text, Values values, qsizetype headAt,
                     const std::function<QString(bool scriptFree)> &head);

} // namespace ownmarkup
