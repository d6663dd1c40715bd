// Drag and drop: the tag form of the questions stored before SMXML, and the
// authoring members (question XML, authoring page, new boxes, picture).

#include "modules/clssmdragndrop.h"

#include "content/notemarkup.h"
#include "core/globals.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/clstemplate.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

#include <cmath>

namespace {

// The value of the next tag from pos (the text up to the next ">").
QString tagValue(const QString &text, const QString &tag, qint32 &pos)
{
    // pos counts from 1 and comes back as 0 when the tag is not found, which ends the item loop
    // below.
    return getTextBetween(text, tag, QStringLiteral(">"), pos, true);
}

// A tag value read as a number, divided and rounded down; nothing when it is
// no number or the result does not fit 16 bits.
std::optional<qint32> scaled(const QString &value, double divisor)
{
    const std::optional<double> d = platform::numberOf(value);
    if (!d)
        return std::nullopt;
    // Floor goes downwards for negative values too: 10 divided by 4 gives 2, but -10 gives -3. The
    // range is tested while the value is still a double, because converting one that does not fit
    // is undefined.
    const double r = std::floor(*d / divisor);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return qint32(r);
}

} // namespace

bool clsSMDragnDrop::parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                                 const QString &drillpack)
{
    resetProperties();
    useDrillpackPath = useDrillpack;
    drillpackPath = drillpack;

    qint32 pos = 1;
    bgImg = tagValue(questionXML, QStringLiteral("<BackPic="), pos);
    // Back to the start, so the two picture tags may stand in either order.
    pos = 1;
    bgImgPath = tagValue(questionXML, QStringLiteral("<BackPath="), pos);
    // The stored path may include the picture's name: "pics/a.png" becomes "pics/". Every
    // occurrence of the name is taken out.
    if (!bgImg.isEmpty())
        bgImgPath.remove(bgImg);

    pos = 1;
    // Counts the items and is also the index and the number in the id; the first item fills the
    // blank box left by the reset.
    qint32 n = 0;
    for (;;) {
        const QString key = tagValue(questionXML, QStringLiteral("<Key="), pos);
        if (pos == 0)
            break;
        if (m_items.size() < n + 1)
            m_items.resize(n + 1);
        clsSMDragNDropItem &item = m_items[n];
        item.id = QStringLiteral("ID") + QString::number(n);
        item.Key = key;
        // Each tag is looked for from where the one before ended.
        item.Text = tagValue(questionXML, QStringLiteral("<Caption="), pos);
        item.anskey = tagValue(questionXML, QStringLiteral("<AnsKey="), pos);
        // Horizontal values are divided by 4.57 and vertical ones by 4: X=1000 gives left 218,
        // Y=400 gives top 100. A value that cannot be used leaves 0.
        if (const auto v = scaled(tagValue(questionXML, QStringLiteral("<X="), pos), 4.57))
            item.left = *v;
        if (const auto v = scaled(tagValue(questionXML, QStringLiteral("<Y="), pos), 4.0))
            item.top = *v;
        if (const auto v = scaled(tagValue(questionXML, QStringLiteral("<Height="), pos), 4.0))
            item.Height = *v;
        if (const auto v = scaled(tagValue(questionXML, QStringLiteral("<Width="), pos), 4.57))
            item.width = *v;
        const std::optional<double> placeholder =
            platform::numberOf(tagValue(questionXML, QStringLiteral("<PlaceHolder="), pos));
        if (placeholder && *placeholder == 1.0)
            item.isPlaceHolder = 1;
        item.bgColor = item.isPlaceHolder == 1 ? QStringLiteral("#FFC") : QStringLiteral("#EFC");
        // Read only to move pos past the tag; the box keeps the colour chosen above by its kind.
        tagValue(questionXML, QStringLiteral("<BackColor="), pos);

        // The answer text has its own position, so the search there does not disturb the walk
        // through the question. The ">" after the key keeps "key1" from matching "key10", and the
        // end at DragMode bounds the stretch in which this item's UserKey is looked for.
        qint32 answerPos = 1;
        const QString stretch = getTextBetween(ansXML, QStringLiteral("<Key=") + key + QLatin1Char('>'),
                                               QStringLiteral("<DragMode"), answerPos);
        if (answerPos != 0) {
            qint32 userPos = 1;
            item.userAns = tagValue(stretch, QStringLiteral("<UserKey="), userPos);
        }
        ++n;
    }
    // Comes after the stored path has been read, so the drill pack's folder replaces it.
    if (useDrillpackPath)
        bgImgPath = drillpackPath;
    if (ansXML.contains(QLatin1String("SMANS"))) {
        // The answer element may follow the old tags, which are no XML.
        const qsizetype from = ansXML.indexOf(QLatin1String("<SMANS"));
        const qsizetype to = ansXML.lastIndexOf(QLatin1String("</SMANS>"));
        // The 8 is the length of the closing tag, which must be part of the piece: from 10 and to
        // 50 give 48 characters. Without such a pair the whole text is parsed. Answers found here
        // replace those from the old tags for the same placeholder.
        parseUserAnsXML(from >= 0 && to > from ? ansXML.mid(from, to + 8 - from) : ansXML);
    }
    // A text without a single item is no question of this kind.
    return n > 0;
}

QString clsSMDragnDrop::renderTemplate(const QString &fileName, bool resolvePath) const
{
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(fileName);
    // Authoring output shows no answers and no draggable boxes.
    addItemBlocks(*tpl, false, true);
    if (resolvePath) {
        // The authoring page shows the picture: a file address.
        QString folder = smcommon::resolveFolder(bgImgPath);
        if (!folder.isEmpty() && !folder.endsWith(u'/'))
            folder += u'/';
        tpl->SetVariable(QStringLiteral("bgImg"), escapeUserText(smcommon::fileAddress(bgImg)));
        tpl->SetVariable(QStringLiteral("bgImgPath"), escapeUserText(smcommon::fileAddress(folder)));
    } else {
        // The question XML keeps the folder as stored; a resolved one would tie the question to
        // this machine's paths.
        tpl->SetVariable(QStringLiteral("bgImg"), smcommon::xmlText(bgImg));
        tpl->SetVariable(QStringLiteral("bgImgPath"), smcommon::xmlText(bgImgPath));
    }
    return tpl->GenerateOutputToString();
}

QString clsSMDragnDrop::createXML() { return renderTemplate(QStringLiteral("DragNDropXML.html"), false); }

QString clsSMDragnDrop::createAuthoringScript()
{
    return renderTemplate(QStringLiteral("DragNDropAuthoringScript.html"), true);
}

// Zero counts as not given for left and top, so a new box cannot be put at exactly 0 but lands at
// 50. A width up to 75 becomes 100, while 76 stays; a height below 20 becomes 20.
void clsSMDragnDrop::addNewItem(qint16 isPlaceHolder, const clsSMProperties &props)
{
    qint32 left = props.left;
    qint32 height = props.Height;
    qint32 top = props.top;
    qint32 width = props.width;
    if (left == 0)
        left = 50;
    if (top == 0)
        top = 50;
    if (width <= 75)
        width = 100;
    if (height <= 20)
        height = 20;
    // A new box goes to the end, except when the list holds only the blank box of the reset, which
    // is then filled. The first box is thus ID0 with key0 and the second ID1 with key1.
    qint32 slot = qint32(m_items.size());
    if (m_items.size() == 1 && m_items.first().id.isEmpty())
        slot = 0;
    if (m_items.size() < slot + 1)
        m_items.resize(slot + 1);
    clsSMDragNDropItem &item = m_items[slot];
    item.id = QStringLiteral("ID") + QString::number(slot);
    item.Key = QStringLiteral("key") + QString::number(slot);
    item.isPlaceHolder = isPlaceHolder;
    item.top = top;
    item.width = width;
    item.left = left;
    item.Height = height;
    item.Text = isPlaceHolder == 1 ? QStringLiteral("PlaceHolder") : QStringLiteral("Dropable");
}

bool clsSMDragnDrop::insertItem(qint32 itemType, const clsSMProperties &props)
{
    // The two numbers run opposite ways: item type 1 means draggable, but isPlaceHolder is 1 for a
    // placeholder.
    addNewItem(itemType == 1 ? 0 : 1, props);
    return false;
}

void clsSMDragnDrop::setBackground(const QString &picture, const QString &folder)
{
    bgImg = picture;
    bgImgPath = folder;
}

// Without a moved box nothing changes. Otherwise only the boxes whose id matches the moved one are
// updated, first place and size, then text.
QVariant clsSMDragnDrop::setDataFromHTML(PageAccess &browser)
{
    const smcommon::MovedItem moved = smcommon::movedItem(browser);
    if (moved.id.isEmpty())
        return QVariant();
    // A measure that is no whole number is taken as 0.
    smcommon::placeItem(m_items, moved,
                        [](const QVariant &value) { return platform::wholeNumber<qint32>(value).value_or(0); });
    // Read as HTML, because a box's Text holds markup.
    const QString text = valueText(smcommon::elementProperty(browser, moved.id, QStringLiteral("innerHTML")));
    for (clsSMDragNDropItem &slot : m_items) {
        if (smcommon::isMovedItem(moved, slot.id))
            slot.Text = text;
    }
    return QVariant();
}
