#include "catalog/clsdrillpackcatalog.h"

#include "core/clsxml.h"

#include <QSet>

void clsDrillpackCatalog::Index::file(const QString &key, const Record &record)
{
    if (!records.contains(key))
        keys.append(key);
    records[key].append(record);
}

void clsDrillpackCatalog::Index::replace(const QString &key, const QList<Record> &list)
{
    keys.removeAll(key);
    records.remove(key);
    keys.append(key);
    records.insert(key, list);
}

void clsDrillpackCatalog::Index::clear()
{
    keys.clear();
    records.clear();
}

QString clsDrillpackCatalog::addDataDrillpack(const QList<QStringList> &installedList, const Table &folderList)
{
    return addDataDrillpack(installedList, folderList, gclsWhatsNewXML());
}

QString clsDrillpackCatalog::addDataDrillpack(const QList<QStringList> &installedList, const Table &folderList,
                                              clsXML &xml)
{
    CA.clear();
    m_records.clear();

    // Codes are compared whole (a code is a file and folder name on a
    // system that ignores letter case): AB1 is not installed because XAB1 is.
    QSet<QString> installed;
    for (const QStringList &row : installedList) {
        const QString code = row.value(0).trimmed();
        if (!code.isEmpty())
            installed.insert(code.toLower());
    }
    for (const QVariantList &row : folderList) {
        const QString code = row.value(1).toString().trimmed();
        if (!code.isEmpty())
            installed.insert(code.toLower());
    }

    const int count = qMax(0, xml.getWhatsNewDrillpack(QString(), QString(), -1).toInt());
    QSet<QString> catalogueCodes;
    for (int p = 0; p < count; ++p) {
        Record r;
        const QString code = xml.getWhatsNewDrillpack(QStringLiteral("Code"), QString(), p);
        r.insert(QStringLiteral("DrillpackCode"), code);
        const QString vendor = xml.getWhatsNewDrillpack(QStringLiteral("Vendor"), code);
        const QString fullName = xml.getWhatsNewDrillpack(QStringLiteral("FullName"), code);
        const QString shortName = xml.getWhatsNewDrillpack(QStringLiteral("ShortName"), code);
        QString testCode = xml.getWhatsNewDrillpack(QStringLiteral("TestCode"), code);
        if (testCode.isEmpty())
            testCode = code.mid(1);
        const QString inCollection = xml.getWhatsNewDrillpack(QStringLiteral("InCollection"), code);
        const QString certifications = xml.getWhatsNewDrillpack(QStringLiteral("ForCertification"), code);
        r.insert(QStringLiteral("vendor"), vendor);
        r.insert(QStringLiteral("FullName"), fullName);
        r.insert(QStringLiteral("ShortName"), shortName);
        r.insert(QStringLiteral("testCode"), testCode);
        r.insert(QStringLiteral("InCollection"), inCollection);
        r.insert(QStringLiteral("ForCertification"), certifications);
        const bool isInstalled = !code.isEmpty() && installed.contains(code.toLower());
        r.insert(QStringLiteral("isInstalled"), isInstalled ? 1 : 0);
        r.insert(QStringLiteral("all"), (u'|' + code + u'|' + vendor + u'|' + fullName + u'|' + shortName + u'|'
                                         + certifications)
                                            .toLower());
        m_records.append(r);

        CA.file(QStringLiteral("0All"), r);
        if (isInstalled)
            CA.file(QStringLiteral("0Installed"), r);
        CA.file(u'1' + vendor, r);
        const QStringList certs = splitTrimmed(QStringLiteral(","), certifications);
        for (const QString &part : certs) {
            const QString cert = trimAll(part);
            if (!cert.isEmpty())
                CA.file(u'2' + vendor + u'|' + cert, r);
        }
        CA.file(u'3' + code, r);
        catalogueCodes.insert(code.toLower());
    }

    for (const QStringList &row : installedList) {
        const QString code = row.value(0).trimmed();
        if (code.isEmpty() || catalogueCodes.contains(code.toLower()))
            continue;
        Record r;
        r.insert(QStringLiteral("DrillpackCode"), code);
        r.insert(QStringLiteral("testCode"), code);
        r.insert(QStringLiteral("FullName"), row.value(1));
        r.insert(QStringLiteral("ShortName"), row.value(1));
        r.insert(QStringLiteral("isInstalled"), 1);
        m_records.append(r);
        CA.file(QStringLiteral("0All"), r);
        CA.file(QStringLiteral("0Installed"), r);
        CA.file(u'3' + code, r);
        catalogueCodes.insert(code.toLower());
    }
    return QString();
}

QList<clsDrillpackCatalog::Record> clsDrillpackCatalog::search(const QString &searchStr) const
{
    const QStringList words = splitTrimmed(QStringLiteral(" "), searchStr);
    QList<Record> found;
    for (const Record &r : m_records) {
        const QString all = r.value(QStringLiteral("all")).toString();
        for (const QString &word : words) {
            // An empty word occurs in every text that is not empty.
            if (!all.isEmpty() && all.contains(word.toLower())) {
                found.append(r);
                break;
            }
        }
    }
    return found;
}

QStringList clsDrillpackCatalog::getList() const
{
    QStringList list;
    for (const QString &key : CA.keys)
        list.append(key + QStringLiteral(" (") + QString::number(CA.records.value(key).size()) + QStringLiteral(")\r\n"));
    return list;
}
