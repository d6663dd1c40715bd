/*
 * Assigns three callables to hooks of the content layer, which thereby reaches clsTemplate through
 * an adapter behind its own ContentTemplate interface.
 */
#include "render/renderwiring.h"

#include "content/contenthooks.h"
#include "content/notemarkup.h"
#include "render/clseditor.h"
#include "render/clssmtemplates.h"
#include "render/clstemplate.h"

namespace {

class PageTemplate : public ContentTemplate
{
public:
    // The file is read on construction, so it precedes any SetVariable or AddBlock.
    explicit PageTemplate(const QString &fileName) { m_template.ReadTemplateFromFile(fileName); }
    void SetVariable(const QString &name, const QString &value) override { m_template.SetVariable(name, value); }
    void AddBlock(const QString &name) override { m_template.AddBlock(name); }
    QString GenerateOutputToString() override { return m_template.GenerateOutputToString(); }

private:
    clsTemplate m_template;
};

} // namespace

void wireRenderSeams()
{
    // Each call builds a fresh template that the caller owns.
    contenttemplates::factory() = [](const QString &fileName) -> std::unique_ptr<ContentTemplate> {
        return std::make_unique<PageTemplate>(fileName);
    };
    contenttemplates::moduleScript() = [] { return gclsSMtemplates().getJS(QString()); };
    // The flag is read at each call, so later changes show without wiring again.
    contenthooks::isEditor() = [] { return gclsEditor().IsEditor; };
}
