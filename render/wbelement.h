#pragma once
// What the browser control tells about page elements, and how the program
// points at one. A PageElement is a snapshot taken when a page event fired;
// a PageRef finds an element again in the page when it is read or written.

#include <QList>
#include <QMap>
#include <Qt>
#include <QString>
#include <QVariantMap>

// A page element as it was when the event fired. An element that could not be
// found ("no object") is null: every text is empty then.
struct PageElement
{
    bool valid = false;
    QList<int> path;    // child indices from the document element down
    QString id;
    QString tagName;    // as the page gives it (upper case for HTML)
    QString type;       // empty when the element has no type
    bool hasType = false;
    QString className;
    QString value;
    bool checked = false;
    QString text;       // the element's text (first 4096 characters)
    QMap<QString, QString> attributes; // names in lower case
    bool editable = false; // its text is edited in place (contenteditable)
    bool inLink = false;   // a link (with an address) or inside one: a press on it is the link's

    bool isNull() const { return !valid; }
    // Attribute by name, without regard to case; empty when missing.
    QString attribute(const QString &name) const;
    bool hasAttribute(const QString &name) const;
    // A field the user types into or picks from by letter (text boxes of
    // every kind, text areas, list boxes, edited text, a frame): its keys
    // are text, never the page's single-key commands.
    bool takesTyping() const;
    // Whether a key pressed where typing goes (such a field, a frame's page)
    // is the program's all the same: the function keys, and Ctrl keys other
    // than the field's editing keys (Ctrl+A, C, V, X, Y, Z). Letters and
    // digits are the field's text.
    static bool commandKeyInField(qint32 keycode, Qt::KeyboardModifiers modifiers);

    // From the description the page script sends.
    static PageElement fromVariant(const QVariant &description);
};

// The page event being handled (the page's "current event"): kept from the
// moment the control raises an event until the next one.
struct PageEvent
{
    QString kind;        // "click", "dblclick", "rclick", "keydown", "keyup", "input"
    QString funcName;    // lower case; pointer events only
    PageElement objWithFunc;
    PageElement srcObj;
    qint32 keyCode = 0;
    bool ctrlKey = false;
    bool shiftKey = false;
    bool altKey = false;

    // The modifiers the page reported with the event.
    Qt::KeyboardModifiers modifiers() const;

    static PageEvent fromVariant(const QVariantMap &event);
};

// How to find an element: by id (or name) with an optional index among the
// elements that share it, by its place in a form, by its position in the
// document's element collection, the body, or an element of an event.
class PageRef
{
public:
    PageRef() = default;
    PageRef(const QString &id, int index = -1);       // NOLINT: ids are the common case
    PageRef(const char *id);                          // NOLINT
    PageRef(const PageElement &element);              // NOLINT

    static PageRef byId(const QString &id, int index = -1);
    static PageRef formElement(int form, int element);
    static PageRef position(int index);
    static PageRef body();
    // The first element a CSS selector matches.
    static PageRef selector(const QString &css);

    // A JavaScript expression that gives the element, or null.
    QString js() const;

private:
    enum Kind { None, Id, Form, Position, Body, Path, Selector };
    Kind m_kind = None;
    QString m_id;
    int m_a = -1;
    int m_b = -1;
    QList<int> m_path;
};

// JavaScript literals of program values (text is escaped, never spliced).
namespace wbjs {
QString string(const QString &text);
QString value(const QVariant &value);
// True for a plain script identifier (letters, digits, _ and $).
bool isIdentifier(const QString &name);
// Wraps an expression so that an exception gives null.
QString guarded(const QString &expression);

// Statements of a page's state script (see wb::setdocument): each stands on
// its own, so a missing element or a failing step skips only itself.
QString statement(const QString &statement);
QString setInner(const QString &id, const QString &html);
QString setStyle(const QString &id, const QString &name, const QString &value);
QString setChecked(const QString &id, bool checked);
} // namespace wbjs
