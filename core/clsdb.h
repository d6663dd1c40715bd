#pragma once
// Database access: one workspace and one open database per object. Two global
// objects, the open content package and the user database.

#include "platform/dao/dao.h"

#include <QString>
#include <QVariantList>

class clsDB {
public:
    dao::WorkspacePtr wks;        // the workspace of the last connectdrillpack
    dao::DatabasePtr dbsVastrum;  // the database open in it
    QString dbPath;               // the file to open; set before connectdrillpack
    QString kind = QStringLiteral("Drillpack"); // what the file is, as the failure message names it

    // Opens dbPath with the deciphered credentials. On failure shows
    // "Unable to connect to the <kind> <path>" and the reason (for a file
    // that is no database of ours: that it is not a <kind>), clears dbPath
    // when donotshowerror is set, and returns false.
    bool connectdrillpack(bool donotshowerror);

    // Opens sql as a dynaset into rst and returns its record count. A query
    // that fails leaves rst as it was and returns the count of what it holds.
    // Every value taken from content or the user goes in params ("?").
    int getData(const QString &sql, dao::RecordsetPtr &rst, const QVariantList &params = {});

    void CloseDatabase();
};

// The exact number of records; the recordset is left on its first record.
// 0 for none, a closed or an empty recordset.
int getRecordCount(const dao::RecordsetPtr &rst);

// Hands the workgroup file to the database engine (it is keyed with the
// database password), with the raw key of the program's own files.
void setSystemDatabase(const QString &workgroupPath);

clsDB &gclsContentDB();
void resetGclsContentDB();
// Its kind is "user database".
clsDB &gclsUserDB();
void resetGclsUserDB();
