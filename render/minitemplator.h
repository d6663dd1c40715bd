#pragma once
// The template engine. A template is HTML with variable references ${name},
// block commands <!-- $BeginBlock name --> ... <!-- $EndBlock name --> and
// include commands <!-- $Include name -->. The engine parses it into tables,
// takes variable values and block instances, and writes the page.
//
// No operation throws: a failing one returns false (or an empty value) and
// leaves its error in lastError(); every operation clears lastError() first.

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>

#include <array>
#include <functional>

struct MiniTemplatorError {
    qint32 number = 0;
    QString text;

    bool isError() const { return number != 0; }
};

class MiniTemplator
{
public:
    // Base of application-defined errors (0x80040000): every message of the engine.
    static constexpr qint32 ErrorBase = -2147221504;
    // The platform's own failures.
    static constexpr qint32 ErrInvalidArgument = 5;
    static constexpr qint32 ErrOverflow = 6;
    static constexpr qint32 ErrSubscriptOutOfRange = 9;
    static constexpr qint32 ErrDeviceIO = 57;

    // Gives the text of the subtemplate called `name` (as written in the
    // include command); found = false makes the include disappear.
    using SubtemplateLookup = std::function<QString(const QString &name, bool &found)>;

    MiniTemplator();

    // Folder prefix for included subtemplate files, put in front of the name
    // unchanged, so it normally ends with "/".
    QString SubtemplateBasePath;

    // The template text; after a parse it holds the includes already inserted.
    QString TemplateString() const { return m_template; }
    // Replaces the whole template: parse, then ResetData. A parse error leaves
    // the engine without a valid template.
    bool setTemplateString(const QString &text);
    // Reads a UTF-8 file and assigns it; a read error keeps the template held before.
    bool ReadTemplateFromFile(const QString &FileName);

    // Empties every value and removes every block instance; works without a template.
    void ResetData();
    bool SetVariable(const QString &VariableName, const QString &VariableValue, bool IsOptional = false);
    bool SetVariableEsc(const QString &VariableName, const QString &VariableValue, bool IsOptional = false);
    bool VariableExists(const QString &VariableName);
    // Adds an instance to every block of that name, the one begun last first.
    bool AddBlock(const QString &blockname);
    bool BlockExists(const QString &blockname);

    // Never fails: without a valid template it returns the empty text, and a
    // generation that stops part-way returns what was written (lastError() tells).
    QString GenerateOutputToString();
    bool GenerateOutputToFile(const QString &FileName);

    static QString EscapeHtml(const QString &s);

    bool isValid() const { return m_parseSucceeded; }
    const MiniTemplatorError &lastError() const { return m_error; }

    // The lookup of included subtemplates; an empty function restores the
    // default, lookupSubtemplateFile(). The page wrapper sets one that asks the
    // template store first and falls back to lookupSubtemplateFile().
    void setSubtemplateLookup(SubtemplateLookup lookup);
    // The theme-folder part of the lookup: SubtemplateBasePath + name, then the
    // program's Default theme folder. File names match in any letter case.
    // Absolute names and names that climb out with ".." are never read.
    QString lookupSubtemplateFile(const QString &name, bool &found) const;

    // Reads a whole UTF-8 text file (file name matched in any letter case).
    static bool readTextFile(const QString &path, QString &text, MiniTemplatorError &error);

private:
    struct Variable {
        QString name;
        QString value;
    };
    struct Reference {
        int variable = 0;
        int begin = 0; // index of the "$" of "${"
        int end = 0;   // index just after "}"
        int block = 0;
        int slot = 0;
    };
    struct Block {
        QString name;
        int previous = -1;      // block begun before with the same name
        int begin = 0;          // index of the "<!--" of its $BeginBlock
        int contentsBegin = 0;  // just after that command's "-->"
        int contentsEnd = 0;    // index of the "<!--" of its $EndBlock
        int end = 0;            // just after that command's "-->"
        int level = 0;
        int parent = -1;
        bool open = true;
        QVector<int> slotVariables; // variable number of each direct reference
        int firstReference = -1;
        int instanceCount = 0;
        int firstInstance = -1;
        int lastInstance = -1;
        int cursor = -1;
    };
    struct Instance {
        int block = 0;
        int ordinal = 0;
        int parentOrdinal = -1;
        int next = -1;
        int valuesBegin = 0;    // first value in m_instanceValues, one per slot
    };

    bool fail(qint32 number, const QString &text);
    bool parse();
    bool scanComments();
    bool beginBlockCommand(QStringView params, int open, int after);
    bool endBlockCommand(QStringView params, int open, int after);
    bool includeCommand(QStringView params, int open, int after);
    bool registerBlock(const QString &name);
    bool scanVariables();
    bool associateReferences();
    int findVariable(const QString &name) const;

    void addInstance(int block);
    bool generate(QString &out);
    bool writeBlockInstances(int block, int parentOrdinal, QString &out);
    bool writeInstance(int instance, QString &out);

    QString m_template;
    bool m_parseSucceeded = false;
    MiniTemplatorError m_error;
    SubtemplateLookup m_lookup;

    QVector<Variable> m_variables;
    QVector<Reference> m_references;
    QVector<Block> m_blocks;
    QHash<QString, int> m_variableMap; // case-folded name -> variable
    QHash<QString, int> m_variableSpellings; // each spelling in the template -> variable
    QHash<QString, int> m_blockMap;    // case-folded name -> block begun last
    std::array<int, 51> m_openBlockStack{};
    int m_nestingLevel = 0;
    int m_includeCount = 0;

    QVector<Instance> m_instances;
    QVector<QString> m_instanceValues;
};
