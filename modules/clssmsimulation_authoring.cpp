// Simulation: the authoring members (question XML, authoring page, new
// controls and steps, picture, places taken back from the authoring page).

#include "modules/clssmsimulation.h"

#include "core/utility.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

QString clsSMSimulation::createXML()
{
    return renderPage(QStringLiteral("SimulationXML.html"), QStringLiteral("simItemTemplateXML.html"), false, true);
}

QString clsSMSimulation::createAuthoringScript()
{
    return renderPage(QStringLiteral("SimulationAuthoringScript.html"),
                      QStringLiteral("simItemAuthoringScriptTemplate.html"), true, false);
}

bool clsSMSimulation::insertItem(qint32 itemType, const clsSMProperties &given)
{
    clsSMProperties props = given;
    QString name;
    switch (itemType) {
    case 1: name = QStringLiteral("lable"); break;
    case 2:
        name = QStringLiteral("textBox");
        props.Height = 22;
        if (props.width < 50)
            props.width = 50;
        break;
    case 3:
        name = QStringLiteral("select");
        if (props.Height < 60)
            props.Height = 66;
        if (props.width < 75)
            props.width = 100;
        props.size = 3;
        break;
    case 4:
        name = QStringLiteral("Button");
        if (props.Height < 22)
            props.Height = 23;
        if (props.width < 55)
            props.width = 75;
        break;
    case 5:
        name = QStringLiteral("textarea");
        if (props.Height < 40)
            props.Height = 45;
        if (props.width < 50)
            props.width = 50;
        break;
    case 6:
        name = QStringLiteral("Radio");
        props.Height = 22;
        props.width = 22;
        break;
    case 7:
        name = QStringLiteral("CheckBox");
        props.Height = 22;
        props.width = 22;
        break;
    case 8:
        name = QStringLiteral("Select");
        props.size = 1;
        props.Height = 22;
        if (props.width < 75)
            props.width = 100;
        break;
    case 9: name = QStringLiteral("Area"); break;
    case 12: name = QStringLiteral("Img"); break;
    case 13: name = QStringLiteral("Step"); break;
    case 14: name = QStringLiteral("tabHead"); break;
    default: break;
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
    clsSMSimulationItem moved;
    moved.id = valueText(browser.scriptVariable(QStringLiteral("lastObjID")));
    if (moved.id.isEmpty())
        return QVariant();
    const QVariant left = browser.elementStyle(moved.id, QStringLiteral("pixelLeft"));
    // No such element on the page: the item keeps its place and size.
    if (!left.isValid())
        return QVariant();
    moved.left = valueText(left);
    moved.width = valueText(browser.elementStyle(moved.id, QStringLiteral("pixelWidth")));
    moved.Height = valueText(browser.elementStyle(moved.id, QStringLiteral("pixelHeight")));
    moved.top = valueText(browser.elementStyle(moved.id, QStringLiteral("pixelTop")));
    updateItemFromHTML(moved);
    return QVariant();
}

void clsSMSimulation::updateItemFromHTML(const clsSMSimulationItem &item)
{
    for (clsSMSimulationItem &slot : m_items) {
        if (slot.id != item.id)
            continue;
        slot.left = item.left;
        slot.width = item.width;
        slot.Height = item.Height;
        slot.top = item.top;
    }
}
