#include "render/clstemplate.h"

#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/utility.h"
#include "render/clssmtemplates.h"
#include "render/minitemplator.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString forwardSlashes(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

} // namespace

clsTemplate::clsTemplate() = default;
clsTemplate::~clsTemplate() = default;

MiniTemplator &clsTemplate::engine()
{
    if (!m_engine) {
        m_engine = std::make_unique<MiniTemplator>();
        MiniTemplator *e = m_engine.get();
        // Included subtemplates are looked up like page templates: the store
        // first, then the theme folders.
        e->setSubtemplateLookup([this, e](const QString &name, bool &found) {
            if (!m_includes) {
                found = false;
                return QString();
            }
            const QString stored = gclsSMtemplates().getTemplate(name);
            if (stored != QLatin1String("-1")) {
                found = true;
                return stored;
            }
            return e->lookupSubtemplateFile(name, found);
        });
    }
    return *m_engine;
}

QString clsTemplate::findThemeFile(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return {};
    const QString fileName = forwardSlashes(name);
    // Template names come from code and from template text.
    if (!isSafeRelativeName(fileName))
        return {};
    QString base = forwardSlashes(folder);
    if (!base.endsWith(u'/'))
        base += u'/';
    const QString resolved = resolveCaseBlind(base + fileName);
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile())
        return {};
    return resolved;
}

void clsTemplate::ReadTemplateFromFile(const QString &FileName, const QString &path)
{
    MiniTemplator &e = engine();
    e.ResetData();
    if (path.isEmpty())
        themePath = gclsOptions().Theme_path;
    doNotRaiseError = true;
    e.SubtemplateBasePath = forwardSlashes(themePath);

    const QString stored = gclsSMtemplates().getTemplate(FileName);
    if (stored != QLatin1String("-1")) {
        e.setTemplateString(stored);
    } else if (const QString themeFile = findThemeFile(themePath, FileName); !themeFile.isEmpty()) {
        e.ReadTemplateFromFile(themeFile);
    } else if (const QString defaultFile = findThemeFile(appPath().isEmpty() ? QString() : appPath() + QStringLiteral("/themes/Default/"), FileName);
               !defaultFile.isEmpty()) {
        e.ReadTemplateFromFile(defaultFile);
    } else {
        e.setTemplateString(QString());
    }
    setStandardVariables(false);
}

void clsTemplate::setOptional(const QString &name, const QString &value)
{
    engine().SetVariable(name, value, true);
}

void clsTemplate::setStandardVariables(bool forBlock)
{
    const clsPaper &paper = gclsPaper();
    setOptional(QStringLiteral("themePath"), forwardSlashes(themePath));
    setOptional(QStringLiteral("quizmillPath"), forwardSlashes(appPath()));
    setOptional(QStringLiteral("drillPackPath"), forwardSlashes(paper.Drillpack_Path));
    setOptional(QStringLiteral("serverPath"), siteURL());
    setOptional(QStringLiteral("drillPackCode"), paper.Drillpack_Code);
    setOptional(QStringLiteral("drillPackName"), convertTrademarkSigns(paper.PaperName));
    setOptional(QStringLiteral("vendor"), paper.vendor);
    const QString guarantee = paper.haveGuarantee ? QStringLiteral("True") : QStringLiteral("False");
    if (forBlock)
        setOptional(QStringLiteral("guarantee"), guarantee);
    setOptional(QStringLiteral("TestCode"), paper.testCode);
    setOptional(QStringLiteral("drillPackTotalQuestions"), QString::number(paper.totalQuestion));
    if (!forBlock)
        setOptional(QStringLiteral("guarantee"), guarantee);
    setOptional(QStringLiteral("brand"), paper.brand);
    setOptional(QStringLiteral("brand_url"), paper.brand_url);
    setOptional(QStringLiteral("brand_title"), paper.brand_title);
    if (!paper.haveStudynote)
        setOptional(QStringLiteral("nonotes"), QStringLiteral("1"));
    setOptional(QStringLiteral("drillPackTotalNotes"), QString::number(paper.totalStudyNotes));
    if (forBlock)
        return;
    setOptional(QStringLiteral("drillPackTotalQuiz"), QString::number(paper.TotalQuiz));
    // 16-bit sum, as the package counts are
    const int tests = int(paper.totalTest) + (paper.haveFinalTest ? 1 : 0);
    if (tests >= -32768 && tests <= 32767)
        setOptional(QStringLiteral("drillPackTotalTests"), QString::number(tests));
    setOptional(QStringLiteral("totalStudyNotes"), QString::number(paper.totalStudyNotes));
    if (paper.Drillpack_Code.size() > 12)
        setOptional(QStringLiteral("pcodestyle"), QStringLiteral("font:14px 'Sans-Serif';"));
}

void clsTemplate::AddBlock(const QString &blockname, bool flag)
{
    Q_UNUSED(flag);
    MiniTemplator &e = engine();
    if (!e.BlockExists(blockname))
        return;
    setStandardVariables(true);
    e.AddBlock(blockname);
}

void clsTemplate::SetVariable(const QString &VariableName, const QString &VariableValue, bool IsOptional)
{
    Q_UNUSED(IsOptional);
    engine().SetVariable(VariableName, VariableValue, doNotRaiseError);
}

void clsTemplate::SetVariableEsc(const QString &VariableName, const QString &VariableValue, bool IsOptional)
{
    SetVariable(VariableName, EscapeHtml(VariableValue), IsOptional);
}

void clsTemplate::setFont()
{
    const clsOptions &options = gclsOptions();
    // 16-bit arithmetic: a size that does not fit leaves the variable alone.
    const int size = int(options.FontSize) * 3 + 8;
    if (size >= -32768 && size <= 32767)
        SetVariable(QStringLiteral("fontsize"), QString::number(size));
    SetVariable(QStringLiteral("zoom"), QString::number(options.zoom));
}

QString clsTemplate::GenerateOutputToString()
{
    return engine().GenerateOutputToString();
}

bool clsTemplate::isValid()
{
    return engine().isValid();
}

void clsTemplate::ResetData()
{
    engine().ResetData();
}

QString clsTemplate::TemplateString()
{
    return engine().TemplateString();
}

void clsTemplate::setTemplateString(const QString &text)
{
    engine().setTemplateString(text);
}

void clsTemplate::setIncludesEnabled(bool enabled)
{
    m_includes = enabled;
}

QString clsTemplate::SubtemplateBasePath()
{
    return engine().SubtemplateBasePath;
}

void clsTemplate::setSubtemplateBasePath(const QString &path)
{
    engine().SubtemplateBasePath = forwardSlashes(path);
}

bool clsTemplate::VariableExists(const QString &VariableName)
{
    return engine().VariableExists(VariableName);
}

bool clsTemplate::BlockExists(const QString &blockname)
{
    return engine().BlockExists(blockname);
}

void clsTemplate::GenerateOutputToFile(const QString &FileName)
{
    engine().GenerateOutputToFile(FileName);
}

QString clsTemplate::EscapeHtml(const QString &s)
{
    return MiniTemplator::EscapeHtml(s);
}
