// Choose and reorder: the tag forms stored before SMXML (and the ordering
// questions of the old type 5), and the authoring members.

#include "modules/clssmchoose.h"

#include "content/notemarkup.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/clstemplate.h"
#include "render/pageaccess.h"
#include "platform/numbers.h"

namespace {

// Searches from pos, a position counted from 1, and moves it on for the next search; pos comes
// back as 0 when nothing is found, which the loops below use as their end.
QString valueBetween(const QString &text, const QString &start, const QString &end, qint32 &pos)
{
    return getTextBetween(text, start, end, pos, true);
}

// Makes the key by which texts are compared: each star goes, wherever it stands, and case is
// dropped, so "*Paris" and "paris" are equal.
QString withoutStars(QString text)
{
    return text.remove(u'*').toLower();
}

} // namespace

bool clsSMChoose::parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                              const QString &drillpack)
{
    if (questionXML.contains(QLatin1String("<Type=5>")))
        return parseOldType5XML(questionXML, ansXML, useDrillpack, drillpack);
    resetProperties();

    // Position 1 is the start of the text. It is set back before each single mark, so these marks
    // may stand in any order. The first result's pos must be judged before the reset, because 0
    // there means that the mark is absent.
    qint32 pos = 1;
    const QString sequence = valueBetween(questionXML, QStringLiteral("Check Sequance="), QStringLiteral(">"), pos);
    const std::optional<double> order = platform::numberOf(sequence);
    // Without the mark, or with a value that is no number, the order counts.
    m_allowSort = pos == 0 || !order || *order > 0;
    pos = 1;
    m_headingListCorrect = valueBetween(questionXML, QStringLiteral("headingcorect="), QStringLiteral(">"), pos);
    pos = 1;
    m_headingListAll = valueBetween(questionXML, QStringLiteral("headingwrong="), QStringLiteral(">"), pos);

    // From here pos runs on through the text, so each name is looked for behind its own list type.
    pos = 1;
    for (;;) {
        const QString listType = valueBetween(questionXML, QStringLiteral("ListType="), QStringLiteral(" list"), pos);
        if (pos == 0)
            break;
        const QString name = valueBetween(questionXML, QStringLiteral("name="), QStringLiteral(" correctseq"), pos);
        // Builds the same text of one option a line that the authoring page edits: type 1 with the
        // name Rome becomes "*Rome", another type plain "Rome".
        m_listAllString += (listType == QLatin1String("1") ? QStringLiteral("*") : QString()) + name
                           + QStringLiteral("\r\n");
    }
    // The options must exist before the answer is read, since the old answer names them by text
    // and is looked up in m_items.
    buildItemList(splitTrimmed(QStringLiteral("\n"), m_listAllString));
    parseOldAnswer(ansXML);
    // A text without a single option is no question of this kind.
    return m_items.size() > 1 || (m_items.first() && !m_items.first()->item.isEmpty());
}

// Needs m_items filled. An SMANS answer is handed on whole; the old pairs are first turned into id
// texts, one for the user's list (list 1) and one for the rest.
void clsSMChoose::parseOldAnswer(const QString &ansXML)
{
    m_idUserCorrect.clear();
    m_idUserInCorrect.clear();
    if (ansXML.contains(QLatin1String("SMANS"))) {
        parseUserAnsXML(ansXML);
        return;
    }
    qint32 pos = 1;
    for (;;) {
        const QString list = valueBetween(ansXML, QStringLiteral("<list="), QStringLiteral(">"), pos);
        if (pos == 0)
            break;
        const QString text = valueBetween(ansXML, QStringLiteral("<item="), QStringLiteral(">"), pos);
        const Item option = findItemByText(text);
        QString &ids = list == QLatin1String("1") ? m_idUserCorrect : m_idUserInCorrect;
        // Each pair adds a comma and then the id, so options 2 and 0 give ",2,0". A text that
        // matches no option adds the comma alone.
        ids += QLatin1Char(',') + (option ? option->id : QString());
    }
    // One matched pair already gives two characters, such as ",3". Less than that means no pair,
    // or a single one that matched nothing, and counts as no answer.
    if (m_idUserCorrect.size() + m_idUserInCorrect.size() < 2) {
        shuffleAllOptions();
    } else {
        fillListFromIds(m_idUserCorrect, m_userCorrect);
        fillListFromIds(m_idUserInCorrect, m_userAll);
        completeLists();
    }
}

// Here every name is a correct option and gets a star, and the order of the names in the text is
// the order of the lines. Sorting is therefore always on.
bool clsSMChoose::parseOldType5XML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                                   const QString &drillpack)
{
    Q_UNUSED(useDrillpack);
    Q_UNUSED(drillpack);
    resetProperties();
    m_allowSort = true;
    qint32 pos = 1;
    for (;;) {
        const QString name = valueBetween(questionXML, QStringLiteral("name="), QStringLiteral(" >"), pos);
        if (pos == 0)
            break;
        // An empty name is passed over, as it would add a line holding only a star; pos has moved
        // on all the same.
        if (!name.isEmpty())
            m_listAllString += QLatin1Char('*') + name + QStringLiteral("\r\n");
    }
    buildItemList(splitTrimmed(QStringLiteral("\n"), m_listAllString));
    // The answer the user gave is shown again, as for every other form: the
    // options are drawn afresh only while there is none.
    parseOldAnswer(ansXML);
    return !m_listAllString.isEmpty();
}

// The first match wins, so of two options that differ only in case or stars the earlier one is
// returned. Empty options never match, and without a match the pointer is null.
clsSMChoose::Item clsSMChoose::findItemByText(const QString &text) const
{
    const QString wanted = withoutStars(text);
    for (const Item &option : m_items) {
        if (option && !option->item.isEmpty() && withoutStars(option->item) == wanted)
            return option;
    }
    return Item();
}

// Fills the question XML and the authoring page from the same fields; only the escaping differs,
// character data for the one and page text for the other. It writes m_listAllString, not m_items.
QString clsSMChoose::renderTemplate(const QString &templateName, bool forXml) const
{
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(templateName);
    auto text = [forXml](const QString &value) { return forXml ? smcommon::xmlText(value) : escapeUserText(value); };
    tpl->SetVariable(QStringLiteral("seqNo"), QStringLiteral("0"));
    tpl->SetVariable(QStringLiteral("headingListCorrect"), text(m_headingListCorrect));
    tpl->SetVariable(QStringLiteral("headingListAll"), text(m_headingListAll));
    // The options are plain text, on the authoring page as on the question page.
    tpl->SetVariable(QStringLiteral("listAllString"), text(m_listAllString));
    tpl->SetVariable(QStringLiteral("allowSort"), m_allowSort ? QStringLiteral("1") : QStringLiteral("0"));
    // Set only when sorting is on, as the mere presence of CHECKED ticks a box in HTML.
    if (m_allowSort)
        tpl->SetVariable(QStringLiteral("isAllowSort"), QStringLiteral(" CHECKED "));
    return tpl->GenerateOutputToString();
}

QString clsSMChoose::createXML() { return renderTemplate(QStringLiteral("chooseAndReorderXML.html"), true); }

QString clsSMChoose::createAuthoringScript()
{
    return renderTemplate(QStringLiteral("chooseAndReorderAuthoringScript.html"), false);
}

// A field whose element or property gives no valid value keeps what it had. Only the text of the
// options is taken over: m_items is not rebuilt here, so it still holds the options of the last
// parse, while createXML already writes the new text.
QVariant clsSMChoose::setDataFromHTML(PageAccess &browser)
{
    auto read = [&browser](const QString &id, const QString &property) {
        return smcommon::elementProperty(browser, id, property);
    };
    if (const QVariant v = read(QStringLiteral("headingCorrect"), QStringLiteral("value")); v.isValid())
        m_headingListCorrect = valueText(v);
    if (const QVariant v = read(QStringLiteral("headingInCorrect"), QStringLiteral("value")); v.isValid())
        m_headingListAll = valueText(v);
    // The text the author sees, one option a line; its markup would be the page's, not the author's.
    if (const QVariant v = read(QStringLiteral("listAll"), QStringLiteral("innerText")); v.isValid())
        m_listAllString = trimAll(valueText(v));
    if (const QVariant v = read(QStringLiteral("allowSort"), QStringLiteral("checked")); v.isValid())
        m_allowSort = v.toBool();
    return QVariant();
}
