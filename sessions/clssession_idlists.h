#pragma once
// Queries over a list of ids of any length: the ids bound a chunk at a time,
// each chunk well inside the database engine's limit of bound parameters.

#include "platform/dao/dao.h"

#include <QStringList>
#include <QVariantList>

namespace sessionlists {

constexpr qsizetype kIdsPerQuery = 500;

// Runs sql, whose %1 is the markers of an IN list, with leading and then each
// chunk of ids bound, and hands every row to take. False when a query fails.
template <class Take>
bool eachRowIn(const dao::DatabasePtr &db, const QString &sql, const QVariantList &ids, const QVariantList &leading,
               Take take)
{
    if (!db)
        return false;
    for (qsizetype from = 0; from < ids.size(); from += kIdsPerQuery) {
        const QVariantList chunk = ids.mid(from, kIdsPerQuery);
        const dao::RecordsetPtr rst = db->OpenRecordset(
            sql.arg(QStringList(chunk.size(), QStringLiteral("?")).join(u',')), dao::dbOpenSnapshot, leading + chunk);
        if (!rst)
            return false;
        for (; !rst->EOF(); rst->MoveNext())
            take(*rst);
    }
    return true;
}

} // namespace sessionlists
