/*
 * Wraps one MiniTemplator, made on first use, and feeds it template text, include texts and
 * variable values. ReadTemplateFromFile picks the text, lets the engine parse it and then sets the
 * standard variables; callers set their own variables, add blocks and at last ask for the output.
 * AddBlock sets the standard variables again first, since the engine copies values into each block
 * instance. A bit mask, found once per template, keeps that repeated work down to the variables
 * the template uses, so whatever replaces the template text must also clear m_standardKnown.
 */
#include "render/clstemplate.h"

#include "content/clspaper.h"
#include "content/notemarkup.h"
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
    // The callback holds this and the bare engine pointer. Both stay good because this object owns
    // the engine and cannot be copied.
    if (!m_engine) {
        m_engine = std::make_unique<MiniTemplator>();
        MiniTemplator *e = m_engine.get();
        // Included subtemplates are looked up like page templates: the store
        // first, then the theme folders.
        e->setSubtemplateLookup([this, e](const QString &name, bool &found) {
            // Read at each include, not when the callback is made, so setIncludesEnabled also
            // works on an engine that already exists.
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
    // Slashes are converted before the check, so the form that is judged is the form that is
    // looked up.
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
    // Clears the values and block instances of the template held before, which matters when a file
    // cannot be read and that template stays.
    e.ResetData();
    if (path.isEmpty())
        themePath = gclsOptions().Theme_path;
    doNotRaiseError = true;
    // Must be set before any text is handed over: the engine resolves includes while it parses,
    // and file lookups start from this folder.
    e.SubtemplateBasePath = forwardSlashes(themePath);

    const auto readFile = [&e](const QString &file) {
        QString text;
        MiniTemplatorError error;
        // A file that cannot be read leaves the template held before.
        if (MiniTemplator::readTextFile(file, text, error))
            e.setTemplateString(text);
    };
    const QString stored = gclsSMtemplates().getTemplate(FileName);
    if (stored != QLatin1String("-1")) {
        e.setTemplateString(stored);
    } else if (const QString themeFile = findThemeFile(themePath, FileName); !themeFile.isEmpty()) {
        // A theme file that exists but cannot be read ends the search here; the Default theme is
        // tried only when the theme has no such file.
        readFile(themeFile);
    } else if (const QString defaultFile = findThemeFile(appPath().isEmpty() ? QString() : appPath() + QStringLiteral("/themes/Default/"), FileName);
               !defaultFile.isEmpty()) {
        readFile(defaultFile);
    } else {
        // Empty text still parses, as a template with nothing but the main block, so the output is
        // an empty page.
        e.setTemplateString(QString());
    }
    // The bits describe the template before this one, so they are dropped before the standard
    // variables are set.
    m_standardKnown = false;
    setStandardVariables(false);
}

void clsTemplate::setOptional(const QString &name, const QString &value)
{
    engine().SetVariable(name, value, true);
}

namespace {

// The standard page variables, in the order they are set.
enum Standard : int {
    ThemePath, QuizmillPath, DrillPackPath, ServerPath, DrillPackCode, DrillPackName, Vendor, Guarantee, TestCode,
    TotalQuestions, Brand, BrandUrl, BrandTitle, NoNotes, TotalNotes, TotalQuiz, TotalTests, TotalStudyNotes,
    PcodeStyle, StandardCount
};
// Standard indexes this table, so both must keep the same order. A name left out would shift the
// later ones and leave a null pointer at the end.
const char *const kStandardNames[StandardCount] = {
    "themePath", "quizmillPath", "drillPackPath", "serverPath", "drillPackCode", "drillPackName", "vendor",
    "guarantee", "TestCode", "drillPackTotalQuestions", "brand", "brand_url", "brand_title", "nonotes",
    "drillPackTotalNotes", "drillPackTotalQuiz", "drillPackTotalTests", "totalStudyNotes", "pcodestyle"};
static_assert(StandardCount <= 32, "one bit each");

} // namespace

void clsTemplate::setStandardVariables(bool forBlock)
{
    // Every block instance sets them again: which of them the template uses
    // is found once per template, and only those are worked out.
    if (!m_standardKnown) {
        // After a failed parse VariableExists answers false for every name, so the mask stays 0
        // and nothing is worked out.
        m_standardPresent = 0;
        for (int i = 0; i < StandardCount; ++i) {
            if (engine().VariableExists(QLatin1String(kStandardNames[i])))
                m_standardPresent |= 1u << i;
        }
        m_standardKnown = true;
    }
    // value is a callable, run only when the variable's bit is set. Guarantee, for example, is
    // number 7, so its bit is 1 << 7 = 128.
    const auto set = [this](Standard which, auto &&value) {
        if (m_standardPresent & (1u << which))
            setOptional(QLatin1String(kStandardNames[which]), value());
    };
    // In the package name escaping runs before convertTrademarkSigns, so whatever that call
    // inserts is not escaped a second time.
    const clsPaper &paper = gclsPaper();
    // The package's names and codes are text wherever a page shows them
    // (content, a title, an attribute value).
    set(ThemePath, [&] { return forwardSlashes(themePath); });
    set(QuizmillPath, [] { return forwardSlashes(appPath()); });
    set(DrillPackPath, [&] { return forwardSlashes(paper.Drillpack_Path); });
    set(ServerPath, [] { return siteURL(); });
    set(DrillPackCode, [&] { return escapeUserText(paper.Drillpack_Code); });
    set(DrillPackName, [&] { return convertTrademarkSigns(escapeUserText(paper.PaperName)); });
    set(Vendor, [&] { return escapeUserText(paper.vendor); });
    const auto guarantee = [&] { return paper.haveGuarantee ? QStringLiteral("True") : QStringLiteral("False"); };
    if (forBlock)
        set(Guarantee, guarantee);
    set(TestCode, [&] { return escapeUserText(paper.testCode); });
    set(TotalQuestions, [&] { return QString::number(paper.totalQuestion); });
    if (!forBlock)
        set(Guarantee, guarantee);
    set(Brand, [&] { return escapeUserText(paper.brand); });
    set(BrandUrl, [&] { return escapeUserText(paper.brand_url); });
    set(BrandTitle, [&] { return escapeUserText(paper.brand_title); });
    // With study notes the variable is left alone, and it is empty after a fresh load.
    if (!paper.haveStudynote)
        set(NoNotes, [] { return QStringLiteral("1"); });
    set(TotalNotes, [&] { return QString::number(paper.totalStudyNotes); });
    // A block pass ends here; the variables below keep the values they already hold.
    if (forBlock)
        return;
    set(TotalQuiz, [&] { return QString::number(paper.TotalQuiz); });
    // 16-bit sum, as the package counts are
    const int tests = int(paper.totalTest) + (paper.haveFinalTest ? 1 : 0);
    // A totalTest of 32767 plus a final test makes 32768, which is out of range, so the variable
    // keeps its value.
    if (tests >= -32768 && tests <= 32767)
        set(TotalTests, [&] { return QString::number(tests); });
    set(TotalStudyNotes, [&] { return QString::number(paper.totalStudyNotes); });
    // A code of 13 characters gets the style, one of 12 does not.
    if (paper.Drillpack_Code.size() > 12)
        set(PcodeStyle, [] { return QStringLiteral("font:14px 'Sans-Serif';"); });
}

void clsTemplate::AddBlock(const QString &blockname, bool flag)
{
    Q_UNUSED(flag);
    MiniTemplator &e = engine();
    if (!e.BlockExists(blockname))
        return;
    // Has to come before the engine's AddBlock, which copies the current values into the new
    // instance; later changes do not reach it.
    setStandardVariables(true);
    e.AddBlock(blockname);
}

void clsTemplate::SetVariable(const QString &VariableName, const QString &VariableValue, bool IsOptional)
{
    Q_UNUSED(IsOptional);
    // The result is dropped, so a missing name leaves at most an error recorded in the engine.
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
    // FontSize 2 gives 14. FontSize 10919 gives 32765 and is set, while 10920 gives 32768 and is
    // not.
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
    // The next AddBlock probes the new text for its standard variables instead of using the old
    // bits.
    m_standardKnown = false;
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
    // The engine joins this folder and the name without adding a slash, so path has to end in one.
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
