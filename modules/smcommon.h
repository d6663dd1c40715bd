#pragma once
// Helpers shared by the interactive question modules: reading numbers and
// attributes of their XML, making values safe for pages and answer XML, and
// opening their templates.

#include "platform/xmldoc.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class clsTemplate;
class PageAccess;

namespace smcommon {

// The first element of that exact name in a loaded document; null when none.
platform::XmlNode firstElement(const platform::XmlDoc &doc, const QString &name);

// The SMXML element of a loaded question; null when none.
platform::XmlNode questionRoot(const platform::XmlDoc &doc);

// Loads a stored answer into doc; its SMANS element, null (and so without
// children) when the answer is empty, does not load or holds none.
platform::XmlNode answerRoot(platform::XmlDoc &doc, const QString &ansXML);

// Text for an attribute value or element content of XML: the five special
// characters as entities, tab and line ends as character references, other
// control characters left out. Reads back unchanged.
QString xmlText(const QString &text);

// A CSS colour or border given by package content, safe inside a style
// attribute: empty when it holds anything but the characters such values
// are made of, or a url() or expression.
QString cssValue(const QString &value);

// CSS declarations given by package content ("color:red; font-weight:bold"):
// those the content sanitizer keeps (no position, stacking, transforms,
// addresses ...), safe inside a style attribute of either quote.
QString cssDeclarations(const QString &value);

// An attribute of package content to repeat on a page element: " name="value""
// with the value escaped. Empty but for data-*, title, lang, dir, alt,
// maxlength and placeholder: nothing that commands, moves the focus, joins
// a form or names an element. A data-* name is written as a package id
// (contentId), so no page script takes it for one of the program's.
QString extraAttribute(const QString &name, const QString &value);

// The folder of a picture as the start of its file address on a page: the
// program folder in front of a folder that is not absolute, "/" at the end,
// percent-encoded (empty for an empty folder made absolute to nothing).
QString pictureFolder(const QString &folder);

// A folder or file name as a part of a file:// address (blanks and the like
// percent-encoded; "/" and ":" kept).
QString fileAddress(const QString &path);

// The program folder ending in "/" in front of a folder that is not absolute.
QString resolveFolder(const QString &folder);

// A truth value written as "True" or "False" (any case) or as a number (0 is
// false); nothing for any other text.
std::optional<bool> flagText(const QString &text);

// A template read from the store or the theme (clsTemplate::ReadTemplateFromFile).
std::unique_ptr<clsTemplate> openTemplate(const QString &name);

// The page template of a question whose options the user moves between two
// lists under headings (choose and reorder, tree view), with the question's
// number and the headings set.
std::unique_ptr<clsTemplate> openListPage(const QString &name, qint32 seqNo, const QString &headingCorrect,
                                          const QString &headingAll);

// The form of such a page: in review the sort and move buttons are disabled
// and the review block shows; in a test sorting is disabled unless allowed
// and the test block shows.
void addListMode(clsTemplate &tpl, bool isReview, bool allowSort);

// The item the author last moved on an authoring page and the place and size
// the page gives it now.
struct MovedItem
{
    QString id; // the element's id on the page; empty when none was moved
    // Each invalid when the page has no element of that id.
    QVariant left;
    QVariant top;
    QVariant width;
    QVariant height;
};
MovedItem movedItem(PageAccess &browser);

// One property of a page element; invalid when the page has no such element.
QVariant elementProperty(PageAccess &browser, const QString &id, const QString &property);

// Whether the moved element is the item of that id, which the page carries
// prefixed as every package id (contentId).
bool isMovedItem(const MovedItem &moved, const QString &itemId);

// Gives every item of the moved one's id its place and size, each page value
// as value() makes it.
template <class Item, class Value>
void placeItem(QList<Item> &items, const MovedItem &moved, Value value)
{
    for (Item &slot : items) {
        if (!isMovedItem(moved, slot.id))
            continue;
        slot.left = value(moved.left);
        slot.width = value(moved.width);
        slot.Height = value(moved.height);
        slot.top = value(moved.top);
    }
}

} // namespace smcommon
