#pragma once
// Databases for tests: the workgroup file the program opens its databases
// through, and package, user and template-store files built from the
// shipped schemas plus a test's own rows, all with the program's key.

#include "core/clsdb.h"
#include "core/credentials.h"
#include "core/globals.h"
#include "platform/dao/builder.h"
#include "platform/dao/dao.h"
#include "tests/common/messagerecorder.h"
#include "tests/common/testfiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

namespace fixture {

// A workgroup file at path with the program's account.
inline bool buildWorkgroup(const QString &path, QString *error = nullptr)
{
    return dao::buildWorkgroup(path, credentials::databasePassword(),
                               {{credentials::workspaceUser(), credentials::workspacePassword()}}, 1000, error);
}

// The workgroup file at path (built when it is missing) as the system database.
inline bool useWorkgroup(const QString &path, QString *error = nullptr)
{
    if (!QFile::exists(path) && !buildWorkgroup(path, error))
        return false;
    setSystemDatabase(path);
    return true;
}

// A text as an SQL string literal.
inline QString sqlText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// A database file from a shipped schema script (by name) and the given rows.
inline bool buildFromSchema(const QString &file, const QString &schema, const QStringList &rows,
                            QString *error = nullptr)
{
    const QString script = readSchema(schema);
    if (script.isEmpty()) {
        if (error)
            *error = QStringLiteral("cannot read the schema ") + schema;
        return false;
    }
    return dao::buildDatabase(file, credentials::databasePassword(), QStringList{script} + rows, error);
}

// As buildFromSchema, then connected to db as the program connects it.
inline bool openFromSchema(clsDB &db, const QString &file, const QString &schema, const QStringList &rows,
                           bool donotshowerror = true)
{
    QString error;
    if (!buildFromSchema(file, schema, rows, &error)) {
        qWarning() << schema << "fixture:" << error;
        return false;
    }
    db.dbPath = file;
    return db.connectdrillpack(donotshowerror);
}

// A file that the program must refuse or warn about when it opens it as a
// package, by kind: "random" bytes (8 KiB, which the engine takes for a file
// keyed with another password), an "empty" file, a database of ours with
// "no tables" of a package, or a "package" from the schema and the rows.
inline bool buildOddPackage(const QString &file, const QString &kind, const QStringList &rows = {},
                            QString *error = nullptr)
{
    if (kind == QLatin1String("random") || kind == QLatin1String("empty")) {
        QByteArray bytes;
        if (kind == QLatin1String("random")) {
            bytes.resize(8192);
            for (char &b : bytes)
                b = char(QRandomGenerator::global()->bounded(256));
        }
        QFile f(file);
        if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
            return true;
        if (error)
            *error = f.errorString();
        return false;
    }
    if (kind == QLatin1String("no tables"))
        return dao::buildDatabase(file, credentials::databasePassword(), {QStringLiteral("CREATE TABLE Other (a)")},
                                  error);
    return buildFromSchema(file, QStringLiteral("package.sql"), rows, error);
}

// Closes the package and user databases and forgets both.
inline void closeDatabases()
{
    for (clsDB *db : {&gclsContentDB(), &gclsUserDB()}) {
        if (db->wks)
            db->wks->Close();
    }
    resetGclsContentDB();
    resetGclsUserDB();
}

// A test's temporary folder holding the workgroup file and the program's
// databases, with the message box recorded.
class DatabaseWorld : public MessageRecorder
{
public:
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }

    bool useWorkgroup() { return fixture::useWorkgroup(path(QStringLiteral("drillpack.ovs"))); }

    // The world's folder "data", emptied, as the program's data folder.
    void useEmptyDataFolder()
    {
        const QString data = path(QStringLiteral("data"));
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        dataFolder() = data;
    }

    // The user database from the shipped schema and rows, connected as the start-up does.
    bool openUserDatabase(const QStringList &rows)
    {
        return openFromSchema(gclsUserDB(), path(QStringLiteral("userData.ovp")), QStringLiteral("userdata.sql"), rows,
                              true);
    }
};

} // namespace fixture
