/*
 * Turns what the page reports into plain values, and references and values of the program into
 * script text the page can run. Inbound, the fromVariant functions unpack the maps of an event
 * into PageEvent and PageElement copies, which do not follow later changes of the page. Outbound,
 * a PageRef stores how to find an element, and js() writes that as an expression which searches
 * the document each time it runs and yields null when nothing matches. The wbjs functions quote
 * values and wrap scripts so that a missing element or a script error at run time does no more
 * than give null or skip the write. Nothing here talks to the page itself.
 */
#include "render/wbelement.h"

#include "platform/numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

// Names are lowercased here because fromVariant() stores them so: "HREF" finds "href". A missing
// attribute reads as an empty string, the same as one that is present but empty; hasAttribute()
// tells the two apart.
QString PageElement::attribute(const QString &name) const
{
    return attributes.value(name.toLower());
}

bool PageElement::hasAttribute(const QString &name) const
{
    return attributes.contains(name.toLower());
}

// Whether keys pressed on this element belong to it as input. Editable content wins over tag and
// type.
bool PageElement::takesTyping() const
{
    static const QStringList notTyped = {QStringLiteral("button"), QStringLiteral("checkbox"), QStringLiteral("color"),
                                         QStringLiteral("file"),   QStringLiteral("hidden"),   QStringLiteral("image"),
                                         QStringLiteral("radio"),  QStringLiteral("range"),    QStringLiteral("reset"),
                                         QStringLiteral("submit")};
    static const QStringList typed = {QStringLiteral("text"),   QStringLiteral("textarea"), QStringLiteral("password"),
                                      QStringLiteral("search"), QStringLiteral("email"),    QStringLiteral("url"),
                                      QStringLiteral("tel"),    QStringLiteral("number")};
    if (editable)
        return true;
    const QString tag = tagName.toLower();
    const QString t = type.toLower();
    // (A frame's page, the package's own, takes what is typed in it.)
    if (tag == QLatin1String("textarea") || tag == QLatin1String("select") || tag == QLatin1String("iframe"))
        return true;
    // An input counts as typed in unless its type is listed as not typed, so an empty or unlisted
    // type such as "date" gives true.
    if (tag == QLatin1String("input"))
        return !notTyped.contains(t);
    // Other tags are judged by type alone; the prefix covers "select-one" and "select-multiple".
    return typed.contains(t) || t.startsWith(QLatin1String("select"));
}

// Tells whether a key pressed in a field is still a command. For example, 114 (F3) is one with or
// without modifiers, Ctrl+F (70) is one, Ctrl+C (67) is not, and a key without Ctrl outside the
// function keys, Esc included, is not.
bool PageElement::commandKeyInField(qint32 keycode, Qt::KeyboardModifiers modifiers)
{
    // 112 to 123 are F1 to F12. They type nothing, so this test comes before the modifiers are
    // looked at.
    if (keycode >= 112 && keycode <= 123)
        return true;
    // Ctrl with Alt is AltGr on some keyboards: it types a character.
    if (!modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier))
        return false;
    // Select all, copy, cut, paste, undo and redo are the field's own.
    switch (keycode) {
    case 65:
    case 67:
    case 86:
    case 88:
    case 89:
    case 90: return false;
    default: return true;
    }
}

// Anything but a map with entries gives an element whose valid flag is not set, which PageRef then
// refuses to locate. Keys missing from the map read as empty or false.
PageElement PageElement::fromVariant(const QVariant &description)
{
    PageElement e;
    if (description.typeId() != QMetaType::QVariantMap)
        return e;
    const QVariantMap m = description.toMap();
    if (m.isEmpty())
        return e;
    e.valid = true;
    const QVariantList path = m.value(QStringLiteral("path")).toList();
    // A step that does not convert becomes 0 instead of being dropped, so the path keeps its
    // depth.
    for (const QVariant &step : path)
        e.path.append(platform::wholeNumber<qint32>(step).value_or(0));
    if (m.value(QStringLiteral("path")).isNull())
        e.path.clear();
    e.id = m.value(QStringLiteral("id")).toString();
    e.tagName = m.value(QStringLiteral("tagName")).toString();
    e.hasType = m.value(QStringLiteral("hasType")).toBool();
    e.type = m.value(QStringLiteral("type")).toString();
    e.className = m.value(QStringLiteral("className")).toString();
    e.value = m.value(QStringLiteral("value")).toString();
    e.checked = m.value(QStringLiteral("checked")).toBool();
    e.text = m.value(QStringLiteral("text")).toString();
    e.editable = m.value(QStringLiteral("editable")).toBool();
    e.inLink = m.value(QStringLiteral("inLink")).toBool();
    const QVariantMap attrs = m.value(QStringLiteral("attributes")).toMap();
    // Keys are stored in lower case; attribute() and hasAttribute() rely on it.
    for (auto it = attrs.cbegin(); it != attrs.cend(); ++it)
        e.attributes.insert(it.key().toLower(), it.value().toString());
    return e;
}

// Builds the flags in the form commandKeyInField() takes. Ctrl, Shift and Alt are the ones an
// event carries, so a held Meta key does not show here.
Qt::KeyboardModifiers PageEvent::modifiers() const
{
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ControlModifier, ctrlKey);
    held.setFlag(Qt::ShiftModifier, shiftKey);
    held.setFlag(Qt::AltModifier, altKey);
    return held;
}

// An event without one of its two elements gets an invalid PageElement in that place, and a key
// code that is missing or no whole number becomes 0.
PageEvent PageEvent::fromVariant(const QVariantMap &m)
{
    PageEvent e;
    e.kind = m.value(QStringLiteral("kind")).toString();
    e.funcName = m.value(QStringLiteral("funcName")).toString();
    e.objWithFunc = PageElement::fromVariant(m.value(QStringLiteral("objWithFunc")));
    e.srcObj = PageElement::fromVariant(m.value(QStringLiteral("srcObj")));
    e.keyCode = platform::wholeNumber<qint32>(m.value(QStringLiteral("keyCode"))).value_or(0);
    e.ctrlKey = m.value(QStringLiteral("ctrlKey")).toBool();
    e.shiftKey = m.value(QStringLiteral("shiftKey")).toBool();
    e.altKey = m.value(QStringLiteral("altKey")).toBool();
    return e;
}

PageRef::PageRef(const QString &id, int index) : m_kind(Id), m_id(id), m_a(index) {}

PageRef::PageRef(const char *id) : m_kind(Id), m_id(QString::fromUtf8(id)) {}

// Locates the element by its path of child positions, not by its id, so elements without an id or
// with a shared one can be found again. The root has an empty path too, so an empty path is
// accepted just for the html tag; for others it would wrongly lead to the root. The path holds
// while the page keeps its structure: a sibling inserted before the element shifts it to another
// one.
PageRef::PageRef(const PageElement &element)
{
    // An element without a place in the document cannot be found again.
    if (element.valid && (!element.path.isEmpty() || element.tagName.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0)) {
        m_kind = Path;
        m_path = element.path;
    }
}

PageRef PageRef::byId(const QString &id, int index)
{
    return PageRef(id, index);
}

PageRef PageRef::formElement(int form, int element)
{
    PageRef r;
    r.m_kind = Form;
    r.m_a = form;
    r.m_b = element;
    return r;
}

PageRef PageRef::position(int index)
{
    PageRef r;
    r.m_kind = Position;
    r.m_a = index;
    return r;
}

PageRef PageRef::body()
{
    PageRef r;
    r.m_kind = Body;
    return r;
}

PageRef PageRef::selector(const QString &css)
{
    PageRef r;
    r.m_kind = Selector;
    r.m_id = css;
    return r;
}

// Each result is a single expression, so it can stand as an argument inside a larger script, as
// setInner() uses it. The search is done when the script runs, not here.
QString PageRef::js() const
{
    switch (m_kind) {
    // A negative index means the key must be unique: with two elements of id "a", -1 gives null, 0
    // the first and 2 null. Names are searched just when no id matches, so the two are not mixed
    // in one collection.
    case Id:
        // Like the old element collection: ids first, then names; elements that
        // share the key form a collection, which only an index can read.
        return QStringLiteral(
                   "(function(k,i){var l=document.getElementsByTagName('*'),r=[],j;"
                   "for(j=0;j<l.length;j++)if(l[j].id===k)r.push(l[j]);"
                   "if(!r.length)for(j=0;j<l.length;j++)if(l[j].getAttribute('name')===k)r.push(l[j]);"
                   "if(i<0)return r.length===1?r[0]:null;return r[i]||null;})(%1,%2)")
            .arg(wbjs::string(m_id))
            .arg(m_a < 0 ? -1 : m_a);
    case Form:
        return QStringLiteral("(function(f,i){var x=document.forms[f];return (x&&x.elements[i])||null;})(%1,%2)")
            .arg(m_a)
            .arg(m_b);
    // Counts all elements in document order, so 0 is the html element.
    case Position:
        return QStringLiteral("(document.getElementsByTagName('*')[%1]||null)").arg(m_a);
    case Body:
        return QStringLiteral("(document.body||null)");
    // querySelector throws on a malformed selector; the catch makes that the same null as no
    // match.
    case Selector:
        return QStringLiteral("(function(s){try{return document.querySelector(s);}catch(x){return null;}})(%1)")
            .arg(wbjs::string(m_id));
    // Walks down from the html element: the path 1, 0 gives the first child of its second child.
    // Text nodes do not count in children, and the loop stops at the first step that leads
    // nowhere.
    case Path: {
        QStringList steps;
        for (int s : m_path)
            steps.append(QString::number(s));
        return QStringLiteral("(function(p){var e=document.documentElement;"
                              "for(var j=0;e&&j<p.length;j++)e=e.children[p[j]];return e||null;})([%1])")
            .arg(steps.join(QLatin1Char(',')));
    }
    case None:
        break;
    }
    return QStringLiteral("null");
}

namespace wbjs {

QString string(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            // Control characters, line separators and "<" (no "</script>"
            // surprises) go as escapes.
            if (u < 0x20 || u == 0x2028 || u == 0x2029 || u == '<' || u == 0x7f)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Writes a variant as a script literal; lists and maps recurse, so they may be nested. Types
// without a case of their own go as the string Qt converts them to.
QString value(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("null");
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return string(v.toString());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Infinity and NaN would be printed by Qt as "inf" and "nan", which are not script
        // numbers.
        if (!qIsFinite(d))
            return QStringLiteral("null");
        // 17 significant digits are enough for a double to come back as exactly the same value.
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList parts;
        for (const QVariant &item : v.toList())
            parts.append(value(item));
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case QMetaType::QVariantMap: {
        QStringList parts;
        const QVariantMap m = v.toMap();
        // Keys are quoted, so a key need not be an identifier.
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            parts.append(string(it.key()) + QLatin1Char(':') + value(it.value()));
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    default:
        return string(v.toString());
    }
}

// Checks the form of a name in ASCII letters; an empty name fails, but a reserved word such as
// "class" passes.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    return re.match(name).hasMatch();
}

// For reads: an error while the expression runs gives null. A syntax error is not caught, since
// the script then fails to parse before the try is entered.
QString guarded(const QString &expression)
{
    return QStringLiteral("(function(){try{return (%1);}catch(e){return null;}})()").arg(expression);
}

// For writes: an error ends this statement, and those joined after it in the same script still
// run. The text is joined with +, not arg(), so a "%1" inside it stays as it is.
QString statement(const QString &statement)
{
    return QStringLiteral("try{") + statement + QStringLiteral("}catch(e){}");
}

// Both texts go into one arg() call, which replaces the markers in a single pass: a "%2" in the
// html is left alone. Script elements inserted through innerHTML do not run.
QString setInner(const QString &id, const QString &html)
{
    return statement(QStringLiteral("(function(e,v){if(e)e.innerHTML=v;})(%1,%2);").arg(PageRef(id).js(), string(html)));
}

// An empty value removes the inline property, so the style sheet's value applies again.
QString setStyle(const QString &id, const QString &name, const QString &value)
{
    return statement(QStringLiteral("(function(e,v){if(e)e.style[%3]=v;})(%1,%2);")
                         .arg(PageRef(id).js(), string(value), string(name)));
}

// Setting checked from script raises no change event on the page, so handlers there do not hear of
// it.
QString setChecked(const QString &id, bool checked)
{
    return statement(QStringLiteral("(function(e){if(e)e.checked=%2;})(%1);")
                         .arg(PageRef(id).js(), checked ? QStringLiteral("true") : QStringLiteral("false")));
}

} // namespace wbjs
