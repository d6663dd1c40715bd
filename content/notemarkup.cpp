/*
 * Expands note markup and reaches page templates and module rendering through replaceable seams.
 * The text functions hand their work to short-lived clsFacts and clsShowMe objects, so no parsing
 * state passes from one call to the next. The seams do persist until reset(), and each has a
 * fallback for when it is empty.
 */
#include "content/notemarkup.h"

#include "content/clsfacts.h"
#include "core/utility.h"

namespace {

// Stands in when no page template can be made: renders nothing.
class EmptyTemplate : public ContentTemplate
{
public:
    void SetVariable(const QString &, const QString &) override {}
    void AddBlock(const QString &) override {}
    QString GenerateOutputToString() override { return QString(); }
};

} // namespace

namespace contenttemplates {

Factory &factory()
{
    // A function-local static is built on first use, so the seam can be filled even during another
    // file's static initialisation.
    static Factory f;
    return f;
}

std::function<QString()> &moduleScript()
{
    static std::function<QString()> f;
    return f;
}

ModuleRenderer &noteModule()
{
    static ModuleRenderer f;
    return f;
}

std::unique_ptr<ContentTemplate> open(const QString &fileName)
{
    std::unique_ptr<ContentTemplate> tpl;
    if (factory())
        tpl = factory()(fileName);
    // Covers both an unset factory and one that returned null, so callers can use the result
    // unchecked.
    if (!tpl)
        tpl = std::make_unique<EmptyTemplate>();
    return tpl;
}

QString commonModuleScript()
{
    // The store's empty script element when nothing supplies the script.
    if (moduleScript())
        return moduleScript()();
    return QStringLiteral("<Script></script>\r\n");
}

std::optional<QString> renderNoteModule(const QString &moduleXML)
{
    // An unset renderer gives the same answer as a failed one, so callers handle a single case.
    if (!noteModule())
        return std::nullopt;
    return noteModule()(moduleXML);
}

void reset()
{
    factory() = nullptr;
    moduleScript() = nullptr;
    noteModule() = nullptr;
}

} // namespace contenttemplates

QString escapeUserText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // A single pass never escapes its own output: < becomes &lt; once. Text that already holds
    // &lt; does become &amp;lt; and so shows as typed.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c; break;
        }
    }
    return out;
}

QString parseFactText(const QString &text, bool forceInline)
{
    clsFacts facts;
    facts.resetProperty();
    QString str = text;
    return facts.parseFact(str, forceInline);
}

QString parseShowMeText(const QString &text)
{
    clsShowMe showMe;
    return showMe.parseShowMe(text);
}

QString noteBodyText(const QString &text, bool forceInline)
{
    // Notes are expanded first so that show-me references they bring in are expanded too; the
    // credit is added to the finished text.
    return addResourceCredit(parseShowMeText(parseFactText(text, forceInline)), 0);
}

QString getFactWithSMText(qint32 factid, dao::RecordsetPtr &rstfact)
{
    clsFacts facts;
    facts.resetProperty();
    return facts.getFactsWithSM(factid, rstfact);
}
