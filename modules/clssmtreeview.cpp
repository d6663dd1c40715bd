#include "modules/clssmtreeview.h"

#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/clstemplate.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

#include <algorithm>

#include <array>

namespace {

constexpr qint32 kFirstOptionId = 100;
constexpr qint16 kMaxLevelCount = 100;

// The ids of a list such as "101;104;" or ";101;104", in order.
QStringList idsOf(const QString &list)
{
    QStringList ids;
    for (const QString &part : list.split(u';')) {
        const QString id = trimAll(part);
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

// The element of a node that holds the options placed under it, in the
// user's tree or in the correct one. A node's id may be the package's (the
// tag form's handles), so the element id is prefixed as every package id,
// and the two trees' names differ from their first letter: no handle can
// give a node of one tree the element of a node of the other ("C1", "1").
QString nodeElement(const QString &nodeId, bool userTree)
{
    return contentId((userTree ? QStringLiteral("NodeID") : QStringLiteral("CorrectNodeID")) + nodeId);
}

} // namespace

qint32 clsSMTreeView::scorePlacements(const QString &correctList, const QStringList &placed)
{
    QStringList remaining = idsOf(correctList);
    qint32 score = 0;
    for (const QString &key : placed) {
        // Whole ids: option 100 is not option 1001.
        const qsizetype at = remaining.indexOf(key);
        if (at >= 0) {
            remaining.removeAt(at);
            score += 2;
        } else {
            score -= 1;
        }
    }
    return score;
}

void clsSMTreeView::resetProperties()
{
    m_nodes = {clsSMTreeViewItem()};
    m_options = {clsSMTreeViewItem()};
    totalmarks = 1;
    m_headingListCorrect.clear();
    m_headingListAll.clear();
    m_childCount = 0;
    m_allowSort = false;
}

bool clsSMTreeView::parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                             const QString &drillpack)
{
    // A question that does not load leaves no nodes of the one before, so no
    // placement of that question can be scored or saved under this one.
    return readQuestion(questionXML, useDrillpack, drillpack, [&](const platform::XmlNode &root) {
        if (root) {
            m_childCount = root.childCount();
            if (m_childCount > 0)
                parseTreeNode(root.child(0), false, true);
        }
        parseUserAnsXML(ansXML);
        return true;
    });
}

bool clsSMTreeView::parseUserAnsXML(const QString &ansXML)
{
    platform::XmlDoc doc;
    for (const platform::XmlNode &child : smcommon::answerRoot(doc, ansXML).childNodes())
        parseTreeNode(child, true, false);
    return true;
}

void clsSMTreeView::parseTreeNode(const platform::XmlNode &node, bool isUserAns, bool isQuestion)
{
    QString id;
    QString uans;
    for (const auto &[attrName, value] : node.attributes()) {
        const QString name = attrName.toLower();
        if (name == QLatin1String("id")) {
            id = value;
        } else if (name == QLatin1String("uans")) {
            uans = value;
        } else if (!isQuestion) {
            // A stored answer never changes the question.
            continue;
        } else if (name == QLatin1String("headingcorrect")) {
            m_headingListCorrect = value;
        } else if (name == QLatin1String("headingall")) {
            m_headingListAll = value;
        } else if (name == QLatin1String("allowsort")) {
            if (const std::optional<bool> f = smcommon::flagText(value))
                m_allowSort = *f;
        } else if (name == QLatin1String("allowmulti")) {
            if (const std::optional<bool> f = smcommon::flagText(value))
                m_allowMulti = *f;
        }
    }
    if (isQuestion && !isUserAns) {
        const QString text = node.text();
        m_listAllString = trimAll(text);
        buildTree(splitTrimmed(QStringLiteral("\n"), text));
    } else if (isUserAns) {
        setNodeUserAns(id, uans);
    }
}

void clsSMTreeView::buildTree(const QStringList &lines)
{
    m_nodes = {clsSMTreeViewItem()};
    m_options = {clsSMTreeViewItem()};
    totalmarks = 0;
    qint32 count = 0;
    QString running;
    std::array<qint32, 11> lastNodeAt{};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.isEmpty())
            continue;
        const qint16 level = getLevel(line);
        const bool option = isOptionLine(line);
        if (option) {
            // An option without text can be neither shown nor placed.
            if (line.isEmpty())
                continue;
            const QString optionId = QString::number(addOption(line, qint32(i) + kFirstOptionId));
            // Only an option of a node with text can be placed there: marks
            // that no answer could earn are not counted, so a perfect answer
            // earns them all. A pool line (level 0) is correct nowhere.
            clsSMTreeViewItem *node = count > 0 ? &m_nodes[count - 1] : nullptr;
            if (level > 0 && node && !node->item.isEmpty() && !idsOf(running).contains(optionId)) {
                running += optionId + QLatin1Char(';');
                totalmarks += 2;
                node->CorrectAns = running;
            }
        } else if (level > 0) {
            running.clear();
            if (m_nodes.size() < count + 1)
                m_nodes.resize(count + 1);
            clsSMTreeViewItem &node = m_nodes[count];
            node = clsSMTreeViewItem();
            node.id = QString::number(count);
            node.item = line;
            node.level = level;
            node.parentId = level - 1 <= 10 ? lastNodeAt[size_t(level - 1)] : 0;
            if (level <= 10)
                lastNodeAt[size_t(level)] = count;
            ++count;
        }
    }
}

qint16 clsSMTreeView::getLevel(QString &line)
{
    const qsizetype n = std::min<qsizetype>(line.size(), kMaxLevelCount);
    qint16 level = 0;
    qsizetype at = 0;
    while (at < n && line.at(at) == u'#') {
        ++at;
        ++level;
    }
    line = trimAll(line.mid(at));
    return level;
}

bool clsSMTreeView::isOptionLine(QString &line)
{
    const bool option = line.size() > 1 && line.startsWith(u'[') && line.endsWith(u']');
    if (option)
        line = line.mid(1, line.size() - 2);
    line = trimAll(line);
    return option;
}

qint32 clsSMTreeView::addOption(const QString &text, qint32 id)
{
    for (const clsSMTreeViewItem &option : std::as_const(m_options)) {
        if (!option.item.isEmpty() && option.item.compare(text, Qt::CaseInsensitive) == 0)
            return platform::wholeNumber<qint32>(option.id).value_or(0);
    }
    if (m_options.isEmpty() || !m_options.last().item.isEmpty())
        m_options.append(clsSMTreeViewItem());
    clsSMTreeViewItem &option = m_options.last();
    option.item = text;
    option.id = QString::number(id);
    return id;
}

bool clsSMTreeView::setNodeUserAns(const QString &id, const QString &userAns)
{
    for (clsSMTreeViewItem &node : m_nodes) {
        if (!node.item.isEmpty() && node.id == id) {
            node.userAns = userAns;
            return true;
        }
    }
    return false;
}

const clsSMTreeViewItem *clsSMTreeView::findItemById(const QString &id) const
{
    for (const QList<clsSMTreeViewItem> *list : {&m_nodes, &m_options}) {
        for (const clsSMTreeViewItem &item : *list) {
            if (!item.item.isEmpty() && item.id == id)
                return &item;
        }
    }
    return nullptr;
}

const clsSMTreeViewItem *clsSMTreeView::findItemByText(const QString &text) const
{
    for (const QList<clsSMTreeViewItem> *list : {&m_nodes, &m_options}) {
        for (const clsSMTreeViewItem &item : *list) {
            if (!item.item.isEmpty() && item.item == text)
                return &item;
        }
    }
    return nullptr;
}

const clsSMTreeViewItem *clsSMTreeView::findOptionById(const QString &id) const
{
    for (const clsSMTreeViewItem &option : m_options) {
        if (!option.item.isEmpty() && option.id == id)
            return &option;
    }
    return nullptr;
}

QString clsSMTreeView::createHTML(bool isReview, qint32 totalTarget, qint32 seqNo)
{
    Q_UNUSED(totalTarget);
    std::unique_ptr<clsTemplate> tpl =
        smcommon::openListPage(QStringLiteral("TreeView.html"), seqNo, m_headingListCorrect, m_headingListAll);

    addTreeBlocks(*tpl, false);
    tpl->SetVariable(QStringLiteral("treeType"), QStringLiteral("2"));
    tpl->AddBlock(QStringLiteral("TreeBlock"));
    addTreeBlocks(*tpl, true);
    tpl->SetVariable(QStringLiteral("treeType"), QString());
    tpl->AddBlock(QStringLiteral("TreeBlock"));

    for (const clsSMTreeViewItem &option : std::as_const(m_options)) {
        if (option.item.isEmpty())
            continue;
        tpl->SetVariable(QStringLiteral("optionText"), escapeUserText(option.item));
        tpl->SetVariable(QStringLiteral("optionId"), escapeUserText(option.id));
        tpl->AddBlock(QStringLiteral("optionListAll"));
    }

    smcommon::addListMode(*tpl, isReview, m_allowSort);
    return tpl->GenerateOutputToString();
}

void clsSMTreeView::addTreeBlocks(clsTemplate &tpl, bool userTree) const
{
    // The levels of the nodes shown, in order; a node without text is not
    // shown and takes no part in the nesting.
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < m_nodes.size(); ++i) {
        if (!m_nodes.at(i).item.isEmpty())
            shown << i;
    }
    // The levels of the node elements still open. Each node closes itself
    // and the open ones above it that are not above the next node's level,
    // so the markup stays nested whatever the levels jump by.
    QList<qint16> open;
    for (qsizetype s = 0; s < shown.size(); ++s) {
        const clsSMTreeViewItem &node = m_nodes.at(shown.at(s));
        const qint16 next = s + 1 < shown.size() ? m_nodes.at(shown.at(s + 1)).level : qint16(1);
        tpl.SetVariable(QStringLiteral("nodeElement"), escapeUserText(nodeElement(node.id, userTree)));
        tpl.SetVariable(QStringLiteral("level"), QString::number(qint32(node.level) + 1));
        tpl.SetVariable(QStringLiteral("nodeID"), escapeUserText(node.id));
        tpl.SetVariable(QStringLiteral("NodeItem"), escapeUserText(node.item));
        tpl.SetVariable(QStringLiteral("correctAns"), escapeUserText(node.CorrectAns));
        tpl.SetVariable(QStringLiteral("display"), userTree ? QString() : QStringLiteral("none"));

        for (const QString &part : idsOf(userTree ? node.userAns : node.CorrectAns)) {
            const std::optional<qint32> n = platform::wholeNumber<qint32>(part);
            if (!n || *n <= 0 || QString::number(*n) != part)
                continue;
            const clsSMTreeViewItem *option = findOptionById(part);
            if (!option)
                continue;
            tpl.SetVariable(QStringLiteral("AnsID"), escapeUserText(part));
            tpl.SetVariable(QStringLiteral("ansText"), escapeUserText(option->item));
            tpl.SetVariable(QStringLiteral("parentId"), escapeUserText(node.id));
            tpl.SetVariable(QStringLiteral("key"), escapeUserText(part));
            tpl.AddBlock(QStringLiteral("NodeOptionBlock"));
        }

        open << node.level;
        while (!open.isEmpty() && open.last() >= next) {
            open.removeLast();
            tpl.AddBlock(QStringLiteral("NodeBlockEnd"));
        }
        tpl.AddBlock(QStringLiteral("NodeBlockStart"));
    }
}

void clsSMTreeView::setUserAnsData(PageAccess &browser)
{
    qint32 score = 0;
    for (const clsSMTreeViewItem &node : std::as_const(m_nodes)) {
        if (node.id.isEmpty())
            continue;
        const QString element = nodeElement(node.id, true);
        QString answer;
        QStringList placed;
        for (const QVariantList &child : browser.childNodeProperties(element, {QStringLiteral("Key")})) {
            const QString key = child.isEmpty() ? QString() : valueText(child.first());
            if (key.size() < 2)
                continue;
            answer += QLatin1Char(';') + key;
            placed << key;
        }
        // Against the question this module holds, not a list the page carries.
        score += scorePlacements(node.CorrectAns, placed);
        setNodeUserAns(node.id, answer);
    }
    browser.setScriptVariable(QStringLiteral("tot"), std::max(score, 0));
}

QString clsSMTreeView::createUserAnsXML()
{
    // No option under any category is no answer.
    const bool placed = std::any_of(m_nodes.cbegin(), m_nodes.cend(),
                                    [](const clsSMTreeViewItem &node) { return !idsOf(node.userAns).isEmpty(); });
    if (!placed)
        return QString();
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(QStringLiteral("TreeViewUserAnsXML.html"));
    for (const clsSMTreeViewItem &node : std::as_const(m_nodes)) {
        tpl->SetVariable(QStringLiteral("id"), smcommon::xmlText(node.id));
        tpl->SetVariable(QStringLiteral("uAns"), smcommon::xmlText(node.userAns));
        tpl->AddBlock(QStringLiteral("userAnsBlock"));
    }
    return tpl->GenerateOutputToString();
}

QString clsSMTreeView::pageInstruction(const QString &instruction) const
{
    Q_UNUSED(instruction)
    return QString();
}
