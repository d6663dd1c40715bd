#pragma once
// The world of the module tests: the program folder of the build (its
// template store and Default theme), a data folder, registry and package
// folder of the test's own, and the workgroup the store is opened through.
// A test may put templates of its own in front of the shipped ones: they go
// into a store in the data folder, which the program reads first.

#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "modules/layerreset.h"
#include "render/clssmtemplates.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

class ModuleWorld
{
public:
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    QString packageFolder() const { return dir.filePath(QStringLiteral("package")) + QLatin1Char('/'); }

    bool setUp()
    {
        if (!dir.isValid())
            return false;
        resetModulesLayer();
        fixture::useRegistryIn(dir.path());
        if (!fixture::useWorkgroup(path(QStringLiteral("drillpack.ovs"))))
            return false;
        appPath() = QStringLiteral(QM_PROGRAM_DIR);
        dataFolder() = path(QStringLiteral("data"));
        QDir().mkpath(dataFolder());
        QDir().mkpath(packageFolder());
        gclsOptions().Theme_path = QStringLiteral(QM_PROGRAM_DIR "/themes/Default/");
        gclsPaper().Drillpack_Path = packageFolder();
        useShippedTemplates();
        return true;
    }

    // The shipped template store alone.
    void useShippedTemplates()
    {
        resetGclsSMtemplates();
        QFile::remove(path(QStringLiteral("data/quizmill.js")));
    }

    // The shipped templates with these (name, text) in front of them.
    bool useTemplates(const QList<QPair<QString, QString>> &templates)
    {
        resetGclsSMtemplates();
        QStringList rows;
        QDir shipped(QStringLiteral(QM_TEST_DATA_DIR "/templatestore"));
        for (const QString &f : shipped.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            rows << fixture::readText(shipped.filePath(f));
        for (const auto &[name, text] : templates) {
            QString quoted = text;
            quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
            rows << QStringLiteral("INSERT OR REPLACE INTO templates (filename, data) VALUES ('%1', '%2')").arg(name, quoted);
        }
        const QString store = path(QStringLiteral("data/quizmill.js"));
        QFile::remove(store);
        QString error;
        if (!fixture::buildFromSchema(store, QStringLiteral("templatestore.sql"), rows, &error)) {
            qWarning() << "template store:" << error;
            return false;
        }
        return true;
    }

    void tearDown() { resetModulesLayer(); }
};

// Templates that write what they were given: each page-level variable on a
// line of its own, "page¦name=value", and every block instance on a line of
// its own, "block¦name=value¦...". lines() and page() read the output back.
namespace probe {

inline const QString kSep = QStringLiteral("\u00a6");

// One line of a template that writes name and the variables; it starts on a
// line of its own wherever it is put.
inline QString line(const QString &name, const QStringList &variables)
{
    QString text = QStringLiteral("\n") + name;
    for (const QString &v : variables)
        text += kSep + v + QStringLiteral("=${") + v + QLatin1Char('}');
    return text + QLatin1Char('\n');
}

// The page-level variables, then one block per (name, variables).
inline QString templateText(const QStringList &pageVariables, const QList<QPair<QString, QStringList>> &blocks)
{
    QString text;
    for (const QString &v : pageVariables)
        text += line(QStringLiteral("page"), {v});
    for (const auto &[name, variables] : blocks)
        text += QStringLiteral("<!-- $BeginBlock %1 -->").arg(name) + line(name, variables)
                + QStringLiteral("<!-- $EndBlock %1 -->").arg(name);
    return text;
}

using Line = QMap<QString, QString>;

// The lines of one name in the order written.
inline QList<Line> lines(const QString &output, const QString &name)
{
    QList<Line> found;
    for (const QString &l : output.split(QLatin1Char('\n'))) {
        const QStringList parts = l.split(kSep);
        if (parts.first() != name)
            continue;
        Line values;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const qsizetype eq = parts.at(i).indexOf(QLatin1Char('='));
            values.insert(parts.at(i).left(eq), parts.at(i).mid(eq + 1));
        }
        found << values;
    }
    return found;
}

// The page-level values (a value that runs over several lines keeps its first).
inline Line page(const QString &output)
{
    Line all;
    for (const Line &l : lines(output, QStringLiteral("page")))
        all.insert(l);
    return all;
}

// The shipped templates with one probe template, of these page variables and
// blocks, in front of each of names.
inline bool use(ModuleWorld &world, const QStringList &names, const QStringList &pageVariables,
                const QList<QPair<QString, QStringList>> &blocks)
{
    const QString text = templateText(pageVariables, blocks);
    QList<QPair<QString, QString>> templates;
    for (const QString &name : names)
        templates.append({name, text});
    return world.useTemplates(templates);
}

} // namespace probe
