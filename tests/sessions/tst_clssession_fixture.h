#pragma once
// A small world for the session tests: a workgroup file, a package and a
// user database built from the shipped schemas plus the test's own rows,
// both connected as the program connects them, and a recording message box.

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/contentwiring.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "core/random.h"
#include "sessions/clssession.h"
#include "sessions/layerreset.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"

#include <QTest>

class SessionWorld : public fixture::DatabaseWorld {
public:
    QStringList builtFrom;

    // Fresh package and user databases with the given rows, both connected.
    bool setUp(const QStringList &packageRows, const QStringList &userRows)
    {
        if (!dir.isValid())
            return false;
        fixture::useRegistryIn(dir.path());
        // Every layer starts fresh but the open databases stay for the next
        // test: opening one costs a key derivation.
        const clsDB content = gclsContentDB();
        const clsDB userData = gclsUserDB();
        resetSessionsLayer();
        gclsContentDB() = content;
        gclsUserDB() = userData;
        wireContentSeams();
        if (!useWorkgroup())
            return false;
        messages.clear();
        startRecording();

        // Built and opened once per run; each test starts on empty session tables.
        const QStringList wanted = QStringList{packageRows.join(u'\n'), userRows.join(u'\n')};
        const bool open = gclsUserDB().wks && gclsUserDB().wks->isOpen() && gclsContentDB().wks
            && gclsContentDB().wks->isOpen();
        if (open && wanted == builtFrom) {
            // A fixture may arm failing writes through test_guard; clear with them disarmed.
            const bool guarded = count("SELECT count(*) FROM sqlite_master WHERE name = 'test_guard'") > 0;
            if (guarded && !exec("DELETE FROM test_guard"))
                return false;
            for (const char *table : {"Session_Answer", "Session_ques", "Session", "userfeedback"}) {
                if (!exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))))
                    return false;
            }
            if (guarded && !exec("INSERT INTO test_guard VALUES (1)"))
                return false;
        } else {
            closeAll();
            if (!fixture::openFromSchema(gclsContentDB(), path("TP100.ovp"), QStringLiteral("package.sql"),
                                         packageRows)
                || !openUserDatabase(userRows))
                return false;
            builtFrom = wanted;
        }
        clsPaper &paper = gclsPaper();
        paper.paperID = 7;
        paper.totalTime = 90;
        paper.passScore = 700;
        return true;
    }

    void closeAll()
    {
        resetGclsSession();
        fixture::closeDatabases();
    }

    void tearDown()
    {
        stopRecording();
    }

    // End of the run.
    void finish()
    {
        closeAll();
        resetSessionsLayer();
        platform::registry::resetLocations();
    }

    // ---- reading and writing the user database behind the session's back ----

    static dao::DatabasePtr user() { return gclsUserDB().dbsVastrum; }

    static QVariant value(const QString &sql, const QVariantList &params = {})
    {
        const dao::RecordsetPtr rst = user()->OpenRecordset(sql, dao::dbOpenSnapshot, params);
        return rst && rst->RecordCount() > 0 ? rst->Fields(0) : QVariant();
    }

    static int count(const QString &sql, const QVariantList &params = {})
    {
        return value(sql, params).toInt();
    }

    static QList<qint32> column(const QString &sql, const QVariantList &params = {})
    {
        QList<qint32> out;
        const dao::RecordsetPtr rst = user()->OpenRecordset(sql, dao::dbOpenSnapshot, params);
        for (; rst && !rst->EOF(); rst->MoveNext())
            out << rst->Fields(0).toInt();
        return out;
    }

    static bool exec(const QString &sql, const QVariantList &params = {})
    {
        return user()->Execute(sql, params) >= 0;
    }

    // Rows of the session tables that belong to no session or question.
    static int orphans()
    {
        return count("SELECT count(*) FROM Session_Answer WHERE Sess_Ques_id NOT IN (SELECT id FROM Session_ques)")
            + count("SELECT count(*) FROM Session_ques WHERE session_id NOT IN (SELECT id FROM Session)");
    }
};

// An id list with its closing 0.
inline QList<qint32> idList(QList<qint32> ids)
{
    ids << 0;
    return ids;
}

// The ids of a list, sorted, without the closing 0.
inline QList<qint32> sortedIds(const QList<qint32> &list)
{
    QList<qint32> ids = list.isEmpty() ? QList<qint32>() : list.first(list.size() - 1);
    std::sort(ids.begin(), ids.end());
    return ids;
}
