#pragma once
// A small world for the content tests: a workgroup file, a package and a user
// database built from the shipped schemas plus the test's rows, a recording
// message box, and a fake page-template factory that writes what it was given.

#include "content/clspaper.h"
#include "content/contentwiring.h"
#include "content/layerreset.h"
#include "content/notemarkup.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "tests/common/dbfixture.h"

#include <QMap>
#include <QStringList>
#include <QTest>

#include <memory>

// A template that records its values and blocks. Its output is one line:
// "[file blocks|name=value;name=value...]" with the values of the last
// AddBlock (or the current ones when no block was added).
class FakeTemplate : public ContentTemplate
{
public:
    struct Log {
        QString fileName;
        QMap<QString, QString> variables;
        QStringList blocks;
    };

    explicit FakeTemplate(const QString &fileName, QList<std::shared_ptr<Log>> *all)
        : m_log(std::make_shared<Log>())
    {
        m_log->fileName = fileName;
        if (all)
            all->append(m_log);
    }

    void SetVariable(const QString &name, const QString &value) override { m_log->variables[name] = value; }
    void AddBlock(const QString &name) override
    {
        m_log->blocks.append(name);
        m_atBlock = m_log->variables;
    }
    QString GenerateOutputToString() override
    {
        const QMap<QString, QString> &values = m_log->blocks.isEmpty() ? m_log->variables : m_atBlock;
        QStringList pairs;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            pairs << it.key() + u'=' + it.value();
        return u'[' + m_log->fileName + u' ' + m_log->blocks.join(u',') + u'|' + pairs.join(u';') + u']';
    }

private:
    std::shared_ptr<Log> m_log;
    QMap<QString, QString> m_atBlock;
};

class ContentWorld : public fixture::DatabaseWorld
{
public:
    QList<std::shared_ptr<FakeTemplate::Log>> templates;

    bool setUp()
    {
        if (!dir.isValid())
            return false;
        resetContentLayer();
        wireContentSeams();
        appPath() = path("app");
        dataFolder() = path("data");
        if (!useWorkgroup())
            return false;
        startRecording();
        useFakeTemplates();
        return true;
    }

    void tearDown()
    {
        fixture::closeDatabases();
        resetContentLayer();
        stopRecording();
    }

    void useFakeTemplates()
    {
        templates.clear();
        contenttemplates::factory() = [this](const QString &fileName) {
            return std::make_unique<FakeTemplate>(fileName, &templates);
        };
        contenttemplates::moduleScript() = [] { return QStringLiteral("<Script>common</script>\r\n"); };
    }

    // The package, built from the shipped schema and rows, opened as the content database.
    bool openPackage(const QStringList &rows, const QString &fileName = QStringLiteral("T1.ovp"))
    {
        return fixture::openFromSchema(gclsContentDB(), path(fileName), QStringLiteral("package.sql"), rows, false);
    }

    // Rows of a query on the user database, each row's columns as text joined by "|".
    static QStringList userRows(const QString &sql) { return rowsOf(gclsUserDB(), sql); }

    static QStringList rowsOf(clsDB &db, const QString &sql)
    {
        QStringList rows;
        if (!db.dbsVastrum)
            return rows;
        dao::RecordsetPtr rst = db.dbsVastrum->OpenRecordset(sql);
        if (!rst)
            return rows;
        for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext()) {
            QStringList cols;
            for (int i = 0; i < rst->fieldCount(); ++i) {
                const QVariant v = rst->Fields(i);
                cols << (v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("<null>"));
            }
            rows << cols.join(u'|');
        }
        return rows;
    }
};
