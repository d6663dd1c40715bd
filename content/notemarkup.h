#pragma once
// Expansion of the markup in content texts: note references and module
// blocks (parseFactText), show-me references (parseShowMeText), one note with
// its module in place (getFactWithSMText). Each call works on a fresh object,
// so the once-per-note rule and the pass limit hold per text.
//
// The page templates these texts are rendered with belong to the render
// layer above; it fills the seams below at start-up (tests fill them with
// fakes). Without a factory every template renders as empty text.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

// What the content classes need of a page template: it has read its page
// (template store, theme folder, default theme) and takes values and blocks.
class ContentTemplate
{
public:
    virtual ~ContentTemplate() = default;
    virtual void SetVariable(const QString &VariableName, const QString &VariableValue) = 0;
    virtual void AddBlock(const QString &blockname) = 0;
    virtual QString GenerateOutputToString() = 0;
};

namespace contenttemplates {
using Factory = std::function<std::unique_ptr<ContentTemplate>(const QString &fileName)>;

// Makes a page template that has read fileName from the current theme
// (clsTemplate::ReadTemplateFromFile(fileName)).
Factory &factory();
// The common script of the interactive question types, wrapped in its script
// element (gclsSMtemplates.getJS("")).
std::function<QString()> &moduleScript();
// The test form, without an answer, of one interactive question that a note
// holds (its element from "<SMXM" to "</SMXML>"); nothing when the question
// does not parse. The module layer fills it; each call reads the question
// afresh. Unset, every such question reads as failed.
using ModuleRenderer = std::function<std::optional<QString>(const QString &moduleXML)>;
ModuleRenderer &noteModule();

// A template for fileName; never null (an empty one when no factory is set
// or it gives none).
std::unique_ptr<ContentTemplate> open(const QString &fileName);
QString commonModuleScript();
// The module's HTML through noteModule(); nothing when it failed.
std::optional<QString> renderNoteModule(const QString &moduleXML);

void reset();
} // namespace contenttemplates

// User text made safe for a page: & < > " and ' as entities.
QString escapeUserText(const QString &text);

// Note references and module blocks expanded, the text prepared for display.
// forceInline renders a note's module in place (notes view, content review).
QString parseFactText(const QString &text, bool forceInline = false);
// Show-me references expanded.
QString parseShowMeText(const QString &text);
// A note's text as its page shows it: note references and module blocks
// expanded (forceInline as above), show-me references expanded, and the
// credit line of the resource it cites.
QString noteBodyText(const QString &text, bool forceInline);
// One note with its module rendered in place, or empty; rstfact gets its row.
QString getFactWithSMText(qint32 factid, dao::RecordsetPtr &rstfact);
