/*
 * Turns a drag-and-drop question and its stored answer into one list of boxes, m_items, draws them
 * for the page and turns the user's placements back into answer XML. The boxes must be read before
 * the answer, because an answer is only a value set on a placeholder that already exists. Stored
 * answers and those read from the page go through the same setter, setPlaceHolderUserAns, and
 * createUserAnsXML writes out what it left. Keys tie the parts together: a placeholder's userAns
 * is the Key of a draggable box, looked up when the placeholder is drawn. addItemBlocks does that
 * drawing with flags for answers and for fixed boxes.
 */
#include "modules/clssmdragndrop.h"

#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/clstemplate.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

#include <algorithm>

namespace {

// Gives the fallback when cssValue leaves nothing of the value, so that the style on the page
// never gets an empty colour or border.
QString css(const QString &value, const QString &fallback)
{
    const QString safe = smcommon::cssValue(value);
    return safe.isEmpty() ? fallback : safe;
}

} // namespace

void clsSMDragnDrop::resetProperties()
{
    // One blank box stays in the list. It has no id, so it is not drawn, and the first real box
    // takes its place.
    m_items = {clsSMDragNDropItem()};
    totalmarks = 1;
    bgImg.clear();
    bgImgPath.clear();
}

bool clsSMDragnDrop::parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                              const QString &drillpack)
{
    // A question that does not load leaves no items of the one before, so no
    // answer of that question can be saved under this one.
    return readQuestion(questionXML, useDrillpack, drillpack, [&](const platform::XmlNode &root) {
        if (root) {
            // Position -1 stands for the root, which is read for the picture's name and folder and
            // makes no box.
            parseItemNode(root, -1);
            const qint32 count = root.childCount();
            for (qint32 p = 0; p < count; ++p)
                parseItemNode(root.child(p), p);
        }
        // Comes after the boxes: an answer whose placeholder is not in the list yet would be
        // dropped.
        parseUserAnsXML(ansXML);
        return true;
    });
}

// Reads one element into the box at the given position, growing the list when needed. Position 0
// reuses the blank box left by the reset; position 1 makes the list two long.
void clsSMDragnDrop::parseItemNode(const platform::XmlNode &node, qint32 position)
{
    clsSMDragNDropItem scratch;
    clsSMDragNDropItem *item = &scratch; // the root's item attributes go nowhere
    if (position >= 0) {
        if (m_items.size() < position + 1)
            m_items.resize(position + 1);
        // Taken only after the resize, which may move the boxes in memory and leave an earlier
        // pointer dangling.
        item = &m_items[position];
        // Defaults by position, such as ID0 and key0; an id or key attribute read below replaces
        // them.
        item->id = QStringLiteral("ID") + QString::number(position);
        item->Key = QStringLiteral("key") + QString::number(position);
    }
    // A value that gives no 16-bit whole number leaves the field as it was, which is 0 for a new
    // box.
    auto number = [](const QString &value, auto &field) {
        if (const auto n = platform::wholeNumber<qint16>(value))
            field = *n;
    };
    for (const auto &[attrName, value] : node.attributes()) {
        // Names are compared in lower case, so the case used in the package does not matter.
        const QString name = attrName.toLower();
        if (name == QLatin1String("id"))
            item->id = value;
        else if (name == QLatin1String("key"))
            item->Key = value;
        else if (name == QLatin1String("value"))
            item->Text = value;
        else if (name == QLatin1String("placeholder"))
            number(value, item->isPlaceHolder);
        else if (name == QLatin1String("anskey"))
            item->anskey = value;
        else if (name == QLatin1String("top"))
            number(value, item->top);
        else if (name == QLatin1String("left"))
            number(value, item->left);
        else if (name == QLatin1String("height"))
            number(value, item->Height);
        else if (name == QLatin1String("width"))
            number(value, item->width);
        else if (name == QLatin1String("bgcolor"))
            item->bgColor = value;
        else if (name == QLatin1String("border"))
            item->Border = value;
        else if (name == QLatin1String("dragable"))
            continue; // follows from placeholder
        else if (name == QLatin1String("bgimg"))
            bgImg = value;
        else if (name == QLatin1String("path"))
            bgImgPath = useDrillpackPath ? drillpackPath : value;
        else
            item->other += smcommon::extraAttribute(name, value);
    }
    // Runs after the attributes, so text inside the element wins over the value attribute; an
    // empty element keeps the attribute's text.
    if (position >= 0) {
        const QString text = node.text();
        if (!text.isEmpty())
            item->Text = text;
    }
}

void clsSMDragnDrop::parseUserAnsXML(const QString &text)
{
    platform::XmlDoc doc;
    for (const platform::XmlNode &child : smcommon::answerRoot(doc, text).childNodes())
        parseUserAnsNode(child);
}

void clsSMDragnDrop::parseUserAnsNode(const platform::XmlNode &node)
{
    // Both are collected first, as the attributes may come in either order.
    QString key;
    QString userAns;
    for (const auto &[name, value] : node.attributes()) {
        const QString n = name.toLower();
        if (n == QLatin1String("key"))
            key = value;
        else if (n == QLatin1String("userans"))
            userAns = value;
    }
    setPlaceHolderUserAns(key, userAns);
}

// Sets the answer on the first placeholder with exactly this key, case included. A draggable box
// with the same key is passed over, and a key that no placeholder has changes nothing.
void clsSMDragnDrop::setPlaceHolderUserAns(const QString &key, const QString &userAns)
{
    for (clsSMDragNDropItem &item : m_items) {
        if (item.Key == key && item.isPlaceHolder == 1) {
            item.userAns = userAns;
            return;
        }
    }
}

// Ignores case, unlike the setter above, and never matches an empty key. The flag is 0 for
// draggable boxes and 1 for placeholders. The pointer leads into m_items and is good only until
// that list changes; null means no such box.
const clsSMDragNDropItem *clsSMDragnDrop::findItemByKey(const QString &key, qint16 placeholderFlag) const
{
    const QString wanted = key.toLower();
    for (const clsSMDragNDropItem &item : m_items) {
        if (!item.Key.isEmpty() && item.Key.toLower() == wanted && item.isPlaceHolder == placeholderFlag)
            return &item;
    }
    return nullptr;
}

QString clsSMDragnDrop::createHTML(bool isReview, qint32 totalTarget, qint32 seqNo)
{
    Q_UNUSED(totalTarget);
    QString folder = smcommon::resolveFolder(bgImgPath);
    // An empty folder stays empty, since a lone slash would point to the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(QStringLiteral("DragNDrop.html"));
    tpl->SetVariable(QStringLiteral("seqNo"), QString::number(seqNo));
    // Both go into the picture's file address.
    tpl->SetVariable(QStringLiteral("bgImg"), escapeUserText(smcommon::fileAddress(bgImg)));
    tpl->SetVariable(QStringLiteral("bgImgPath"), escapeUserText(smcommon::fileAddress(folder)));
    // In review the answers are still shown, but no box can be dragged.
    addItemBlocks(*tpl, true, isReview);
    tpl->AddBlock(isReview ? QStringLiteral("reviewMode") : QStringLiteral("testMode"));
    return tpl->GenerateOutputToString();
}

// Adds one dragObject block for each box with an id. With showUserAns a filled placeholder takes
// on the text and colour of the box dropped on it; with allFixed nothing is draggable.
void clsSMDragnDrop::addItemBlocks(clsTemplate &tpl, bool showUserAns, bool allFixed) const
{
    // Stands in for a dropped box that is not found, so dropped is never null below. Such a
    // placeholder is drawn without text and in the default colour of draggable boxes.
    static const clsSMDragNDropItem blank;
    for (const clsSMDragNDropItem &item : m_items) {
        if (item.id.isEmpty())
            continue;
        const bool placeholder = item.isPlaceHolder == 1;
        // Fewer than three characters count as no colour, and the kind of box decides: yellowish
        // for placeholders, greenish for draggable boxes. The border below follows the same rule.
        const QString ownColour = item.bgColor.size() > 2
                                      ? item.bgColor
                                      : (placeholder ? QStringLiteral("#FFFFCC") : QStringLiteral("#CCFFCC"));
        const QString border = item.Border.size() > 2
                                   ? item.Border
                                   : (placeholder ? QStringLiteral("1px inset") : QStringLiteral("1px solid #aaccaa"));
        const bool showsAnswer = showUserAns && placeholder && !item.userAns.isEmpty();
        // An answer "KEY2" finds the draggable box "key2". Flag 0 keeps a placeholder with the
        // same key from being taken for the dropped box.
        const clsSMDragNDropItem *dropped = showsAnswer ? findItemByKey(item.userAns, 0) : nullptr;
        if (!dropped)
            dropped = &blank;

        tpl.SetVariable(QStringLiteral("Left"), QString::number(item.left));
        tpl.SetVariable(QStringLiteral("Top"), QString::number(item.top));
        tpl.SetVariable(QStringLiteral("Height"), QString::number(item.Height));
        tpl.SetVariable(QStringLiteral("Width"), QString::number(item.width));
        tpl.SetVariable(QStringLiteral("ID"), escapeUserText(item.id));
        // On a page the box's element id is the package's id prefixed as
        // every package id is; the question XML keeps the package's own.
        tpl.SetVariable(QStringLiteral("pageID"), escapeUserText(contentId(item.id)));
        // Only colour and text come from the dropped box; border, place and size stay the
        // placeholder's own.
        const QString colour = showsAnswer
                                   ? (dropped->bgColor.size() > 2 ? dropped->bgColor : QStringLiteral("#CCFFCC"))
                                   : ownColour;
        // Colours and borders come from the package and go into a style attribute.
        tpl.SetVariable(QStringLiteral("bgcolorCSS"),
                        escapeUserText(css(colour, placeholder && !showsAnswer ? QStringLiteral("#FFFFCC")
                                                                               : QStringLiteral("#CCFFCC"))));
        tpl.SetVariable(QStringLiteral("borderCSS"),
                        escapeUserText(css(border, placeholder ? QStringLiteral("1px inset")
                                                               : QStringLiteral("1px solid #aaccaa"))));
        // The stored border and colour are passed on beside the CSS values, so an unset one stays
        // unset instead of turning into the default.
        tpl.SetVariable(QStringLiteral("border"), escapeUserText(item.Border));
        tpl.SetVariable(QStringLiteral("origbgColor"), escapeUserText(item.bgColor));
        tpl.SetVariable(QStringLiteral("key"), escapeUserText(item.Key));
        tpl.SetVariable(QStringLiteral("anskey"), escapeUserText(item.anskey));
        // A box's text is what the sanitizer keeps of the package's content.
        tpl.SetVariable(QStringLiteral("origtext"), sanitizeContentHTML(item.Text));
        tpl.SetVariable(QStringLiteral("text"), sanitizeContentHTML(showsAnswer ? dropped->Text : item.Text));
        // The texts once more as character data, for the question XML.
        tpl.SetVariable(QStringLiteral("origtextXML"), smcommon::xmlText(item.Text));
        tpl.SetVariable(QStringLiteral("userAns"), escapeUserText(item.userAns));
        // Not escaped again: it is finished attribute markup, whose quotes would be lost.
        tpl.SetVariable(QStringLiteral("other"), item.other);
        tpl.SetVariable(QStringLiteral("isPlaceHolder"), QString::number(item.isPlaceHolder));
        // On a page in use a filled placeholder can be dragged, because it shows the item lying on
        // it; an empty one cannot.
        QString dragable;
        if (allFixed)
            dragable = QStringLiteral("0");
        else if (showsAnswer)
            dragable = QStringLiteral("1");
        else
            dragable = placeholder ? QStringLiteral("0") : QStringLiteral("1");
        tpl.SetVariable(QStringLiteral("isdragable"), dragable);
        tpl.AddBlock(QStringLiteral("dragObject"));
    }
}

QString clsSMDragnDrop::createUserAnsXML()
{
    // Nothing dropped anywhere is no answer.
    const bool placed = std::any_of(m_items.cbegin(), m_items.cend(), [](const clsSMDragNDropItem &item) {
        return item.isPlaceHolder == 1 && !item.Key.isEmpty() && !item.userAns.isEmpty();
    });
    if (!placed)
        return QString();
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(QStringLiteral("DragNDropUserAnsXML.html"));
    // Once one placeholder is filled, every placeholder with a key is written, empty ones too:
    // with three placeholders and one filled, three blocks result.
    for (const clsSMDragNDropItem &item : m_items) {
        if (item.isPlaceHolder != 1 || item.Key.isEmpty())
            continue;
        tpl->SetVariable(QStringLiteral("key"), smcommon::xmlText(item.Key));
        tpl->SetVariable(QStringLiteral("userAns"), smcommon::xmlText(item.userAns));
        tpl->AddBlock(QStringLiteral("ansblock"));
    }
    return tpl->GenerateOutputToString();
}

// Takes the placements from the child nodes of the element SM0. A node lacking a key or
// placeholder property is no box and is skipped. The third value is not tested, so an empty answer
// also reaches the setter and overwrites the earlier one.
void clsSMDragnDrop::setUserAnsData(PageAccess &browser)
{
    const QList<QVariantList> children = browser.childNodeProperties(
        QStringLiteral("SM0"), {QStringLiteral("Key"), QStringLiteral("placeholder"), QStringLiteral("userAns")});
    for (const QVariantList &child : children) {
        if (child.size() < 3 || !child.at(0).isValid() || !child.at(1).isValid())
            continue;
        const QString key = valueText(child.at(0));
        // The page's flag must say placeholder here, and the setter asks the same of the stored
        // box.
        const std::optional<qint16> placeholder = platform::wholeNumber<qint16>(child.at(1));
        if (!key.isEmpty() && placeholder && *placeholder == 1)
            setPlaceHolderUserAns(key, valueText(child.at(2)));
    }
}

// Gives the stored folder, not the resolved one, joined with the picture's name: "pics" and
// "a.png" make "pics/a.png".
QStringList clsSMDragnDrop::getImgList() const
{
    const QString folder = bgImgPath.endsWith(u'/') ? bgImgPath : bgImgPath + QLatin1Char('/');
    return {folder + bgImg};
}
