#pragma once
// The page template wrapper through which every page is built. It finds a
// page template (template store, then the theme folder, then the Default
// theme), fills the standard page variables (paths, package code, name,
// counts, brand), and never lets an error of the template engine reach the
// page builder: a template that does not parse gives an empty page.

#include <QString>

#include <memory>

class MiniTemplator;

class clsTemplate
{
public:
    clsTemplate();
    ~clsTemplate();

    clsTemplate(const clsTemplate &) = delete;
    clsTemplate &operator=(const clsTemplate &) = delete;

    // The theme folder, ending in "/": the page template lookup, the base of
    // included subtemplates, and the page variable themePath.
    QString themePath;
    // Handed to the engine as IsOptional on every SetVariable of the wrapper.
    bool doNotRaiseError = false;

    // Loads a page template and sets the standard variables. With an empty
    // path, themePath becomes the current theme folder; otherwise the caller's
    // themePath is kept (path itself is not used).
    void ReadTemplateFromFile(const QString &FileName, const QString &path = QString());
    // When the template has the block: sets the standard variables again, then
    // adds an instance. The flag is not used.
    void AddBlock(const QString &blockname, bool flag = false);
    // A name the template lacks changes nothing; IsOptional is not used.
    void SetVariable(const QString &VariableName, const QString &VariableValue, bool IsOptional = false);
    void SetVariableEsc(const QString &VariableName, const QString &VariableValue, bool IsOptional = false);
    // fontsize = FontSize * 3 + 8 and zoom from the preferences.
    void setFont();
    // The page; empty when there is no valid template.
    QString GenerateOutputToString();
    // The template read last parsed.
    bool isValid();

    void ResetData();
    QString TemplateString();
    // Makes text the template as it is: no standard variables are set.
    void setTemplateString(const QString &text);
    // Off: every include command of a template read afterwards finds nothing
    // and disappears. For text from a package, which must not pull a file
    // into a page.
    void setIncludesEnabled(bool enabled);
    QString SubtemplateBasePath();
    void setSubtemplateBasePath(const QString &path);
    bool VariableExists(const QString &VariableName);
    bool BlockExists(const QString &blockname);
    void GenerateOutputToFile(const QString &FileName);
    QString EscapeHtml(const QString &s);

    // The file of a template name in a theme folder, matched without regard
    // to letter case; empty when there is none. Names that are absolute or
    // climb out of the folder with ".." are never looked up.
    static QString findThemeFile(const QString &folder, const QString &name);

private:
    MiniTemplator &engine();
    void setStandardVariables(bool forBlock);
    void setOptional(const QString &name, const QString &value);

    std::unique_ptr<MiniTemplator> m_engine;
    bool m_includes = true;
    // Which standard variables the template uses (one bit each), once known.
    quint32 m_standardPresent = 0;
    bool m_standardKnown = false;
};
