// Simulation: the authoring members (question XML, authoring page, new
// controls and steps, picture, places taken back from the authoring page).

#include "modules/clssmsimulation.h"

#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

#include <limits>

QString clsSMSimulation::createXML()
{
    return renderPage(QStringLiteral("SimulationXML.html"), QStringLiteral("simItemTemplateXML.html"), false, true);
}

QString clsSMSimulation::createAuthoringScript()
{
    return renderPage(QStringLiteral("SimulationAuthoringScript.html"),
                      QStringLiteral("simItemAuthoringScriptTemplate.html"), true, false);
}

namespace {

// Limits no 32-bit size is below, and every one is.
constexpr qint64 kNever = std::numeric_limits<qint32>::min();
constexpr qint64 kAlways = qint64(std::numeric_limits<qint32>::max()) + 1;

// What a new control of an item type is called and the size it starts at: a
// height or width below its limit becomes the value given; a list size of 0
// keeps the one given.
struct ControlKind
{
    qint32 itemType;
    const char *name;
    qint64 heightBelow;
    qint32 height;
    qint64 widthBelow;
    qint32 width;
    qint32 size;
};

constexpr ControlKind kControlKinds[] = {
    {1, "lable", kNever, 0, kNever, 0, 0},
    {2, "textBox", kAlways, 22, 50, 50, 0},
    {3, "select", 60, 66, 75, 100, 3},
    {4, "Button", 22, 23, 55, 75, 0},
    {5, "textarea", 40, 45, 50, 50, 0},
    {6, "Radio", kAlways, 22, kAlways, 22, 0},
    {7, "CheckBox", kAlways, 22, kAlways, 22, 0},
    {8, "Select", kAlways, 22, 75, 100, 1},
    {9, "Area", kNever, 0, kNever, 0, 0},
    {12, "Img", kNever, 0, kNever, 0, 0},
    {13, "Step", kNever, 0, kNever, 0, 0},
    {14, "tabHead", kNever, 0, kNever, 0, 0},
};

} // namespace

bool clsSMSimulation::insertItem(qint32 itemType, const clsSMProperties &given)
{
    clsSMProperties props = given;
    QString name;
    for (const ControlKind &kind : kControlKinds) {
        if (kind.itemType != itemType)
            continue;
        name = QString::fromLatin1(kind.name);
        if (props.Height < kind.heightBelow)
            props.Height = kind.height;
        if (props.width < kind.widthBelow)
            props.width = kind.width;
        if (kind.size != 0)
            props.size = kind.size;
    }
    addNewItem(name, props);
    return false;
}

void clsSMSimulation::addNewItem(const QString &nodeName, const clsSMProperties &props)
{
    qint32 slot = 1;
    if (m_items.isEmpty()) {
        // Never parsed: slot 0 stays the blank item.
        m_items.append(clsSMSimulationItem());
    } else {
        slot = qint32(m_items.size()) - 1;
        if (slot != 0)
            slot += 1;
        else if (!m_items.first().id.isEmpty())
            slot = 1;
    }
    if (m_items.size() < slot + 1)
        m_items.resize(slot + 1);
    clsSMSimulationItem &item = m_items[slot];
    item = clsSMSimulationItem();
    item.id = QStringLiteral("C") + QString::number(slot);
    item.top = QString::number(props.top != 0 ? props.top : 10);
    item.width = QString::number(props.width != 0 ? props.width : 20);
    item.left = QString::number(props.left != 0 ? props.left : 10);
    item.Height = QString::number(props.Height != 0 ? props.Height : 20);
    item.NodeName = nodeName;
    item.parentNode = props.pid;
    const qint32 parent = findSlot(props.pid);
    if (parent >= 0)
        item.level = qint16(qMin<qint32>(m_items.at(parent).level + 1, 0x7fff));
    if (nodeName == QLatin1String("Area")) {
        item.Row = 1;
        item.Col = 1;
    }
    if (nodeName == QLatin1String("Step")) {
        item.bgImg = props.bgImg;
        item.bgImgPath = props.bgImgPath;
        item.id = getNewStepId(props.pid);
        // Taken at once, so a second step under the same parent gets the next number.
        if (!item.id.isEmpty()) {
            m_stepIdSet.insert(item.id);
            stepIds += QLatin1Char('|') + item.id;
        }
    }
    if (props.size >= 2)
        item.size = qint16(qMin<qint32>(props.size, 0x7fff));
    item.otherAtribute = getAttributeString(item);
    if (!item.id.isEmpty() && !m_slotOfId.contains(item.id))
        m_slotOfId.insert(item.id, slot);
}

void clsSMSimulation::setBackground(const QString &picture, const QString &folder)
{
    bgImg = picture;
    bgImgPath = folder;
}

QVariant clsSMSimulation::setDataFromHTML(PageAccess &browser)
{
    const smcommon::MovedItem moved = smcommon::movedItem(browser);
    // No such element on the page: the item keeps its place and size.
    if (moved.id.isEmpty() || !moved.left.isValid())
        return QVariant();
    smcommon::placeItem(m_items, moved, valueText);
    return QVariant();
}
