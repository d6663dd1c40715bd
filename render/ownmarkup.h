#pragma once
// The program's own command elements. A page command comes only from an
// element of the program's making: the page templates as the template engine
// reads them and the markup the program builds in code, never the package's
// text put into them. That markup carries a mark right after the tag name of
// every element with a "func" attribute and of every label. The mark is
// random for each run of the program, so no stored text can carry it.
//
// As a page is loaded each mark becomes a value used once, and the page
// carries in front the list of those values with the elements their start
// tags give (name, and each attribute's name and value, in order).
// The control's page script (in a script world of its own) takes the list
// and the marks out of the document as the parser puts them in, before any
// script of the page runs, and counts as the program's an element only when
// it carries an unused value on exactly the start tag the program wrote.

#include <QString>

namespace ownmarkup {

// The mark as written after a tag name, with its leading blank.
QString mark();
// The markup with the mark put on each start tag that carries a func
// attribute and on each label. Comments, doctypes, the text of script, style
// and the other raw-text elements, the content of template elements and
// attribute values are left as they are.
QString marked(const QString &html);

// The attribute that carries a mark, and the name of the list's element.
QString attributeName();
QString listName();

// A text (a page, or the body written in place of one) with its marks made
// values of their own for one load.
struct Issued
{
    QString text;
    // A JSON object: value -> the element its start tag gives, as an array
    // of its name and each attribute's name and value, or (for a tag only
    // the browser's parser reads right) the start tag as written.
    QString tags;
};
Issued issue(const QString &text);
// The element that carries the list in front of a page.
QString listElement(const QString &tags);

} // namespace ownmarkup
