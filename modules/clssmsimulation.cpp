// Simulation: the question XML and its items, the stored answer, and the
// answer the page reports.

#include "modules/clssmsimulation.h"

#include "content/notemarkup.h"
#include "core/clsxml.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString rejected(const QString &reason)
{
    return QStringLiteral("The simulation cannot be shown: ") + reason;
}

// A decimal written back as the shortest text that reads as it.
QString decimalText(double value)
{
    // Whole values lose their decimal part: 12.0 gives "12", while 12.5 goes on to the line below.
    // The limit keeps the cast inside the range of qint64.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace

// The pointer leads into m_items, so it must not be kept across a parse or the adding of an item.
clsSMSimulationItem *clsSMSimulation::getSMitem(qint32 index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return &m_items[index];
}

void clsSMSimulation::resetProperties()
{
    // Slot 0 is a blank entry standing for the question itself, so real items start at slot 1 and
    // the highest slot equals their number. errorText and m_storedAnsXML are not cleared here,
    // because both are set before this runs during a parse.
    m_items = {clsSMSimulationItem()};
    totalmarks = 1;
    bgImg.clear();
    bgImgPath.clear();
    stepIds.clear();
    isMultiSteps = false;
    m_depth = 0;
    m_stepIdSet.clear();
    m_enclosing.clear();
    m_rejection.clear();
    m_slotOfId.clear();
    // The answer a page reported belongs to the question before: never save
    // it under this one.
    m_userAnsXML.clear();
}

bool clsSMSimulation::parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                               const QString &drillpack)
{
    // Kept before parsing starts, since parseItemNode needs the stored answer while it builds the
    // cells of a grid.
    m_storedAnsXML = ansXML;
    oldXML = false;
    return parse(questionXML, ansXML, useDrillpack, drillpack, nullptr);
}

bool clsSMSimulation::parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                                  const QString &drillpack)
{
    m_storedAnsXML = ansXML;
    oldXML = true;
    QString xml = questionXML;
    // The old root is renamed so that the shared reader finds it: <Question type="3"> becomes
    // <SMXML type="3">. The replacement is case-sensitive.
    xml.replace(QLatin1String("<Question"), QLatin1String("<SMXML"));
    xml.replace(QLatin1String("</Question>"), QLatin1String("</SMXML>"));
    // parse also succeeds for XML without a root element, so the old form needs this separate flag
    // to tell the two apart.
    bool hadRoot = false;
    if (!parse(xml, ansXML, useDrillpack, drillpack, &hadRoot))
        return false;
    if (!hadRoot) {
        // Not a simulation of the old form: nothing of it can be shown.
        errorText = rejected(QStringLiteral("the text holds no Question element."));
        resetProperties();
        return false;
    }
    return true;
}

bool clsSMSimulation::parse(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                            const QString &drillpack, bool *hadRoot)
{
    // Whatever happens, nothing of the question before stays to be shown.
    return readQuestion(questionXML, useDrillpack, drillpack, [&](const platform::XmlNode &root) {
        // parseXML passes null here, and a text without the root then counts as read, with no
        // items.
        if (hadRoot)
            *hadRoot = bool(root);
        if (root) {
            parseRootNode(root);
            for (const platform::XmlNode &child : root.childNodes()) {
                if (!parseItemNode(child, QStringLiteral("0"))) {
                    // The reason has to be copied out first, because resetProperties clears
                    // m_rejection. One rejected item gives up the whole question.
                    errorText = rejected(m_rejection);
                    resetProperties();
                    return false;
                }
            }
        }
        // The first slot wins when controls share an id: with "a" in slots 2 and 5, answers for
        // "a" go to slot 2. Slot 0 has no id and so never gets in.
        for (qint32 slot = 0; slot < m_items.size(); ++slot) {
            const QString &id = m_items.at(slot).id;
            if (!id.isEmpty() && !m_slotOfId.contains(id))
                m_slotOfId.insert(id, slot);
        }
        // Must come last, since stored answers find their items through m_slotOfId.
        parseUserAnsXML(ansXML);
        return true;
    });
}

void clsSMSimulation::parseRootNode(const platform::XmlNode &root)
{
    for (const auto &[attrName, value] : root.attributes()) {
        const QString name = attrName.toLower();
        if (name == QLatin1String("bgimg")) {
            bgImg = value;
        } else if (name == QLatin1String("path")) {
            bgImgPath = value;
            // The folder written in the question is replaced by that of the open package.
            if (useDrillpackPath)
                bgImgPath = drillpackPath;
        }
    }
}

// The first reason is kept. Returning false lets a caller reject and leave in one statement.
bool clsSMSimulation::reject(const QString &reason)
{
    if (m_rejection.isEmpty())
        m_rejection = reason;
    return false;
}

// Reads one element into a new slot and, for a step, its children by recursion. Slots therefore
// follow document order, with a step before what it holds. After a false return the items read so
// far are of no use, and parse clears them.
bool clsSMSimulation::parseItemNode(const platform::XmlNode &node, const QString &parentId)
{
    // The size includes slot 0, so 1001 means that 1000 items are already held and the next one is
    // refused.
    if (m_items.size() > kMaxItems)
        return reject(QStringLiteral("it has more than %1 items.").arg(kMaxItems));
    const QString name = node.nodeName().toLower();
    // The slot number is kept instead of a reference because reading children appends to m_items,
    // which can move its elements.
    const qint32 slot = qint32(m_items.size());
    m_items.append(clsSMSimulationItem());
    const bool isStep = name == QLatin1String("step");
    {
        clsSMSimulationItem &item = m_items[slot];
        if (isStep) {
            isMultiSteps = true;
            // Generated ids are set before the attributes are read, so an id attribute replaces
            // them. A control in slot 1 without one is called C1.
            item.id = getNewStepId(parentId);
        } else {
            item.id = QStringLiteral("C") + QString::number(slot);
        }
        item.parentNode = parentId;
        // Needed before the attributes, because applyAttribute treats radio buttons and check
        // boxes differently.
        item.NodeName = name;
        for (const auto &[attrName, value] : node.attributes())
            applyAttribute(item, attrName.toLower(), value);
        item.level = m_depth;
        if (name == QLatin1String("area")) {
            // Checked before any cell is built. Negative counts are taken as 0; 50 rows by 50
            // columns make 2500 cells and pass, 50 by 51 make 2550 and are refused.
            if (qint64(std::max<qint16>(item.Row, 0)) * qint64(std::max<qint16>(item.Col, 0)) > kMaxGridCells)
                return reject(QStringLiteral("the grid \"%1\" has more than %2 cells.").arg(item.id).arg(kMaxGridCells));
            // Runs after the attributes, since the cells depend on them, and replaces the text of
            // an area attribute.
            item.Area = getAreaHTML(m_storedAnsXML, item);
        }

        // Rendering follows each item's parent from the root: content in which
        // that would not end is refused here.
        if (isStep && m_depth >= kMaxStepDepth)
            return reject(QStringLiteral("its steps nest more than %1 deep.").arg(kMaxStepDepth));
        if (item.id == QLatin1String("0"))
            return reject(QStringLiteral("an item has the id \"0\", which stands for the question itself."));
        // Only the steps around this item count here: a control called S0 is refused inside step
        // S0, but this test lets it pass elsewhere.
        if (!item.id.isEmpty() && m_enclosing.contains(item.id))
            return reject(QStringLiteral("the item \"%1\" has the id of a step that holds it.").arg(item.id));
        if (isStep && !item.id.isEmpty()) {
            if (m_stepIdSet.contains(item.id))
                return reject(QStringLiteral("two steps have the id \"%1\".").arg(item.id));
            m_stepIdSet.insert(item.id);
        }
    }

    if (isStep) {
        // A copy, because the children read below can move the item that holds the id.
        const QString stepId = m_items.at(slot).id;
        m_enclosing.append(stepId);
        for (const platform::XmlNode &child : node.childNodes()) {
            // The depth is the number of steps around the child. A top-level step has 0, so with a
            // limit of 8 the eighth nested step has 7 and passes, while the ninth is refused.
            ++m_depth;
            const bool ok = parseItemNode(child, stepId);
            --m_depth;
            // m_enclosing keeps its last entry here, which does no harm: the failure reaches
            // parse, where resetProperties clears the list.
            if (!ok)
                return false;
        }
        m_enclosing.removeLast();
        // Added after the children, so inner steps come first: S0 holding S0_0 gives "|S0_0|S0".
        stepIds += QLatin1Char('|') + stepId;
    } else if (name == QLatin1String("script")) {
        m_items[slot].Script = stripCDATA(node.text());
    } else if (name == QLatin1String("select")) {
        clsSMSimulationItem &item = m_items[slot];
        const QString text = stripCDATA(node.text());
        QString breaks = text;
        // Both kinds of line end become CR LF. In a text that has CR LF already, this step makes
        // CR CR LF, and the next one takes the doubled CR out again.
        breaks.replace(QLatin1String("\n"), kCrLf);
        breaks.replace(QLatin1String("\r\r"), QLatin1String("\r"));
        item.optionSTR = breaks;
        QStringList options;
        for (const QString &line : splitTrimmed(QStringLiteral("\n"), text)) {
            if (!line.isEmpty())
                options << line;
        }
        item.setOptionArray(options);
        // Built with the answer from the attributes for now; setItemUserAns builds it again when a
        // stored answer exists.
        item.optionTags = getOptionTags(options, item.userAns);
    } else if (name == QLatin1String("textarea")) {
        processChild(node, m_items[slot]);
    }
    // Built last, from the finished item. Code that changes the item's state later has to build it
    // again, as setItemUserAns does.
    m_items[slot].otherAtribute = getAttributeString(m_items.at(slot));
    return true;
}

// Expects the name in lower case. Attributes apply in document order and a later one wins:
// defaultans="a" followed by userans="b" leaves "b" as the user's answer.
void clsSMSimulation::applyAttribute(clsSMSimulationItem &item, const QString &name, const QString &value)
{
    // Text that does not read as a whole number of this size gives 0.
    auto whole = [&value](qint16 &field) { field = platform::wholeNumber<qint16>(value).value_or(0); };
    auto position = [&](QString &field, double shift) {
        field = value;
        // Radio buttons and check boxes of the old form sit a few pixels off.
        if (!oldXML || shift == 0.0)
            return;
        // A position that is not a number stays as written.
        if (const std::optional<double> d = platform::numberOf(value))
            field = decimalText(*d + shift);
    };
    const bool isRadio = item.NodeName == QLatin1String("radio");
    const bool isCheck = item.NodeName == QLatin1String("checkbox");
    if (name == QLatin1String("top")) {
        // In the old form a radio button at top 100 and left 50 ends up at 103 and 45, a check box
        // at 102 and 46.
        position(item.top, isRadio ? 3.0 : (isCheck ? 2.0 : 0.0));
    } else if (name == QLatin1String("left")) {
        position(item.left, isRadio ? -5.0 : (isCheck ? -4.0 : 0.0));
    } else if (name == QLatin1String("height")) {
        item.Height = value;
    } else if (name == QLatin1String("width")) {
        item.width = value;
    } else if (name == QLatin1String("style")) {
        item.Style = value;
    } else if (name == QLatin1String("bgimg")) {
        item.bgImg = value;
    } else if (name == QLatin1String("path")) {
        item.bgImgPath = useDrillpackPath ? drillpackPath : value;
    } else if (name == QLatin1String("itemtype")) {
        item.itemType = value;
    } else if (name == QLatin1String("id")) {
        item.id = value;
    } else if (name == QLatin1String("correctans")) {
        item.CorrectAns = value;
    } else if (name == QLatin1String("defaultans") || name == QLatin1String("default")
               || name == QLatin1String("value")) {
        item.DefaultAns = value;
        // The default is also the user's starting state, until a stored answer replaces it. The
        // disabled and display states below follow the same rule.
        item.userAns = value;
        if ((isRadio || isCheck) && value == QLatin1String("1"))
            item.Selected = QStringLiteral("Checked");
    } else if (name == QLatin1String("script")) {
        item.Script = value;
    } else if (name == QLatin1String("border")) {
        item.Border = value;
    } else if (name == QLatin1String("name")) {
        item.Name = value;
    } else if (name == QLatin1String("row")) {
        whole(item.Row);
    } else if (name == QLatin1String("col")) {
        whole(item.Col);
    } else if (name == QLatin1String("cdisabled")) {
        item.CDisabled = value;
    } else if (name == QLatin1String("ddisabled")) {
        item.DDisabled = value;
        item.UDisabled = value;
    } else if (name == QLatin1String("udisabled")) {
        item.UDisabled = value;
    } else if (name == QLatin1String("size")) {
        whole(item.size);
    } else if (name == QLatin1String("options")) {
        // the list's text says what the options are
    } else if (name == QLatin1String("optionstr")) {
        item.optionSTR = value;
    } else if (name == QLatin1String("selected")) {
        item.Selected = value;
    } else if (name == QLatin1String("multiple")) {
        item.Multiple = value;
    } else if (name == QLatin1String("error")) {
        item.Error = value;
    } else if (name == QLatin1String("userans")) {
        item.userAns = value;
    } else if (name == QLatin1String("area")) {
        // Cells are the module's own markup: package text never goes in as it is.
        item.Area = escapeUserText(value);
    } else if (name == QLatin1String("cdisplay")) {
        item.CDisplay = value;
    } else if (name == QLatin1String("ddisplay")) {
        item.DDisplay = value;
        item.UDisplay = value;
    } else if (name == QLatin1String("udisplay")) {
        item.UDisplay = value;
    } else if (!isBlank(value)) {
        // Attributes not known above are collected for the page. An empty result means that the
        // attribute is left out.
        const QString attribute = smcommon::extraAttribute(name, value);
        if (!attribute.isEmpty())
            item.other += attribute;
    }
}

// Steps at the top are named S0, S1 and so on; those inside S1 are named S1_0, S1_1.
QString clsSMSimulation::getNewStepId(const QString &parentId) const
{
    const QString prefix = !parentId.isEmpty() && parentId != QLatin1String("0") ? parentId + QLatin1Char('_')
                                                                                 : QStringLiteral("S");
    // Whole ids: S1 is taken only by a step S1, not by S11 or XS1.
    for (qint32 n = 0; n <= 30; ++n) {
        const QString id = prefix + QString::number(n);
        if (!m_stepIdSet.contains(id))
            return id;
    }
    // Reached when the numbers 0 to 30 are all taken. The step then has no id unless its own
    // attribute gives one.
    return QString();
}

// Runs after the attributes, so a child element wins over an attribute of the same name. The
// default text also becomes the user's answer, as it does for the attribute.
void clsSMSimulation::processChild(const platform::XmlNode &iNode, clsSMSimulationItem &simItem)
{
    for (const platform::XmlNode &child : iNode.childNodes()) {
        const QString name = child.nodeName().toLower();
        if (name != QLatin1String("correctans") && name != QLatin1String("defaultans"))
            continue;
        QString text = trimAll(stripCDATA(child.text()));
        replaceTagPair(text, child.nodeName(), QString());
        if (name == QLatin1String("correctans")) {
            simItem.CorrectAns = text;
        } else {
            simItem.DefaultAns = text;
            simItem.userAns = text;
        }
    }
}

void clsSMSimulation::parseUserAnsXML(const QString &ansXML)
{
    platform::XmlDoc doc;
    for (const platform::XmlNode &child : smcommon::answerRoot(doc, ansXML).childNodes())
        parseUserAnsNode(child);
}

void clsSMSimulation::parseUserAnsNode(const platform::XmlNode &node)
{
    // A blank item serves as the carrier for the id and the three user states. An attribute that
    // is absent stays empty and is passed on as empty.
    clsSMSimulationItem answer;
    for (const auto &[attrName, value] : node.attributes()) {
        const QString name = attrName.toLower();
        if (name == QLatin1String("id"))
            answer.id = value;
        else if (name == QLatin1String("userans"))
            answer.userAns = value;
        else if (name == QLatin1String("udisabled"))
            answer.UDisabled = value;
        else if (name == QLatin1String("udisplay"))
            answer.UDisplay = value;
    }
    setItemUserAns(answer);
}

qint32 clsSMSimulation::findSlot(const QString &id) const { return m_slotOfId.value(id, -1); }

void clsSMSimulation::setItemUserAns(const clsSMSimulationItem &answer)
{
    // Entries for grid cells normally match no slot and are passed over here; the cells take their
    // answers from the stored XML while the grid is read.
    const qint32 slot = findSlot(answer.id);
    if (slot < 0)
        return;
    clsSMSimulationItem &item = m_items[slot];
    item.userAns = answer.userAns;
    // All three user states are replaced together, so an entry without udisplay clears the one
    // taken from the question.
    item.UDisplay = answer.UDisplay;
    item.UDisabled = answer.UDisabled;
    // Both texts are derived from the user's state and would show the old answer if they were not
    // built again.
    item.otherAtribute = getAttributeString(item);
    item.optionTags = getOptionTags(item.getOptionArray(), item.userAns);
}

void clsSMSimulation::setUserAnsData(PageAccess &browser)
{
    // Cleared first, so each early return below leaves no answer instead of the previous one.
    m_userAnsXML.clear();
    // The script has to run before g_userAnsStr is read, since that variable is where its report
    // is looked for.
    browser.callScript(QStringLiteral("checkAnswerSIM"), {QStringLiteral("spm")});
    const QVariant reported = browser.scriptVariable(QStringLiteral("g_userAnsStr"));
    if (!reported.isValid())
        return;
    // What the page reports is kept as well-formed entries, so whatever it
    // holds, the stored answer reads back; a report that is no XML is none.
    clsXML xml;
    // The report is a run of elements, and XML needs a single root, so one is put around it. An
    // empty result from loadXML means that it loaded.
    if (!xml.loadXML(QStringLiteral("<SMANS>") + kCrLf + valueText(reported) + kCrLf + QStringLiteral("</SMANS>"), false)
             .isEmpty())
        return;
    const platform::XmlNode root = smcommon::firstElement(xml.xml, QStringLiteral("SMANS"));
    QStringList entries;
    for (const platform::XmlNode &child : root.childNodes()) {
        // Skips the line breaks and other text between the entries.
        if (!child.isElement())
            continue;
        QString id;
        QString userAns;
        QString disabled;
        QString display;
        for (const auto &[attrName, value] : child.attributes()) {
            const QString name = attrName.toLower();
            if (name == QLatin1String("id"))
                id = value;
            else if (name == QLatin1String("userans"))
                userAns = value;
            else if (name == QLatin1String("udisabled"))
                disabled = value;
            else if (name == QLatin1String("udisplay"))
                display = value;
        }
        // Without an id the entry could not be matched to a control or cell again.
        if (id.isEmpty())
            continue;
        if (findSlot(id) >= 0) {
            // The four values are filled in by a single arg call, so an answer that contains "%4"
            // stays as typed and is not taken for a place mark.
            entries << QStringLiteral("<item id=\"%1\" userans=\"%2\" udisabled=\"%3\" udisplay=\"%4\"/>")
                           .arg(smcommon::xmlText(id), smcommon::xmlText(userAns), smcommon::xmlText(disabled),
                                smcommon::xmlText(display));
        } else {
            // A grid cell, found again by this very text when the answer is read.
            entries << QStringLiteral("<cell id='%1' userAns='%2'/>").arg(smcommon::xmlText(id), smcommon::xmlText(userAns));
        }
    }
    // The page reports nothing while every control is as it came: no answer.
    if (entries.isEmpty())
        return;
    m_userAnsXML = QStringLiteral("<SMANS>") + kCrLf + entries.join(kCrLf) + kCrLf + QStringLiteral("</SMANS>");
}

QString clsSMSimulation::createUserAnsXML() { return m_userAnsXML; }

QStringList clsSMSimulation::getImgList() const
{
    auto file = [](const QString &folder, const QString &name) {
        // The folders "pics" and "pics/" both give "pics/a.png".
        return (folder.endsWith(u'/') ? folder : folder + QLatin1Char('/')) + name;
    };
    // The question's background comes first, followed by the items' pictures in slot order. A
    // picture used twice is listed twice.
    QStringList list{file(bgImgPath, bgImg)};
    for (const clsSMSimulationItem &item : m_items) {
        if (!isBlank(item.bgImg))
            list << file(item.bgImgPath, item.bgImg);
    }
    return list;
}
