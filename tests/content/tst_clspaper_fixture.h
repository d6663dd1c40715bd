#pragma once
// A small world for the open-package tests: temporary registry store,
// program and data folders, a workgroup file, package and user databases
// built from the shipped schemas plus the test's own rows, a recording
// message box and fake window hooks.

#include "content/clspaper.h"
#include "content/contenthooks.h"
#include "content/contentwiring.h"
#include "content/layerreset.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"

#include <QDir>
#include <QTest>

class PaperWorld : public fixture::DatabaseWorld {
public:
    int resetMenusCalls = 0;
    int refreshCatalogCalls = 0;
    QStringList webMenuCaptions;
    bool editor = false;

    // Everything the package model touches goes to fresh temporary places.
    bool setUp()
    {
        if (!dir.isValid())
            return false;
        fixture::useRegistryIn(dir.path(), true);
        resetContentLayer();
        wireContentSeams();
        QDir().mkpath(path("app/themes/Default"));
        QDir().mkpath(path("data"));
        appPath() = path("app");
        dataFolder() = path("data");

        if (!useWorkgroup())
            return false;
        startRecording();
        contenthooks::resetMenus() = [this] { ++resetMenusCalls; };
        contenthooks::refreshCatalog() = [this] { ++refreshCatalogCalls; };
        contenthooks::setWebMenuCaption() = [this](const QString &c) { webMenuCaptions << c; };
        contenthooks::isEditor() = [this] { return editor; };
        return true;
    }

    void tearDown()
    {
        fixture::closeDatabases();
        resetContentLayer();
        stopRecording();
        platform::registry::resetLocations();
    }

    void clearRecords()
    {
        messages.clear();
        resetMenusCalls = 0;
        refreshCatalogCalls = 0;
        webMenuCaptions.clear();
    }

    // A package file built from the shipped schema and the given rows.
    QString buildPackage(const QString &fileName, const QStringList &rows)
    {
        const QString file = path(fileName);
        QString error;
        if (!fixture::buildFromSchema(file, QStringLiteral("package.sql"), rows, &error))
            qWarning() << "package fixture:" << error;
        return file;
    }

    void writeDataFile(const QString &name, const QByteArray &content)
    {
        fixture::writeBytes(path("data/") + name, content);
    }

    void writeTheme(const QString &name, bool withStyle)
    {
        QDir().mkpath(path("app/themes/") + name);
        if (withStyle)
            fixture::writeBytes(path("app/themes/") + name + "/style.css", "body{}\n");
    }
};

// Ids of a readiness list ("12,14,0"), sorted, without the closing 0.
inline QList<int> idsOf(const QString &list)
{
    QList<int> ids;
    const QStringList parts = list.split(QLatin1Char(','));
    for (int i = 0; i + 1 < parts.size(); ++i)
        ids << parts[i].toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}
