/*
 * Handles a question in which the user picks options from a list and, where sorting is allowed,
 * puts them in order. parseXML turns each line of the question text into an option in m_items,
 * then restores the saved answer or shuffles the options. The two user lists, chosen and
 * remaining, hold shared pointers to the options in m_items, so each option exists once.
 * createHTML writes all lists into the page template. To save an answer, setUserAnsData must first
 * fetch the id lists from the page; createUserAnsXML then writes them out.
 */
#include "modules/clssmchoose.h"

#include "content/notemarkup.h"
#include "core/random.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/clstemplate.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

#include <QSet>

namespace {

// The lists may hold null entries, so their size does not tell whether an option is there.
bool holdsOption(const QList<clsSMChoose::Item> &list)
{
    for (const clsSMChoose::Item &option : list) {
        if (option && !option->item.isEmpty())
            return true;
    }
    return false;
}

} // namespace

void clsSMChoose::resetProperties()
{
    // Each list starts with one null entry instead of being empty, so code walking them has to
    // test the pointer.
    m_items = {Item()};
    m_userCorrect = {Item()};
    m_userAll = {Item()};
    totalmarks = 1;
    maxwidth = 383;
    m_allowSort = false;
    m_headingListCorrect.clear();
    m_headingListAll.clear();
    m_listAllString.clear();
    // The lists the page reported belong to the question before: never save them under this one.
    m_idUserCorrect.clear();
    m_idUserInCorrect.clear();
}

bool clsSMChoose::parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                           const QString &drillpack)
{
    return readQuestion(questionXML, useDrillpack, drillpack, [&](const platform::XmlNode &root) {
        // The options must exist before the saved answer is read, because its ids are looked up in
        // m_items.
        if (root && root.childCount() > 0)
            parseListNode(root.child(0), false, true);
        parseUserAnsXML(ansXML);
        return true;
    });
}

// Serves both the question and the saved answer. Attribute names match in any case; the node's
// text builds options only for the question, so reading an answer leaves m_items as it is.
void clsSMChoose::parseListNode(const platform::XmlNode &node, bool isAnswer, bool buildItems)
{
    // Attributes come before the text because buildItemList needs m_allowSort to work out the
    // marks.
    for (const auto &[attrName, value] : node.attributes()) {
        const QString name = attrName.toLower();
        if (name == QLatin1String("headingcorrect"))
            m_headingListCorrect = value;
        else if (name == QLatin1String("headingall"))
            m_headingListAll = value;
        else if (name == QLatin1String("allowsort"))
            m_allowSort = value == QLatin1String("1") || value.toLower() == QLatin1String("true");
        else if (name == QLatin1String("useranscorrect"))
            fillListFromIds(value, m_userCorrect);
        else if (name == QLatin1String("useransincorrect"))
            fillListFromIds(value, m_userAll);
    }
    const QString text = node.text();
    if (!isAnswer && buildItems) {
        m_listAllString = trimAll(text);
        buildItemList(splitTrimmed(QStringLiteral("\n"), text));
    }
}

// Gives ids from 0 in line order and marks starred lines as correct. The lines *A, B, *C get ids
// 0, 1, 2 and sequence numbers 1, 0, 2; they are worth 4 marks, or 6 when the order counts too.
void clsSMChoose::buildItemList(const QStringList &lines)
{
    // Replaces the default of 1; a list without a starred line is left with 0.
    totalmarks = 0;
    qint32 nextId = 0;
    qint16 correct = 0;
    for (const QString &line : lines) {
        // Skipped before an id is given, so ids stay without gaps.
        if (line.isEmpty())
            continue;
        // A width that does not fit 16 bits leaves the one before.
        const std::optional<qint16> width = platform::wholeNumber<qint16>(double(line.size()) * 7.45);
        // Only ever widens, so the value from before the loop is the minimum.
        if (width && *width > maxwidth)
            maxwidth = *width;
        if (m_items.size() < nextId + 1)
            m_items.resize(nextId + 1);
        qint16 seqNo = 0;
        qint16 isCorrect = 0;
        if (trimBlanks(line).startsWith(u'*')) {
            isCorrect = 1;
            totalmarks += m_allowSort ? 3 : 2;
            seqNo = ++correct;
        }
        addListItem(line, seqNo, isCorrect, nextId);
        ++nextId;
    }
    // A width of 383 becomes 403. The upper limit keeps the addition within 16 bits.
    if (maxwidth > 285 && maxwidth <= 32767 - 20)
        maxwidth = qint16(maxwidth + 20);
}

// The id is also the index in m_items. The text keeps its star, which addOptionBlock takes off for
// display.
void clsSMChoose::addListItem(const QString &text, qint16 seqNo, qint16 isCorrect, qint32 id)
{
    auto option = std::make_shared<clsSMChooseListItem>();
    option->isCorrect = isCorrect;
    option->seqNo = seqNo;
    option->item = text;
    option->id = QString::number(id);
    if (m_items.size() < id + 1)
        m_items.resize(id + 1);
    m_items[id] = option;
}

void clsSMChoose::parseUserAnsXML(const QString &text)
{
    platform::XmlDoc doc;
    const platform::XmlNode root = smcommon::answerRoot(doc, text);
    if (root && root.childCount() > 0)
        parseListNode(root.child(0), true, false);
    if (!holdsOption(m_userCorrect) && !holdsOption(m_userAll)) {
        // No answer yet (or none that names an option): all options, drawn afresh.
        shuffleAllOptions();
        // completeLists is not needed here: the shuffle has already put every option in the list
        // of all options.
        return;
    }
    completeLists();
}

void clsSMChoose::completeLists()
{
    // Every option is shown once: an option named twice stays where it was
    // named first, one named nowhere joins the end of the list of all options.
    QSet<const clsSMChooseListItem *> seen;
    // The chosen list goes first, so an option named in both lists stays chosen.
    for (QList<Item> *list : {&m_userCorrect, &m_userAll}) {
        for (Item &option : *list) {
            if (!option)
                continue;
            // Leaves a null entry instead of removing it, so the list is not changed in length
            // while it is being walked.
            if (seen.contains(option.get()))
                option.reset();
            else
                seen.insert(option.get());
        }
    }
    for (const Item &option : std::as_const(m_items)) {
        // With options 0 to 3, chosen 2,0 and remaining 0,1, the second 0 is emptied and 3 is
        // appended: the remaining list becomes null, 1, 3.
        if (option && !option->item.isEmpty() && !seen.contains(option.get()))
            m_userAll.append(option);
    }
}

// Replaces the list with one entry per id, in the saved order. An empty or unknown id gives a null
// entry, which later steps skip.
void clsSMChoose::fillListFromIds(const QString &idText, QList<Item> &list) const
{
    const QStringList ids = splitTrimmed(QStringLiteral(","), idText);
    list.clear();
    for (const QString &id : ids)
        list.append(id.isEmpty() ? Item() : findItemById(id));
}

clsSMChoose::Item clsSMChoose::findItemById(const QString &id) const
{
    for (const Item &option : m_items) {
        // Ids are compared as text, so 01 does not find option 1.
        if (option && !option->item.isEmpty() && option->id == id)
            return option;
    }
    return Item();
}

// Empties the chosen list and puts every option with text among the remaining ones. Only the
// pointers in m_userAll are shuffled; m_items keeps its order, so ids still match their index.
void clsSMChoose::shuffleAllOptions()
{
    m_userCorrect = {Item()};
    m_userAll = {Item()};
    for (qint32 i = 0; i < m_items.size(); ++i) {
        const Item &option = m_items.at(i);
        if (!option || option->item.isEmpty())
            continue;
        if (m_userAll.size() < i + 1)
            m_userAll.resize(i + 1);
        m_userAll[i] = option;
    }
    shuffleChooseItems(m_userAll, 0);
}

// Writes the options twice: once from m_items, split into correct and other ones, and once as the
// user's two lists. The page thus holds the solution beside the answer.
QString clsSMChoose::createHTML(bool isReview, qint32 totalTarget, qint32 seqNo)
{
    Q_UNUSED(totalTarget);
    std::unique_ptr<clsTemplate> tpl =
        smcommon::openListPage(QStringLiteral("chooseAndReorder.html"), seqNo, m_headingListCorrect, m_headingListAll);
    tpl->SetVariable(QStringLiteral("maxwidth"), QString::number(maxwidth));
    tpl->SetVariable(QStringLiteral("checkSeq"), m_allowSort ? QStringLiteral("1") : QStringLiteral("0"));
    for (const Item &option : std::as_const(m_items)) {
        // A null entry counts as not correct here and is then skipped by addOptionBlock.
        const bool correct = option && option->isCorrect >= 1;
        addOptionBlock(option, correct ? QStringLiteral("optionListCorrect") : QStringLiteral("optionListCorrectAll"),
                       *tpl);
    }
    for (const Item &option : std::as_const(m_userAll))
        addOptionBlock(option, QStringLiteral("optionListUserAll"), *tpl);
    for (const Item &option : std::as_const(m_userCorrect))
        addOptionBlock(option, QStringLiteral("optionListUserCorrect"), *tpl);
    smcommon::addListMode(*tpl, isReview, m_allowSort);
    tpl->SetVariable(QStringLiteral("choosenotes"),
                     m_allowSort ? QString() : QStringLiteral("*Sequence of the selected item is not required."));
    return tpl->GenerateOutputToString();
}

// Drops the sentence about sorting when the order does not count. "Select the steps. Click the
// buttons to sort them." becomes "Select the steps."; whatever follows that sentence goes too.
QString clsSMChoose::pageInstruction(const QString &instruction) const
{
    if (m_allowSort)
        return instruction;
    const qsizetype sort = instruction.indexOf(QLatin1String("buttons to sort"));
    // Searches backwards from the sort phrase for the nearest "Click "; if either is missing, the
    // instruction stays whole.
    const qsizetype start = sort < 0 ? -1 : instruction.lastIndexOf(QLatin1String("Click "), sort);
    return start < 0 ? instruction : instruction.left(start).trimmed();
}

void clsSMChoose::addOptionBlock(const Item &option, const QString &blockName, clsTemplate &tpl) const
{
    if (!option || option->item.isEmpty())
        return;
    // Takes off the one star that marks a correct option, which must not show on the page.
    const QString text = option->item.startsWith(u'*') ? option->item.mid(1) : option->item;
    // An option is a line of plain text: shown as written, never as markup.
    tpl.SetVariable(QStringLiteral("optionText"), escapeUserText(text));
    tpl.SetVariable(QStringLiteral("optionSeqNo"), QString::number(option->seqNo));
    tpl.SetVariable(QStringLiteral("optionIsCorrect"), QString::number(option->isCorrect));
    tpl.SetVariable(QStringLiteral("optionId"), escapeUserText(option->id));
    tpl.AddBlock(blockName);
}

// The two script calls must come before the variables are read. A variable the page does not
// define leaves the earlier value in place, which is why resetProperties clears both.
void clsSMChoose::setUserAnsData(PageAccess &browser)
{
    // The page's script judges the user's list here and reports both lists.
    browser.callScriptWithElement(QStringLiteral("CheckResultchoose"), QStringLiteral("ListUserCorrect0"));
    browser.callScript(QStringLiteral("userAns"), {QString()});
    const QVariant correct = browser.scriptVariable(QStringLiteral("idUserCorrect"));
    if (correct.isValid())
        m_idUserCorrect = valueText(correct);
    const QVariant others = browser.scriptVariable(QStringLiteral("idUserInCorrect"));
    if (others.isValid())
        m_idUserInCorrect = valueText(others);
}

// Writes the ids fetched by setUserAnsData; parseUserAnsXML takes such an answer in again. A
// chosen list of commas alone, such as ",,", counts as empty and gives an empty text.
QString clsSMChoose::createUserAnsXML()
{
    // An answer list left empty is no answer, whatever the other list holds.
    if (trimAll(QString(m_idUserCorrect).remove(u',')).isEmpty())
        return QString();
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(QStringLiteral("chooseAndReorderUserAnsXML.html"));
    tpl->SetVariable(QStringLiteral("listItemUserCorrect"), smcommon::xmlText(m_idUserCorrect));
    tpl->SetVariable(QStringLiteral("listItemUserInCorrect"), smcommon::xmlText(m_idUserInCorrect));
    return tpl->GenerateOutputToString();
}
