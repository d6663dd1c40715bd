#pragma once
// The package catalogue of the catalogue window: one record per package the
// what's-new data offers and one per installed package the catalogue does
// not know, each marked installed or not, and the index of categories (all,
// installed, per vendor, per certification, per package) that the catalogue
// page turns into its menu and list.
//
// Category keys begin with a digit that gives their type: "0All",
// "0Installed", "1" + vendor, "2" + vendor + "|" + certification, "3" +
// code, "9Search". Within a category, records keep the order they were
// filed in.

#include "core/utility.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class clsXML;

class clsDrillpackCatalog
{
public:
    // Values by name: DrillpackCode, vendor, FullName, ShortName, testCode,
    // InCollection, ForCertification, isInstalled (1 or 0), all (the search
    // text). Extra installed records carry only the code, names, test code
    // and isInstalled.
    using Record = QVariantMap;

    // The category index: keys in the order they were first filed.
    struct Index
    {
        QStringList keys;
        QHash<QString, QList<Record>> records;

        bool contains(const QString &key) const { return records.contains(key); }
        QList<Record> value(const QString &key) const { return records.value(key); }
        void file(const QString &key, const Record &record);
        void replace(const QString &key, const QList<Record> &list);
        void clear();
    };

    Index CA;

    // Rebuilds records and index from the what's-new document. installedList:
    // the settings' installed packages ([code, name] rows); folderList: the
    // installed package folders (column 1 the code). Returns empty text.
    QString addDataDrillpack(const QList<QStringList> &installedList, const Table &folderList);
    QString addDataDrillpack(const QList<QStringList> &installedList, const Table &folderList, clsXML &xml);

    // The records that any blank-separated word of searchStr occurs in
    // (without regard to case), in record order.
    QList<Record> search(const QString &searchStr) const;
    // One text per category: key, " (", its count, ")" and CR LF.
    QStringList getList() const;

    QList<Record> records() const { return m_records; }

private:
    QList<Record> m_records;
};
