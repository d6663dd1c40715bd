/*
 * Small helpers for question modules, which hold no state between calls. Some find the root
 * elements of question and answer XML; others turn package text, styles, attributes and paths into
 * forms that fit XML or a page. The template helpers build on each other: openListPage fills the
 * headings of a template from openTemplate, and addListMode then sets it for review or test. The
 * rest read values back from the page, where movedItem takes the last moved element and
 * isMovedItem matches it to an item.
 */
#include "modules/smcommon.h"

#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/globals.h"
#include "core/utility.h"
#include "render/clstemplate.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace smcommon {

// With no match the result is a default node, so callers need not check for an empty list.
platform::XmlNode firstElement(const platform::XmlDoc &doc, const QString &name)
{
    const QList<platform::XmlNode> found = doc.elementsByTagName(name);
    return found.isEmpty() ? platform::XmlNode() : found.first();
}

platform::XmlNode questionRoot(const platform::XmlDoc &doc)
{
    return firstElement(doc, QStringLiteral("SMXML"));
}

platform::XmlNode answerRoot(platform::XmlDoc &doc, const QString &ansXML)
{
    doc.loadXml(ansXML);
    return firstElement(doc, QStringLiteral("SMANS"));
}

// Tabs and line breaks become references because an XML parser turns raw ones in an attribute into
// spaces. "a<b" and a line feed give "a&lt;b&#10;".
QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default:
            // XML has no way to carry the other control characters.
            if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                out += c;
            break;
        }
    }
    return out;
}

// Gives the value whole or not at all. "12px" passes; "red;top:0" holds ";" and ":", which could
// begin another declaration, and gives an empty string.
QString cssValue(const QString &value)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9#(),.%\\s-]*$"));
    if (!allowed.match(value).hasMatch())
        return QString();
    // The pattern alone lets "URL(a.png)" through, so these words are looked for separately, in
    // lower case.
    const QString lower = value.toLower();
    if (lower.contains(QLatin1String("url")) || lower.contains(QLatin1String("expression")))
        return QString();
    return value;
}

QString cssDeclarations(const QString &value)
{
    // The one allow-list of package styles.
    return sanitizeContentStyle(value);
}

// The result starts with a space, so it can be appended straight after a tag's name or another
// attribute. A name not on the list gives an empty string.
QString extraAttribute(const QString &name, const QString &value)
{
    // Only attributes that neither command, move the focus, join a form nor
    // name an element: the page's data, a title, a language, a field's hint.
    static const QRegularExpression kept(
        QStringLiteral("^(data-[a-z0-9_.-]+|title|lang|dir|alt|maxlength|placeholder)$"));
    QString n = name.toLower();
    if (!kept.match(n).hasMatch())
        return QString();
    // The page scripts read data-* attributes of the program's own elements:
    // a package's are named apart so that none can pass for one of them.
    if (n.startsWith(QLatin1String("data-")))
        n = QLatin1String("data-") + contentId(n.sliced(5));
    return QLatin1Char(' ') + n + QStringLiteral("=\"") + escapeUserText(value) + QLatin1Char('"');
}

// Keeps "/" and ":" so that separators and a drive or scheme survive: "C:/My Pics" becomes
// "C:/My%20Pics".
QString fileAddress(const QString &path)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(path, "/:"));
}

QString pictureFolder(const QString &folder)
{
    QString resolved = resolveFolder(folder);
    // The closing slash lets a file name follow directly. An empty path stays empty, as a lone
    // slash would mean the root.
    if (!resolved.isEmpty() && !resolved.endsWith(u'/'))
        resolved += u'/';
    return fileAddress(resolved);
}

// A folder with a colon (a drive or scheme) or an absolute one is kept as it is. Others go under
// the program's folder: "pics" with "C:\App" gives "C:/App/pics".
QString resolveFolder(const QString &folder)
{
    if (folder.contains(u':') || QDir::isAbsolutePath(folder))
        return folder;
    QString program = appPath();
    program.replace(u'\\', u'/');
    if (!program.isEmpty() && !program.endsWith(u'/') && !folder.startsWith(u'/'))
        program += u'/';
    return program + folder;
}

// Three results: "True" and non-zero numbers are true, "false" and "0" are false, and anything
// else is nullopt, so a caller can keep its old value.
std::optional<bool> flagText(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("false"))
        return false;
    if (const std::optional<double> d = platform::numberOf(t))
        return *d != 0.0;
    return std::nullopt;
}

std::unique_ptr<clsTemplate> openTemplate(const QString &name)
{
    auto tpl = std::make_unique<clsTemplate>();
    tpl->ReadTemplateFromFile(name);
    return tpl;
}

// An empty answer from the page becomes an invalid QVariant, which callers can tell from an empty
// value.
QVariant elementProperty(PageAccess &browser, const QString &id, const QString &property)
{
    const QVariantList values = browser.elementProperties(id, {property});
    return values.isEmpty() ? QVariant() : values.first();
}

std::unique_ptr<clsTemplate> openListPage(const QString &name, qint32 seqNo, const QString &headingCorrect,
                                          const QString &headingAll)
{
    std::unique_ptr<clsTemplate> tpl = openTemplate(name);
    tpl->SetVariable(QStringLiteral("seqNo"), QString::number(seqNo));
    tpl->SetVariable(QStringLiteral("headingListCorrect"), escapeUserText(headingCorrect));
    tpl->SetVariable(QStringLiteral("headingListAll"), escapeUserText(headingAll));
    return tpl;
}

// Adds exactly one of the two blocks. Review disables both sorting and moving; a test leaves
// moving on and sorting to allowSort.
void addListMode(clsTemplate &tpl, bool isReview, bool allowSort)
{
    const QString disabled = QStringLiteral(" Disabled ");
    if (isReview) {
        tpl.SetVariable(QStringLiteral("noSort"), disabled);
        tpl.SetVariable(QStringLiteral("noMove"), disabled);
        tpl.AddBlock(QStringLiteral("reviewMode"));
    } else {
        // Set first: the buttons that use them may sit inside the block.
        tpl.SetVariable(QStringLiteral("noSort"), allowSort ? QString() : disabled);
        tpl.SetVariable(QStringLiteral("noMove"), QString());
        tpl.AddBlock(QStringLiteral("testMode"));
    }
}

// The page knows an item by its contentId form, so that form is compared. The empty check keeps an
// item without an id from matching when nothing was moved.
bool isMovedItem(const MovedItem &moved, const QString &itemId)
{
    return !itemId.isEmpty() && contentId(itemId) == moved.id;
}

MovedItem movedItem(PageAccess &browser)
{
    MovedItem moved;
    moved.id = valueText(browser.scriptVariable(QStringLiteral("lastObjID")));
    // With no last object there is no element to ask for its position, so the other fields keep
    // their defaults.
    if (moved.id.isEmpty())
        return moved;
    moved.left = browser.elementStyle(moved.id, QStringLiteral("pixelLeft"));
    moved.width = browser.elementStyle(moved.id, QStringLiteral("pixelWidth"));
    moved.height = browser.elementStyle(moved.id, QStringLiteral("pixelHeight"));
    moved.top = browser.elementStyle(moved.id, QStringLiteral("pixelTop"));
    return moved;
}

} // namespace smcommon
