#include "core/clsdb.h"

#include "core/credentials.h"
#include "core/hooks.h"
#include "platform/messagebox.h"

#include <QFileInfo>

#include <memory>

namespace {
std::unique_ptr<clsDB> g_contentDB;
std::unique_ptr<clsDB> g_userDB;
} // namespace

bool clsDB::connectdrillpack(bool donotshowerror)
{
    QString description;
    {
        // Deciphered only for this connect; never kept, logged or shown.
        const QString user = credentials::workspaceUser();
        const QString workspacePassword = credentials::workspacePassword();
        const QString databasePassword = credentials::databasePassword();

        // A workspace replaces the previous one on every call, also without a path;
        // a workspace that cannot be made leaves the previous one in place.
        dao::WorkspacePtr w = dao::DBEngine::instance().CreateWorkspace(QString(), user, workspacePassword);
        if (w) {
            wks = w;
            if (!dbPath.isEmpty()) {
                dao::DatabasePtr db = wks->OpenDatabase(dbPath, false, false, QStringLiteral(";pwd=") + databasePassword);
                if (db) {
                    dbsVastrum = db;
                    return true;
                }
                description = wks->lastError();
                // Every file of the program is keyed with the same password: a
                // file that another password or format fits is none of ours, and
                // the engine's words about a password would mislead.
                const auto failure = wks->lastOpenFailure();
                if (failure == dao::Workspace::OpenFailure::NotADatabase
                    || failure == dao::Workspace::OpenFailure::WrongPassword)
                    description = QFileInfo(dbPath).size() == 0
                        ? QStringLiteral("The file is empty: it is not a %1.").arg(kind)
                        : QStringLiteral("The file is not a %1.").arg(kind);
            }
        } else {
            description = dao::DBEngine::instance().lastError();
        }
    }
    if (dbPath.isEmpty())
        description.clear();
    // The message must not hide behind the splash window.
    if (hooks::isSplashLoaded() && hooks::unloadSplash())
        hooks::unloadSplash()();
    platform::messageBox(QStringLiteral("Unable to connect to the ") + kind + QLatin1Char(' ') + dbPath
                             + QStringLiteral("\r\n") + description,
                         0, QString());
    if (donotshowerror)
        dbPath.clear();
    return false;
}

int clsDB::getData(const QString &sql, dao::RecordsetPtr &rst, const QVariantList &params)
{
    if (dbsVastrum) {
        if (dao::RecordsetPtr fresh = dbsVastrum->OpenRecordset(sql, dao::dbOpenDynaset, params))
            rst = fresh;
    }
    return getRecordCount(rst);
}

void clsDB::CloseDatabase()
{
    if (wks)
        wks->Close();
}

int getRecordCount(const dao::RecordsetPtr &rst)
{
    if (!rst || !rst->isOpen())
        return 0;
    long long n = rst->RecordCount();
    if (n > 0) {
        rst->MoveLast();
        rst->MoveFirst();
        n = rst->RecordCount();
    }
    return int(n);
}

void setSystemDatabase(const QString &workgroupPath)
{
    dao::DBEngine::instance().setSystemDB(workgroupPath, credentials::databasePassword(),
                                          credentials::databaseRawKey());
}

clsDB &gclsContentDB()
{
    if (!g_contentDB)
        g_contentDB = std::make_unique<clsDB>();
    return *g_contentDB;
}

void resetGclsContentDB() { g_contentDB.reset(); }

clsDB &gclsUserDB()
{
    if (!g_userDB) {
        g_userDB = std::make_unique<clsDB>();
        g_userDB->kind = QStringLiteral("user database");
    }
    return *g_userDB;
}

void resetGclsUserDB() { g_userDB.reset(); }
