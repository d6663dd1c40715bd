/*
 * Turns a question's XML into a text with marked blanks, draws it with input boxes, reads the
 * boxes back and writes the answers out as XML. parseXML fills the text, the match type and the
 * stored answers; createHTML draws from these, and setUserAnsData later overwrites the answers
 * with what the page holds and hands the mark to the page's script. The correct answers stay
 * inside the text until replaceBlanks cuts them out, and come back from the page as a property of
 * the box. Answers belong to blanks by position, so box number, list index and order in the answer
 * XML must agree.
 */
#include "modules/clssmfillintheblank.h"

#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/clsxml.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "platform/numbers.h"
#include "render/clstemplate.h"
#include "render/pageaccess.h"

#include <algorithm>

namespace {

// Question texts carry these two marks, so with other values here the blanks of existing questions
// would no longer be found.
const QString kOpen = QStringLiteral("%{");
const QString kClose = QStringLiteral("}%");

} // namespace

// Leaves one empty answer in the list, not an empty list. The text and the match type are not
// touched here; parseXML clears them itself before it loads anything.
void clsSMFillInTheBlank::resetProperties()
{
    total = 0;
    totalmarks = 1;
    m_answers = {clsSMFillInTheBlankItem()};
}

bool clsSMFillInTheBlank::parseXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                                   const QString &drillpack)
{
    useDrillpackPath = useDrillpack;
    drillpackPath = drillpack;
    total = -1;
    // Every parse starts a new question: a failed one leaves nothing of the
    // question before to show or to save.
    m_text.clear();
    // Has to be set before the parse, because parseTextNode leaves the match type alone when the
    // attribute is missing or is no number.
    matchType = 0;
    m_answers = {clsSMFillInTheBlankItem()};
    // Stays false when the load below fails, which makes setUserAnsData skip the page and report
    // 0.
    m_parsed = false;

    clsXML xml;
    errorText = xml.loadXML(questionXML, false);
    if (!errorText.isEmpty())
        return false;
    // Reached only after the XML has loaded, so total moves from -1 to 0 here. Without a root it
    // stays 0, and the parse still succeeds with an empty text.
    resetProperties();
    const platform::XmlNode root = smcommon::questionRoot(xml.xml);
    if (root)
        total = root.childCount();
    // Only the first child is read; further children count in total but have no other effect.
    if (total > 0)
        parseTextNode(root.child(0));
    parseUserAnsXML(ansXML);
    m_parsed = true;
    return true;
}

// Reads the match type from the node whatever its name is, but takes the text only from a "text"
// node. Names are compared in lower case, so "MatchType" works too.
void clsSMFillInTheBlank::parseTextNode(const platform::XmlNode &node)
{
    for (const auto &[name, value] : node.attributes()) {
        if (name.toLower() == QLatin1String("matchtype")) {
            if (const std::optional<qint32> n = platform::wholeNumber<qint32>(value))
                matchType = *n;
        }
    }
    if (node.nodeName().toLower() == QLatin1String("text"))
        m_text = trimAll(node.text());
}

void clsSMFillInTheBlank::parseUserAnsXML(const QString &ansXML)
{
    m_answers = {clsSMFillInTheBlankItem()};
    platform::XmlDoc doc;
    // Counts child nodes whatever their name: the first belongs to blank 0, the second to blank 1.
    // The id is carried along but not used to find the blank.
    qint32 position = 0;
    for (const platform::XmlNode &child : smcommon::answerRoot(doc, ansXML).childNodes())
        parseUserAnsNode(child, position++);
}

void clsSMFillInTheBlank::parseUserAnsNode(const platform::XmlNode &node, qint32 position)
{
    QString id;
    QString user;
    for (const auto &[name, value] : node.attributes()) {
        const QString n = name.toLower();
        if (n == QLatin1String("id"))
            id = value;
        else if (n == QLatin1String("userans"))
            user = value;
    }
    // Positions arrive as 0, 1, 2, so this adds one item at a time; at position 0 it keeps the
    // single empty item, which is then overwritten.
    m_answers.resize(position + 1);
    m_answers[position].userAns = user;
    m_answers[position].id = id;
}

clsSMFillInTheBlankItem &clsSMFillInTheBlank::answerAt(qint32 n)
{
    if (m_answers.size() <= n)
        m_answers.resize(n + 1);
    return m_answers[n];
}

QString clsSMFillInTheBlank::createHTML(bool isReview, qint32 totalTarget, qint32 seqNo)
{
    Q_UNUSED(totalTarget);
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(QStringLiteral("fillInTheBlank.html"));
    tpl->SetVariable(QStringLiteral("seqNo"), QString::number(seqNo));
    // What the sanitizer keeps of the package's text, with the boxes in it.
    tpl->SetVariable(QStringLiteral("userAnsString"), replaceBlanks(m_text, true, isReview));
    // Review draws the text a second time, now with the correct answers in the boxes. The
    // variables are set before AddBlock, since a block is filled with the values that hold when it
    // is added.
    if (isReview) {
        tpl->SetVariable(QStringLiteral("correctAnsString"), replaceBlanks(m_text, false, true));
        tpl->AddBlock(QStringLiteral("reviewMode"));
    } else {
        // Other match types set no note.
        if (matchType == 0)
            tpl->SetVariable(QStringLiteral("fillnotes"), QStringLiteral("*Exact matching is required."));
        else if (matchType == 1)
            tpl->SetVariable(QStringLiteral("fillnotes"), QStringLiteral("*Matching is case-insensitive."));
        tpl->AddBlock(QStringLiteral("testMode"));
    }
    return tpl->GenerateOutputToString();
}

// Works in two passes: cut the blanks out and sanitize the rest, then put a box at each mark. In
// "The %{cat}% sat" the opening is at 4 and the closing at 9, so the answer is the 3 characters
// from 6, the next search starts at 11, and the sanitizer gets "The <!--blank0--> sat".
QString clsSMFillInTheBlank::replaceBlanks(const QString &text, bool useUserAnswers, bool isReview) const
{
    const QString readonly = isReview ? QStringLiteral(" readOnly ") : QString();
    // The blanks are taken out first and held by marks the sanitizer keeps,
    // so the package's text is sanitised and the boxes stay the program's.
    QString marked;
    QStringList answers;
    qsizetype from = 0;
    // The upper bound is included, so numbers run from 0 to kMaxBlank, the same range that
    // setUserAnsData reads back. Blanks beyond it stay in the text as written.
    for (qint32 n = 0; n <= kMaxBlank; ++n) {
        const qsizetype open = text.indexOf(kOpen, from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(kClose, open + kOpen.size());
        if (close < 0)
            break; // "%{" without its end stays as written
        marked += QStringView(text).mid(from, open - from);
        marked += QStringLiteral("<!--blank%1-->").arg(n);
        answers << text.mid(open + kOpen.size(), close - open - kOpen.size());
        from = close + kClose.size();
    }
    // The rest after the last blank, or the whole text when there is none.
    marked += QStringView(text).mid(from);
    QString result = sanitizeContentHTML(marked);
    from = 0;
    for (qint32 n = 0; n < answers.size(); ++n) {
        const QString mark = QStringLiteral("<!--blank%1-->").arg(n);
        const qsizetype at = result.indexOf(mark, from);
        // A mark that did not come through the sanitizer gets no box. The other blanks keep their
        // numbers, and the search position stays where it was.
        if (at < 0)
            continue;
        const QString &answer = answers.at(n);
        QString box;
        if (useUserAnswers) {
            // There may be fewer stored answers than blanks; a blank without one shows an empty
            // box.
            const QString user = n < m_answers.size() ? m_answers.at(n).userAns : QString();
            // 0 means not judged, as in a test; review passes 1 for right and -1 for wrong.
            const qint32 r = isReview ? isBlankCorrect(answer, user, matchType) : 0;
            box = getBlankBoxHTML(answer, n, user, r, readonly, QString());
        } else {
            // The boxes of the correct answer keep the ids of the user's free.
            box = getBlankBoxHTML(answer, n, answer, 0, readonly, QStringLiteral("correct"));
        }
        result.replace(at, mark.size(), box);
        // The search goes on after the box, never inside it.
        from = at + box.size();
    }
    return result;
}

QString clsSMFillInTheBlank::getBlankBoxHTML(const QString &correct, qint32 n, const QString &shown, qint32 result,
                                             const QString &readonly, const QString &idSuffix) const
{
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(QStringLiteral("FillInTheBlankItemTemplate.html"));
    // Both texts go into attributes: escaped, so a quote or "<" stays text.
    tpl->SetVariable(QStringLiteral("filtext"), escapeUserText(correct));
    tpl->SetVariable(QStringLiteral("readonly"), readonly);
    tpl->SetVariable(QStringLiteral("userAns"), escapeUserText(shown));
    tpl->SetVariable(QStringLiteral("isCorrect"), QString::number(result));
    tpl->SetVariable(QStringLiteral("blankboxno"), QString::number(n));
    tpl->SetVariable(QStringLiteral("idSuffix"), idSuffix);
    tpl->SetVariable(QStringLiteral("blankNumber"), QString::number(n + 1));
    tpl->SetVariable(QStringLiteral("matchType"), QString::number(matchType));
    // Two characters wider than the correct answer, so "cat" gives 5. The length is taken before
    // escaping, which could make the text longer.
    tpl->SetVariable(QStringLiteral("size"), QString::number(correct.size() + 2));
    return tpl->GenerateOutputToString();
}

void clsSMFillInTheBlank::setUserAnsData(PageAccess &browser)
{
    // A question that was not read has no boxes of its own on the page and earns nothing.
    qint32 tot = m_parsed ? 1 : 0;
    for (qint32 n = 0; m_parsed && n <= kMaxBlank; ++n) {
        const QVariantList box = browser.elementProperties(QStringLiteral("blankbox") + QString::number(n),
                                                           {QStringLiteral("value"), QStringLiteral("CorrectAns")});
        // Boxes are numbered without gaps, so the first one that lacks either property ends the
        // reading.
        if (box.size() < 2 || !box.at(0).isValid() || !box.at(1).isValid())
            break;
        const QString user = valueText(box.at(0));
        const QString correct = valueText(box.at(1));
        m_answers.resize(n + 1);
        clsSMFillInTheBlankItem &a = m_answers[n];
        a.userAns = user;
        a.matchType = matchType;
        a.CorrectAns = correct;
        // One wrong blank costs the whole mark, but the loop goes on so that the remaining answers
        // are still stored.
        if (isBlankCorrect(correct, user, matchType) <= 0)
            tot = 0;
    }
    browser.setScriptVariable(QStringLiteral("tot"), tot);
}

// Trims both sides for every match type, then compares. For the correct answer "Don't" and the
// user's "dont", types 0 and 1 give -1 because of the apostrophe, while type 2 gives 1. The result
// is never 0, which replaceBlanks uses for a box not judged.
qint32 clsSMFillInTheBlank::isBlankCorrect(const QString &correct, const QString &user, qint32 type)
{
    QString c = trimBlanks(correct);
    QString u = trimBlanks(user);
    if (type == 1) {
        c = c.toLower();
        u = u.toLower();
    } else if (type >= 2) {
        c = stripPunctuation(c);
        u = stripPunctuation(u);
    }
    return c == u ? 1 : -1;
}

// Lowers the case as well, so type 2 and above need no step of their own for it. Inner spaces go
// too: "Ice-cream, 20" becomes "icecream2".
QString clsSMFillInTheBlank::stripPunctuation(const QString &text)
{
    // The digit 0 is among them; no other digit and no double quote is.
    static const QString kStripped = QStringLiteral(" ~`!@#$%^&*()0_-+={[}]|\\';:?/>.<,");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!kStripped.contains(c))
            out += c;
    }
    return out.toLower();
}

QString clsSMFillInTheBlank::createUserAnsXML()
{
    // Every box left empty (or only blanks) is no answer.
    const bool filled = std::any_of(m_answers.cbegin(), m_answers.cend(), [](const clsSMFillInTheBlankItem &a) {
        return !a.userAns.trimmed().isEmpty();
    });
    if (!filled)
        return QString();
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(QStringLiteral("fillInTheBlankUserAnsXML.html"));
    // Empty answers are written along with the filled ones: parseUserAnsXML goes by position, so
    // leaving one out would move the later answers to the wrong blanks.
    for (const clsSMFillInTheBlankItem &a : m_answers) {
        tpl->SetVariable(QStringLiteral("id"), smcommon::xmlText(a.id));
        tpl->SetVariable(QStringLiteral("userAns"), smcommon::xmlText(a.userAns));
        tpl->AddBlock(QStringLiteral("ansblock"));
    }
    return tpl->GenerateOutputToString();
}

bool clsSMFillInTheBlank::parseOldXML(const QString &questionXML, const QString &ansXML, bool useDrillpack,
                                      const QString &drillpack)
{
    // The older form carries the same elements.
    return parseXML(questionXML, ansXML, useDrillpack, drillpack);
}

// ---- authoring ---------------------------------------------------------------

QString clsSMFillInTheBlank::renderTemplate(const QString &templateName, bool forXml) const
{
    // The blanks go out in their "%{" and "}%" form here; only createHTML turns them into boxes.
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(templateName);
    // In the question XML the text is character data; on the authoring page it is the page's own markup.
    tpl->SetVariable(QStringLiteral("fillInTheBLankStr"),
                     forXml ? smcommon::xmlText(m_text) : sanitizeContentHTML(m_text));
    tpl->SetVariable(QStringLiteral("matchType"), QString::number(matchType));
    return tpl->GenerateOutputToString();
}

QString clsSMFillInTheBlank::createXML() { return renderTemplate(QStringLiteral("fillInTheBlankXML.html"), true); }

QString clsSMFillInTheBlank::createAuthoringScript()
{
    return renderTemplate(QStringLiteral("fillInTheBlankAuthoringScript.html"), false);
}

QVariant clsSMFillInTheBlank::setDataFromHTML(PageAccess &browser)
{
    // When the page has no such element, the text stays as it was and the result is still true.
    // The match type is not read from the page.
    if (const QVariant text = smcommon::elementProperty(browser, QStringLiteral("fillStr"), QStringLiteral("innerHTML"));
        text.isValid())
        m_text = valueText(text);
    return true;
}
