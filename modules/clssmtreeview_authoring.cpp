// Tree view: the tag form of the questions stored before SMXML, and the
// authoring members (question XML, authoring page, the edited question).

#include "modules/clssmtreeview.h"

#include "content/notemarkup.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/clstemplate.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

namespace {

// The line ending of the tree text: each line written to m_listAllString closes with it.
const QString kCrLf = QStringLiteral("\r\n");

// The text after start up to end, from pos on (see getTextBetween), with
// each pair of spaces made one.
QString tagText(const QString &text, const QString &start, const QString &end, qint32 &pos)
{
    QString value = getTextBetween(text, start, end, pos, true);
    value.replace(QLatin1String("  "), QLatin1String(" "));
    return value;
}

bool isIdChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

// Works in passes over the same text: headings and flag, then options, then tree entries. The
// options must come first, because entries are told from options by text and totalmarks counts
// only ids found among the options.
bool clsSMTreeView::parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                                const QString &drillpack)
{
    Q_UNUSED(useDrillpack);
    Q_UNUSED(drillpack);
    resetProperties();
    totalmarks = 0;
    m_listAllString.clear();

    // pos counts from 1 and comes back as 0 when a tag is not found. Setting it to 1 again before
    // each of these searches lets the tags stand in any order.
    qint32 pos = 1;
    m_headingListCorrect = getTextBetween(questionXML, QStringLiteral("headingcorect="), QStringLiteral(">"), pos, true);
    pos = 1;
    m_headingListAll = getTextBetween(questionXML, QStringLiteral("headingwrong="), QStringLiteral(">"), pos, true);
    pos = 1;
    const QString multi = getTextBetween(questionXML, QStringLiteral("Multiple Drop="), QStringLiteral(">"), pos, true);
    if (pos != 0)
        if (const std::optional<bool> f = smcommon::flagText(multi))
            m_allowMulti = *f;

    // The options, in order; a repeated text is an option of its own.
    QString listText;
    qint32 found = 0;
    pos = 1;
    for (;;) {
        const qint32 from = pos;
        const QString text = tagText(questionXML, QStringLiteral("1list="), QStringLiteral(">"), pos);
        if (pos == 0)
            break;
        // The key is only stepped over, since the id comes from the option's position. An option
        // with no key tag after it ends the list and is not added.
        getTextBetween(questionXML, QStringLiteral("< key ="), QStringLiteral(">"), pos, true);
        if (pos == 0 || pos <= from)
            break;
        // last() needs a list that is not empty, so resetProperties has to leave an entry there.
        // While that entry is blank the first option fills it; later ones are appended.
        if (!m_options.last().item.isEmpty() || !m_options.last().id.isEmpty())
            m_options.append(clsSMTreeViewItem());
        clsSMTreeViewItem &option = m_options.last();
        option.item = text;
        // Tree entries name options by position from 1, so the first option is 101 and position 3
        // is 103, matching the + 100 applied to the positions below.
        option.id = QString::number(101 + found);
        ++found;
        listText += QLatin1Char('|') + text + QLatin1Char('|');
    }
    listText = listText.toLower();

    // The tree entries: an entry that is a picture of kind 4, or whose text
    // is an option's, is no node.
    qint32 entries = 0;
    qint32 nodeCount = 0;
    pos = 1;
    while (pos > 0) {
        const qint32 from = pos;
        const QString text = tagText(questionXML, QStringLiteral("0list="), QStringLiteral(">"), pos);
        if (pos == 0)
            break;
        ++entries;
        const QString handle = getTextBetween(questionXML, QStringLiteral("< handle ="), QStringLiteral(" parenth ="), pos, true);
        const QString parent = getTextBetween(questionXML, QStringLiteral(" parenth ="), QStringLiteral(" level ="), pos, true);
        const QString level = getTextBetween(questionXML, QStringLiteral(" level ="), QStringLiteral(" pic="), pos, true);
        const QString picture = getTextBetween(questionXML, QStringLiteral(" pic="), QStringLiteral("correctans="), pos, true);
        // The bars on both sides make this a match of the whole text, ignoring case: "Apple" is
        // found in "|apple||pear|" but not in "|red apple|".
        const bool isNode = picture != QLatin1String("4")
                            && !listText.contains(QLatin1Char('|') + text.toLower() + QLatin1Char('|'));
        if (isNode && pos > 0) {
            // The reference below is taken after the resize, because growing the list can move its
            // elements.
            if (m_nodes.size() < nodeCount + 1)
                m_nodes.resize(nodeCount + 1);
            clsSMTreeViewItem &node = m_nodes[nodeCount];
            node = clsSMTreeViewItem();
            ++nodeCount;
            node.id = handle;
            node.parentId = platform::wholeNumber<qint32>(parent).value_or(0);
            node.level = platform::wholeNumber<qint16>(level).value_or(0);
            const QString positions =
                getTextBetween(questionXML, QStringLiteral(" correctans="), QStringLiteral("userans="), pos, true);
            // "1;3" becomes "101;103;". Parts that are no whole number are dropped, and the upper
            // bound keeps n + 100 within qint32.
            for (const QString &part : splitTrimmed(QStringLiteral(";"), positions)) {
                if (const std::optional<qint32> n = platform::wholeNumber<qint32>(part); n && *n <= 0x7fffffff - 100)
                    node.CorrectAns += QString::number(*n + 100) + QLatin1Char(';');
            }
            node.item = text;
            // A node "Fruit" of level 1 gives "#Fruit", and its option "Apple" gives "##[Apple]",
            // one level deeper.
            const QString hashes = QString(qMax<qint16>(node.level, 0), u'#');
            m_listAllString += hashes + text + kCrLf;
            QStringList counted;
            // With three options, positions "1;2;9" give the ids 101, 102 and 109; 109 names no
            // option, so the node adds 4 marks.
            for (const QString &id : splitTrimmed(QStringLiteral(";"), node.CorrectAns)) {
                const clsSMTreeViewItem *option = findOptionById(id);
                if (!option)
                    continue;
                // Marks only for options there are, once per node: a position
                // naming no option could never be earned.
                if (!counted.contains(id)) {
                    counted << id;
                    totalmarks += 2;
                }
                m_listAllString += hashes + QStringLiteral("#[") + option->item + QStringLiteral("]") + kCrLf;
            }
            node.userAns = oldNodeAnswer(ansXML, node.id);
        }
        // A failed last search leaves pos at 0, which ends the loop here too. Without this check
        // an entry that does not move pos forward would be read forever.
        if (pos <= from)
            break;
        if (pos > 0)
            ++pos;
    }

    for (const clsSMTreeViewItem &option : std::as_const(m_options)) {
        if (option.item.isEmpty())
            continue;
        // With its brackets the text is matched whole, so "[Apple]" is found inside "##[Apple]"
        // and not listed again, while "[Red Apple]" does not hide it. What remains becomes pool
        // lines at the end.
        const QString line = QLatin1Char('[') + option.item + QLatin1Char(']');
        if (!m_listAllString.contains(line))
            m_listAllString += line + kCrLf;
    }
    m_childCount = qint32(m_options.size()) - 1;

    if (ansXML.contains(QLatin1String("SMANS"))) {
        // The answer element may follow old tags, which are no XML.
        const qsizetype from = ansXML.indexOf(QLatin1String("<SMANS"));
        const qsizetype to = ansXML.lastIndexOf(QLatin1String("</SMANS>"));
        // 8 is the length of "</SMANS>", so the cut keeps the closing tag: from 20 and to 70 give
        // 58 characters. Without a complete element the whole text is passed on.
        parseUserAnsXML(from >= 0 && to > from ? ansXML.mid(from, to + 8 - from) : ansXML);
    }
    // A text with neither an option nor a tree entry is no question of this kind.
    return found > 0 || entries > 0;
}

// Collects the ids placed under one node, as "101;103;". A block runs from "userparent=key" plus
// the id to the next "userparent" or the end of the text, and gives at most one item, its first
// "<useritem=". A text that matches no item is left out.
QString clsSMTreeView::oldNodeAnswer(const QString &ansXML, const QString &nodeId) const
{
    if (nodeId.isEmpty())
        return QString();
    const QString mark = QStringLiteral("userparent=key") + nodeId;
    QString answer;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = ansXML.indexOf(mark, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype after = at + mark.size();
        // Moves past this match before the check below can skip it; otherwise the same match would
        // be found again without end.
        from = at + 1;
        // The whole id: the blocks of node 12 are not those of node 1.
        if (after < ansXML.size() && isIdChar(ansXML.at(after)))
            continue;
        qsizetype end = ansXML.indexOf(QLatin1String("userparent"), after, Qt::CaseInsensitive);
        if (end < 0)
            end = ansXML.size();
        qint32 pos = 1;
        const QString text = getTextBetween(ansXML.mid(after, end - after), QStringLiteral("<useritem="),
                                            QStringLiteral(">"), pos, true);
        if (pos != 0)
            if (const clsSMTreeViewItem *item = findItemByText(text))
                answer += item->id + QLatin1Char(';');
        from = end;
    }
    return answer;
}

// Shared by createXML and createAuthoringScript, which differ only in template and escaping. The
// tree goes out as m_listAllString, not rebuilt from m_nodes and m_options, so that text must be
// current when this is called.
QString clsSMTreeView::renderTemplate(const QString &fileName, bool forXml) const
{
    auto text = [forXml](const QString &value) { return forXml ? smcommon::xmlText(value) : escapeUserText(value); };
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(fileName);
    tpl->SetVariable(QStringLiteral("seqNo"), QStringLiteral("0"));
    tpl->SetVariable(QStringLiteral("headingListCorrect"), text(m_headingListCorrect));
    tpl->SetVariable(QStringLiteral("headingListAll"), text(m_headingListAll));
    tpl->SetVariable(QStringLiteral("listAllString"), text(m_listAllString));
    tpl->SetVariable(QStringLiteral("allowSort"), QString::number(valueToFlag(m_allowSort)));
    if (m_allowSort)
        tpl->SetVariable(QStringLiteral("isAllowSort"), QStringLiteral(" CHECKED "));
    tpl->SetVariable(QStringLiteral("allowMulti"), QString::number(valueToFlag(m_allowMulti)));
    if (m_allowMulti)
        tpl->SetVariable(QStringLiteral("isAllowMulti"), QStringLiteral(" CHECKED "));
    return tpl->GenerateOutputToString();
}

QString clsSMTreeView::createXML() { return renderTemplate(QStringLiteral("TreeViewXML.html"), true); }

QString clsSMTreeView::createAuthoringScript()
{
    return renderTemplate(QStringLiteral("treeViewAuthoringScript.html"), false);
}

// Takes over the edited headings, tree text and flags, but does not rebuild m_nodes, m_options or
// totalmarks. createXML can follow directly, since it writes from the fields set here.
QVariant clsSMTreeView::setDataFromHTML(PageAccess &browser)
{
    // What the user typed is a box's value (its inner HTML would be the text
    // it was given); a tick is its checked property.
    auto value = [&](const QString &id, const QString &property, QString &field) {
        // An invalid value leaves the field as it was, while an empty box that was read clears it.
        if (const QVariant v = smcommon::elementProperty(browser, id, property); v.isValid())
            field = trimAll(valueText(v));
    };
    value(QStringLiteral("headingCorrect"), QStringLiteral("value"), m_headingListCorrect);
    value(QStringLiteral("headingInCorrect"), QStringLiteral("value"), m_headingListAll);
    value(QStringLiteral("listCorrect"), QStringLiteral("value"), m_listAllString);
    auto flag = [&](const QString &id, bool &field) {
        QString text;
        value(id, QStringLiteral("checked"), text);
        // A text that is no flag keeps the old setting.
        if (const std::optional<bool> f = smcommon::flagText(text))
            field = *f;
    };
    flag(QStringLiteral("allowSort"), m_allowSort);
    flag(QStringLiteral("allowMulti"), m_allowMulti);
    return QVariant();
}
