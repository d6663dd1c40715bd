#pragma once
// A small world for the open-package tests: temporary registry store,
// program and data folders, a workgroup file, package and user databases
// built from the shipped schemas plus the test's own rows, a recording
// message box and fake window hooks.

#include "content/clspaper.h"
#include "content/contenthooks.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/credentials.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "platform/dao/builder.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

struct RecordedMessage {
    QString text;
    int style = 0;
    QString title;
};

class PaperWorld {
public:
    QTemporaryDir dir;
    QList<RecordedMessage> messages;
    int answer = platform::IDOK;
    int resetMenusCalls = 0;
    int refreshCatalogCalls = 0;
    QStringList webMenuCaptions;
    bool editor = false;

    QString path(const QString &name) const { return dir.filePath(name); }

    static QString readSchema(const QString &name)
    {
        QFile f(QStringLiteral(QM_TEST_DATA_DIR "/schema/") + name);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

    // Everything the package model touches goes to fresh temporary places.
    bool setUp()
    {
        if (!dir.isValid())
            return false;
        QFile::remove(path("user.ini"));
        platform::registry::setLocations(path("user.ini"), path("system.ini"));
        resetSharedState();
        QDir().mkpath(path("app/themes/Default"));
        QDir().mkpath(path("data"));
        appPath() = path("app");
        dataFolder() = path("data");

        const QString workgroup = path("drillpack.ovs");
        if (!QFile::exists(workgroup)
            && !dao::buildWorkgroup(workgroup, credentials::databasePassword(),
                                    {{credentials::workspaceUser(), credentials::workspacePassword()}}, 1000))
            return false;
        setSystemDatabase(workgroup);

        platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            messages.append({text, style, title});
            return answer;
        });
        hooks::reset();
        contenthooks::reset();
        contenthooks::resetMenus() = [this] { ++resetMenusCalls; };
        contenthooks::refreshCatalog() = [this] { ++refreshCatalogCalls; };
        contenthooks::setWebMenuCaption() = [this](const QString &c) { webMenuCaptions << c; };
        contenthooks::isEditor() = [this] { return editor; };

        resetGclsContentDB();
        resetGclsUserDB();
        resetGclsWhatsNewXML();
        resetGclsOptions();
        resetGclsRegistry();
        resetGclsPaper();
        return true;
    }

    void tearDown()
    {
        if (gclsContentDB().wks)
            gclsContentDB().wks->Close();
        if (gclsUserDB().wks)
            gclsUserDB().wks->Close();
        resetGclsContentDB();
        resetGclsUserDB();
        resetGclsPaper();
        contenthooks::reset();
        hooks::reset();
        platform::setMessageBoxHandler({});
        platform::registry::resetLocations();
        resetSharedState();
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
        if (!dao::buildDatabase(file, credentials::databasePassword(),
                                QStringList{readSchema("package.sql")} + rows, &error))
            qWarning() << "package fixture:" << error;
        return file;
    }

    // The user database, built and connected as the start-up does.
    bool openUserDatabase(const QStringList &rows)
    {
        const QString file = path("userData.ovp");
        QString error;
        if (!dao::buildDatabase(file, credentials::databasePassword(),
                                QStringList{readSchema("userdata.sql")} + rows, &error)) {
            qWarning() << "user fixture:" << error;
            return false;
        }
        gclsUserDB().dbPath = file;
        return gclsUserDB().connectdrillpack(true);
    }

    void writeDataFile(const QString &name, const QByteArray &content)
    {
        QFile f(path("data/") + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
    }

    void writeTheme(const QString &name, bool withStyle)
    {
        QDir().mkpath(path("app/themes/") + name);
        if (withStyle) {
            QFile f(path("app/themes/") + name + "/style.css");
            if (f.open(QIODevice::WriteOnly))
                f.write("body{}\n");
        }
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
