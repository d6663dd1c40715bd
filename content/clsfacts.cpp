#include "content/clsfacts.h"

#include "content/clspaper.h"
#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

#include <optional>

namespace {

const QString kModuleMark = QStringLiteral("<!--SMXMLHere-->");
// Holds the place of a module that is rendered once the note is expanded.
const QString kHeldModule = QStringLiteral("<!--SMXMLHeld-by-the-note-expansion-->");

// The short forms of a note reference written out.
void expandShortForms(QString &str)
{
    str.replace(QLatin1String("<!#="), QStringLiteral("<snt style=\"Default\" id="));
    str.replace(QLatin1String("<!&="), QStringLiteral("<snt style=\"inline\" id="));
}

// A note type (stored as text) as a number; nothing when it is not one.
std::optional<qint32> noteType(const QString &type)
{
    return platform::wholeNumber<qint32>(type);
}

} // namespace

clsFacts::clsFacts() = default;
clsFacts::~clsFacts() = default;

void clsFacts::resetProperty() { m_expanded.clear(); }

qint32 clsFacts::getFactByQid(qint32 lqid, dao::RecordsetPtr &rstfact)
{
    // A fresh recordset: a failed query finds nothing rather than the row read before.
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(
        QStringLiteral("SELECT  id,fact,explanation,fact_type, fact_visible  FROM fact WHERE id = ?;"), rst, {lqid});
    if (rst)
        rstfact = rst;
    return n;
}

QString clsFacts::parseFact(QString &str, bool forcesminline)
{
    expandShortForms(str);
    bool found = false;
    str = embedSMXML(str, forcesminline, found);
    for (;;) {
        // One counter for this text and every note expanded inside it.
        if (m_passes <= kMaxPasses)
            ++m_passes;
        if (m_passes > kMaxPasses)
            break;
        const QString tag = findNextFactTag(str);
        if (tag.isEmpty())
            break;
        str = renderFactTag(str, tag, forcesminline);
    }
    return str;
}

QString clsFacts::findNextFactTag(const QString &text) const
{
    qint32 pos = 1;
    const QString inner = getTextBetween(text, QStringLiteral("<snt"), QStringLiteral(">"), pos, true);
    if (pos == 0 || inner.size() < 3)
        return QString();
    return QStringLiteral("<snt ") + inner + u'>';
}

void clsFacts::parseFactTag(const QString &tag, qint32 &id, QString &style) const
{
    qint32 pos = 1;
    const QString idText = getTagAttribute(tag, QStringLiteral("snt"), QStringLiteral("id"), pos);
    id = platform::wholeNumber<qint32>(idText).value_or(0);
    pos = 1;
    style = getTagAttribute(tag, QStringLiteral("snt"), QStringLiteral("style"), pos);
    if (style.isEmpty())
        style = QStringLiteral("default");
}

void clsFacts::setNoteVariables(ContentTemplate &tpl, qint32 id, const dao::RecordsetPtr &rst,
                                const QString &displayType, const QString &explanation) const
{
    const QString type = valueText(rst->Fields(QStringLiteral("fact_type")));
    const auto number = noteType(type);
    tpl.SetVariable(QStringLiteral("factid"), QString::number(id));
    tpl.SetVariable(QStringLiteral("factType"), escapeUserText(type));
    tpl.SetVariable(QStringLiteral("factTitleDisplay"), QString());
    tpl.SetVariable(QStringLiteral("factTypeName"),
                    number && *number <= 2147483647 - 6500 ? gclsMessage().msg(6500 + *number) : QString());
    tpl.SetVariable(QStringLiteral("displayType"), escapeUserText(displayType));
    tpl.SetVariable(QStringLiteral("factTitle"), sanitizeContentHTML(valueText(rst->Fields(QStringLiteral("fact")))));
    // Sanitised as it was cut from its module, then expanded.
    tpl.SetVariable(QStringLiteral("factExplanation"), explanation);
}

QString clsFacts::renderFactTag(const QString &text, const QString &tag, bool forcesminline)
{
    QString result = text;
    qint32 id = 0;
    QString style;
    parseFactTag(tag, id, style);
    if (id <= 0) {
        result.remove(tag);
        return result;
    }
    dao::RecordsetPtr rst;
    if (getFactByQid(id, rst) <= 0 || m_expanded.contains(id)) {
        result.remove(tag);
        return result;
    }
    // Listed before its own text is expanded, so notes that refer to
    // themselves or to each other never recurse.
    m_expanded.append(id);

    // The module of this note is placed after its text is expanded: the
    // expansion prepares the text for display again, which must not reach
    // the module's HTML or the common script.
    bool found = false;
    QString block;
    QString explanation = cutSMXML(valueText(rst->Fields(QStringLiteral("explanation"))), found, block,
                                   forcesminline ? kHeldModule : kModuleMark);
    explanation = parseFact(explanation, false);
    if (found && forcesminline)
        explanation = placeSMXML(explanation, block, kHeldModule);

    const auto type = noteType(valueText(rst->Fields(QStringLiteral("fact_type"))));
    std::unique_ptr<ContentTemplate> tpl = contenttemplates::open(QStringLiteral("factTemplate.html"));
    setNoteVariables(*tpl, id, rst, style, explanation);

    const bool open = gclsOptions().extra != 0 && type && (*type < 6 || *type > 10);
    tpl->SetVariable(QStringLiteral("factshowhide"), open ? QStringLiteral("Hide") : QStringLiteral("Show"));
    tpl->SetVariable(QStringLiteral("factbodydisplay"), open ? QString() : QStringLiteral("none"));

    if (!type || (*type >= 4 && *type <= 5))
        style = QStringLiteral("inline");

    if (found && !forcesminline) {
        tpl->AddBlock(QStringLiteral("factWithSM"));
    } else if (style.toLower() == QLatin1String("inline")) {
        tpl->AddBlock(QStringLiteral("factInline"));
    } else {
        tpl->SetVariable(QStringLiteral("factExplanation"), addResourceCredit(explanation, 0));
        tpl->AddBlock(QStringLiteral("factBox"));
    }
    result.replace(tag, tpl->GenerateOutputToString());
    return result;
}

QString clsFacts::embedSMXML(const QString &text, bool forcesminline, bool &found)
{
    QString block;
    QString result = cutSMXML(text, found, block, kModuleMark);
    if (found && forcesminline)
        result = placeSMXML(result, block, kModuleMark);
    return result;
}

QString clsFacts::cutSMXML(const QString &text, bool &found, QString &block, const QString &mark) const
{
    QString result = text;
    expandShortForms(result);
    block.clear();
    qint32 pos = 1;
    const QString inner = getTextBetween(result, QStringLiteral("<SMXM"), QStringLiteral("</SMXML>"), pos);
    if (pos != 0 && inner.size() > 10) {
        block = QStringLiteral("<SMXM") + inner + QStringLiteral("</SMXML>");
        found = true;
        result.replace(block, mark);
    }
    // Package text is data: what the sanitizer keeps of it (the module's
    // mark and the note references included) goes on to the expansion.
    return sanitizeContentHTML(prepareContentHTML(result, false));
}

QString clsFacts::placeSMXML(const QString &text, const QString &block, const QString &mark)
{
    // The module layer reads each note's question with a fresh module object.
    const std::optional<QString> html = contenttemplates::renderNoteModule(block);
    QString result = text;
    result.replace(mark, html.value_or(QStringLiteral("Error")));
    return contenttemplates::commonModuleScript() + result;
}

QString clsFacts::getFactsWithSM(qint32 factid, dao::RecordsetPtr &rstfact)
{
    if (getFactByQid(factid, rstfact) <= 0 || m_expanded.contains(factid) || !rstfact)
        return QString();
    bool found = false;
    const QString explanation =
        embedSMXML(valueText(rstfact->Fields(QStringLiteral("explanation"))), true, found);
    std::unique_ptr<ContentTemplate> tpl = contenttemplates::open(QStringLiteral("factTemplate.html"));
    setNoteVariables(*tpl, factid, rstfact, QString(), explanation);
    tpl->AddBlock(QStringLiteral("factWithSMInline"));
    return tpl->GenerateOutputToString();
}

// ---- show-me markup ---------------------------------------------------------

QString clsShowMe::findNextShowMeTag(const QString &text, qint32 from, qint32 &at) const
{
    at = 0;
    const qsizetype found = text.indexOf(QLatin1String("<sme"), qMax(0, from - 1), Qt::CaseInsensitive);
    if (found < 0)
        return QString();
    qint32 pos = qint32(found) + 1;
    const QString inner = getTextBetween(text, QStringLiteral("<sme"), QStringLiteral(">"), pos, true);
    if (pos == 0 || inner.size() < 3)
        return QString();
    at = qint32(found) + 1;
    return QStringLiteral("<sme ") + inner + u'>';
}

void clsShowMe::parseShowMeTag(const QString &tag, QString &id, QString &style, QString &title, QString &width,
                               QString &height) const
{
    auto attribute = [&tag](const QString &name) {
        qint32 pos = 1;
        return getTagAttribute(tag, QStringLiteral("sme"), name, pos);
    };
    id = attribute(QStringLiteral("id"));
    style = attribute(QStringLiteral("style"));
    title = attribute(QStringLiteral("title"));
    width = attribute(QStringLiteral("width"));
    height = attribute(QStringLiteral("height"));
    const auto w = fieldNumber(width);
    if (!w || *w < 1)
        width = QStringLiteral("640");
    const auto h = fieldNumber(height);
    if (!h || *h < 1)
        height = QStringLiteral("480");
    if (style.isEmpty())
        style = QStringLiteral("default");
}

QString clsShowMe::renderShowMeTag(const QString &text, const QString &tag) const
{
    QString result = text;
    QString id, style, title, width, height;
    parseShowMeTag(tag, id, style, title, width, height);
    if (id.isEmpty()) {
        result.remove(tag);
        return result;
    }
    std::unique_ptr<ContentTemplate> tpl = contenttemplates::open(QStringLiteral("showMeTemplate.html"));
    tpl->SetVariable(QStringLiteral("showMebodydisplay"),
                     style == QLatin1String("default") ? QStringLiteral("none") : QString());
    // All of them go into attributes, the title also as the summary's text.
    tpl->SetVariable(QStringLiteral("showmepath"), escapeUserText(gclsPaper().Drillpack_Path));
    tpl->SetVariable(QStringLiteral("showmeid"), escapeUserText(id));
    tpl->SetVariable(QStringLiteral("showmewidth"), escapeUserText(width));
    tpl->SetVariable(QStringLiteral("showmeheight"), escapeUserText(height));
    tpl->SetVariable(QStringLiteral("showMeTitle"), escapeUserText(title));
    result.replace(tag, tpl->GenerateOutputToString());
    return result;
}

QString clsShowMe::parseShowMe(const QString &text)
{
    QString result = text;
    // Every pass handles one "<sme" of the text, so the scan ends on any
    // input; the margin covers templates whose output holds such a tag.
    qint64 budget = result.count(QLatin1String("<sme"), Qt::CaseInsensitive) + 50;
    qint32 from = 1;
    while (budget-- > 0) {
        qint32 at = 0;
        const QString tag = findNextShowMeTag(result, from, at);
        if (tag.isEmpty())
            break;
        if (!result.contains(tag)) {
            // Found but written otherwise (capitals, extra blanks): it cannot
            // be replaced, so it stays and the scan goes on after it. Nothing
            // before this point changes any more.
            from = at + 1;
            continue;
        }
        result = renderShowMeTag(result, tag);
    }
    return result;
}
