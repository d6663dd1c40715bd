/*
 * Reads a hot-spot question from SMXML or from the older tag form, draws it for test, review or
 * authoring, and reads the marker or the hot area back from the page. Both parsers fill the same
 * fields, so drawing and saving do not depend on the form the question came in. setUserAnsData has
 * to run before createUserAnsXML for a marker moved on the page to be saved. Positions and sizes
 * are 16-bit, and a value that is no number or does not fit leaves its field unchanged.
 */
#include "modules/clssmhotspot.h"

#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/clstemplate.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

namespace {

// A number of a question or answer; nothing when it is none or does not fit.
std::optional<qint16> pixels(const QString &value) { return platform::wholeNumber<qint16>(value); }

// The value of the first tag of that name in a text of the old form.
QString tagValue(const QString &text, const QString &tag, bool *found = nullptr)
{
    // getTextBetween changes pos: it starts at 1, and a 0 afterwards means that the tag was not
    // there. That tells a missing tag from one with an empty value.
    qint32 pos = 1;
    const QString value = getTextBetween(text, tag, QStringLiteral(">"), pos, true);
    if (found)
        *found = pos != 0;
    return value;
}

// An old-form number in page pixels: value / divisor + offset, rounded.
std::optional<qint16> scaled(const QString &value, double divisor, double offset)
{
    const std::optional<double> d = platform::numberOf(value);
    if (!d)
        return std::nullopt;
    // The fit is tested after scaling, so a raw value too large for 16 bits can still be good:
    // 45700 / 4.57 gives 10000.
    return platform::wholeNumber<qint16>(*d / divisor + offset);
}

} // namespace

// Setting the marker to 0 and 0 also takes it off, since targetPlaced() reads that position as no
// marker.
void clsSMHotSpot::resetProperties()
{
    totalmarks = 1;
    m_hotAreaHeight = 0;
    m_hotAreaWidth = 0;
    m_hotAreaLeft = 0;
    m_hotAreaTop = 0;
    m_targetLeft = 0;
    m_targetTop = 0;
    bgImg.clear();
    bgImgPath.clear();
}

bool clsSMHotSpot::parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                            const QString &drillpack)
{
    // A question that does not load leaves nothing of the one before, so its
    // marker can never be saved under this one.
    return readQuestion(questionXML, useDrillpack, drillpack, [&](const platform::XmlNode &root) {
        // The root's attributes are applied first and those of its first child second, so the
        // child wins where both give the same one. A root without children is not read at all.
        if (root && root.childCount() > 0) {
            parseAreaNode(root);
            parseAreaNode(root.child(0));
        }
        // Comes after the question, so that a stored marker replaces any marker position given in
        // the question's own attributes.
        parseUserAnsXML(ansXML);
        return true;
    });
}

void clsSMHotSpot::parseAreaNode(const platform::XmlNode &node)
{
    // Attribute names are compared in lower case. The "path" attribute decides only that a folder
    // is set: with useDrillpackPath on, the folder becomes drillpackPath and the attribute's own
    // value is ignored.
    for (const auto &[attrName, value] : node.attributes()) {
        const QString name = attrName.toLower();
        // Keeps the old value of the field when the text is no number or lies outside 16 bits,
        // such as "40000".
        auto number = [&value](qint16 &field) {
            if (const std::optional<qint16> n = pixels(value))
                field = *n;
        };
        if (name == QLatin1String("left"))
            number(m_hotAreaLeft);
        else if (name == QLatin1String("top"))
            number(m_hotAreaTop);
        else if (name == QLatin1String("width"))
            number(m_hotAreaWidth);
        else if (name == QLatin1String("height"))
            number(m_hotAreaHeight);
        else if (name == QLatin1String("value"))
            areaText = value;
        else if (name == QLatin1String("bgimg"))
            bgImg = value;
        else if (name == QLatin1String("path"))
            bgImgPath = useDrillpackPath ? drillpackPath : value;
        else if (name == QLatin1String("targetleft"))
            number(m_targetLeft);
        else if (name == QLatin1String("targettop"))
            number(m_targetTop);
    }
}

void clsSMHotSpot::parseUserAnsXML(const QString &text)
{
    platform::XmlDoc doc;
    const platform::XmlNode root = smcommon::answerRoot(doc, text);
    // Without a stored answer the marker stays as the question or the reset left it.
    if (!root || root.childCount() == 0)
        return;
    // Only the marker: a stored answer never moves the hot area or the picture.
    for (const auto &[attrName, value] : root.child(0).attributes()) {
        const QString name = attrName.toLower();
        if (name == QLatin1String("targetleft")) {
            if (const std::optional<qint16> n = pixels(value))
                m_targetLeft = *n;
        } else if (name == QLatin1String("targettop")) {
            if (const std::optional<qint16> n = pixels(value))
                m_targetTop = *n;
        }
    }
}

// Keeps the area from starting left of or above the picture and from being smaller than 20 by 20:
// left -5 and width 8 become 0 and 20. The parsers do not call this, so until createHTML or
// setDataFromHTML has run, the fields hold the numbers as read.
void clsSMHotSpot::normalizeArea()
{
    if (m_hotAreaTop < 0)
        m_hotAreaTop = 0;
    if (m_hotAreaLeft < 0)
        m_hotAreaLeft = 0;
    if (m_hotAreaHeight < 20)
        m_hotAreaHeight = 20;
    if (m_hotAreaWidth < 20)
        m_hotAreaWidth = 20;
}

QString clsSMHotSpot::createHTML(bool isReview, qint32 totalTarget, qint32 seqNo)
{
    Q_UNUSED(totalTarget);
    // Changes the stored fields, not just the output, so a later createXML writes the corrected
    // area.
    normalizeArea();
    const QString folder = escapeUserText(smcommon::pictureFolder(bgImgPath));
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(QStringLiteral("hotspot.html"));
    tpl->SetVariable(QStringLiteral("seqNo"), QString::number(seqNo));
    tpl->SetVariable(QStringLiteral("bgImg"), escapeUserText(smcommon::fileAddress(bgImg)));
    tpl->SetVariable(QStringLiteral("drillPackPath"), folder);
    // The picture's folder under a name of its own: adding a block sets
    // drillPackPath back to the package folder.
    tpl->SetVariable(QStringLiteral("bgImgPath"), folder);
    tpl->SetVariable(QStringLiteral("hotAreaLeft"), QString::number(m_hotAreaLeft));
    tpl->SetVariable(QStringLiteral("hotAreaTop"), QString::number(m_hotAreaTop));
    tpl->SetVariable(QStringLiteral("hotAreaHeight"), QString::number(m_hotAreaHeight));
    tpl->SetVariable(QStringLiteral("hotAreaWidth"), QString::number(m_hotAreaWidth));
    // The default for a test; the review branch below sets it again, and the later value counts.
    tpl->SetVariable(QStringLiteral("hotAreaDisplay"), QStringLiteral("none"));
    tpl->SetVariable(QStringLiteral("targetLeft"), QString::number(m_targetLeft));
    tpl->SetVariable(QStringLiteral("targetTop"), QString::number(m_targetTop));
    tpl->SetVariable(QStringLiteral("hotAreaID"), QStringLiteral("0"));
    tpl->SetVariable(QStringLiteral("targetID"), QString());
    // Hides a marker that has not been placed. For a placed one the variable is not set here, and
    // review clears it in either case.
    if (!targetPlaced())
        tpl->SetVariable(QStringLiteral("targetDisplay"), QStringLiteral("none"));
    if (isReview) {
        // Both display settings must be cleared before AddBlock, which fills the block with the
        // values of that moment.
        tpl->SetVariable(QStringLiteral("hotAreaDisplay"), QString());
        tpl->SetVariable(QStringLiteral("targetDisplay"), QString());
        tpl->AddBlock(QStringLiteral("reviewMode"));
    } else {
        tpl->AddBlock(QStringLiteral("testMode"));
    }
    return tpl->GenerateOutputToString();
}

// Reads top and left independently; a style that gives no usable number leaves the earlier
// coordinate in place. No mark is worked out here, unlike in the fill-in-the-blank module.
void clsSMHotSpot::setUserAnsData(PageAccess &browser)
{
    const QString marker = QStringLiteral("target0");
    if (const std::optional<qint16> top = platform::wholeNumber<qint16>(browser.elementStyle(marker, QStringLiteral("pixelTop"))))
        m_targetTop = *top;
    if (const std::optional<qint16> left = platform::wholeNumber<qint16>(browser.elementStyle(marker, QStringLiteral("pixelLeft"))))
        m_targetLeft = *left;
}

// targetPlaced() adds the two coordinates and wants at least 1, so a marker at left 0 and top 5 is
// saved.
QString clsSMHotSpot::createUserAnsXML()
{
    // A marker never placed (or taken off) is no answer.
    if (!targetPlaced())
        return QString();
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(QStringLiteral("hotSpotUserAnsXML.html"));
    tpl->SetVariable(QStringLiteral("targetLeft"), QString::number(m_targetLeft));
    tpl->SetVariable(QStringLiteral("targetTop"), QString::number(m_targetTop));
    return tpl->GenerateOutputToString();
}

bool clsSMHotSpot::parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                               const QString &drillpack)
{
    // This path does not go through readQuestion, so it has to clear the previous question and set
    // the package path itself.
    resetProperties();
    useDrillpackPath = useDrillpack;
    drillpackPath = drillpack;

    // found is overwritten by each lookup, while any stays true once one tag has been seen.
    bool any = false;
    bool found = false;
    bgImg = tagValue(questionXML, QStringLiteral("<BackPic="), &found);
    any = any || found;
    bgImgPath = tagValue(questionXML, QStringLiteral("<BackPath="), &found);
    any = any || found;
    // The old path may include the picture's name, which is held separately: "pics/map.gif" with
    // the picture "map.gif" leaves "pics/".
    if (!bgImg.isEmpty())
        bgImgPath.remove(bgImg);
    // Comes after the tag lookups, so a "<BackPath=" tag still counts as found even though its
    // value is replaced.
    if (useDrillpackPath)
        bgImgPath = drillpackPath;

    // A tag whose value is no number counts as found, but its field stays at the 0 set by the
    // reset.
    auto area = [&](const char *tag, double divisor, double offset, qint16 &field) {
        const QString value = tagValue(questionXML, QString::fromLatin1(tag), &found);
        any = any || found;
        if (const std::optional<qint16> n = scaled(value, divisor, offset))
            field = *n;
    };
    // Across, old units are divided by 4.57; down, by 4, with the top moved up by 1. X 457 becomes
    // 100, Y 80 becomes 19, height 200 becomes 50 and width 914 becomes 200.
    area("<X=", 4.57, 0.0, m_hotAreaLeft);
    area("<Y=", 4.0, -1.0, m_hotAreaTop);
    area("<Height=", 4.0, 0.0, m_hotAreaHeight);
    area("<Width=", 4.57, 0.0, m_hotAreaWidth);

    if (ansXML.contains(QLatin1String("SMANS"))) {
        // The answer element may follow old tags, which are no XML.
        const qsizetype from = ansXML.indexOf(QLatin1String("<SMANS"));
        // The 8 added below is the length of "</SMANS>". In "<X=1><SMANS>ab</SMANS>" the element
        // starts at 5 and its end tag at 14, so 17 characters are taken. If either tag is missing,
        // the whole text is passed on.
        const qsizetype to = ansXML.lastIndexOf(QLatin1String("</SMANS>"));
        parseUserAnsXML(from >= 0 && to > from ? ansXML.mid(from, to + 8 - from) : ansXML);
    } else {
        // The answer's X is only rounded, not divided as the area's X is.
        if (const std::optional<qint16> n = scaled(tagValue(ansXML, QStringLiteral("<X=")), 1.0, 0.0))
            m_targetLeft = *n;
        // Rounded first, then moved down by the area's height less 9: Y 30 with height 50 gives
        // 71. The height must therefore have been read already, and it is used without the minimum
        // of 20. Y may be wider than 16 bits; only the final sum has to fit.
        if (const std::optional<double> y = platform::numberOf(tagValue(ansXML, QStringLiteral("<Y="))))
            if (const std::optional<qint32> rounded = platform::wholeNumber<qint32>(*y))
                if (const std::optional<qint16> top =
                        platform::wholeNumber<qint16>(double(*rounded) + double(m_hotAreaHeight) - 9.0))
                    m_targetTop = *top;
    }
    // Only the question's tags count here, not those of the answer.
    return any;
}

QString clsSMHotSpot::renderTemplate(const QString &templateName, bool absolutePath) const
{
    // Serves both the saved XML and the authoring page. The marker is passed to neither, since it
    // belongs to the user's answer.
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(templateName);
    tpl->SetVariable(QStringLiteral("hotAreaLeft"), QString::number(m_hotAreaLeft));
    tpl->SetVariable(QStringLiteral("hotAreaTop"), QString::number(m_hotAreaTop));
    tpl->SetVariable(QStringLiteral("hotAreaHeight"), QString::number(m_hotAreaHeight));
    tpl->SetVariable(QStringLiteral("hotAreaWidth"), QString::number(m_hotAreaWidth));
    if (absolutePath) {
        // The authoring page shows the picture and what the sanitizer keeps
        // of the area's text.
        tpl->SetVariable(QStringLiteral("hotAreaText"), sanitizeContentHTML(areaText));
        tpl->SetVariable(QStringLiteral("bgImg"), escapeUserText(smcommon::fileAddress(bgImg)));
        tpl->SetVariable(QStringLiteral("bgImgPath"), escapeUserText(smcommon::pictureFolder(bgImgPath)));
    } else {
        // The XML gets picture and folder just as the fields hold them; fileAddress and
        // pictureFolder are applied only for display.
        tpl->SetVariable(QStringLiteral("hotAreaText"), smcommon::xmlText(areaText));
        tpl->SetVariable(QStringLiteral("bgImg"), smcommon::xmlText(bgImg));
        tpl->SetVariable(QStringLiteral("bgImgPath"), smcommon::xmlText(bgImgPath));
    }
    return tpl->GenerateOutputToString();
}

QString clsSMHotSpot::createXML() { return renderTemplate(QStringLiteral("hotSpotXML.html"), false); }

QString clsSMHotSpot::createAuthoringScript()
{
    return renderTemplate(QStringLiteral("hotSpotAuthoringScript.html"), true);
}

bool clsSMHotSpot::insertItem(qint32 itemType, const clsSMProperties &props)
{
    Q_UNUSED(itemType);
    Q_UNUSED(props);
    return false;
}

// Replaces picture and folder together and leaves the hot area alone, so an area drawn on the old
// picture keeps its numbers.
void clsSMHotSpot::setBackground(const QString &picture, const QString &folder)
{
    bgImg = picture;
    bgImgPath = folder;
}

QVariant clsSMHotSpot::setDataFromHTML(PageAccess &browser)
{
    const QString area = QStringLiteral("area");
    // A style that is missing or gives no usable number keeps the earlier value of that field.
    auto read = [&](const char *name, qint16 &field) {
        if (const std::optional<qint16> n =
                platform::wholeNumber<qint16>(browser.elementStyle(area, QString::fromLatin1(name))))
            field = *n;
    };
    read("pixelTop", m_hotAreaTop);
    read("pixelLeft", m_hotAreaLeft);
    read("pixelHeight", m_hotAreaHeight);
    read("pixelWidth", m_hotAreaWidth);
    if (const QVariant html = smcommon::elementProperty(browser, area, QStringLiteral("innerHTML")); html.isValid())
        areaText = valueText(html);
    // Done after all four numbers are in, so that a createXML that follows writes an area of at
    // least 20 by 20.
    normalizeArea();
    return true;
}

QStringList clsSMHotSpot::getImgList() const
{
    // Adds the slash only where it is missing: "pics" and "pics/" both give "pics/map.gif". The
    // list has exactly one entry.
    const QString folder = bgImgPath.endsWith(u'/') ? bgImgPath : bgImgPath + QLatin1Char('/');
    return {folder + bgImg};
}
