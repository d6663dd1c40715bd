/*
 * Turns the what's-new document and the lists of installed packages into flat records and a
 * category index. addDataDrillpack first collects the installed codes, then reads the offered
 * entries, then adds installed packages the catalogue does not name. Each record goes into
 * m_records and, as a copy, into several categories of CA, so a later change to one copy does not
 * reach the others. search() works on m_records and getList() on CA, so both are empty until
 * addDataDrillpack has run.
 */
#include "catalog/clsdrillpackcatalog.h"

#include "core/clsxml.h"

#include <QSet>

namespace {

// What the catalogue takes of one Drillpack entry: attribute names without
// regard to case, the later one winning, CDATA markers stripped.
struct Offer
{
    QString code, vendor, fullName, shortName, testCode, inCollection, certifications;
};

Offer readOffer(const platform::XmlNode &node)
{
    Offer o;
    const std::pair<const char *, QString Offer::*> fields[] = {
        {"Code", &Offer::code},
        {"Vendor", &Offer::vendor},
        {"FullName", &Offer::fullName},
        {"ShortName", &Offer::shortName},
        {"TestCode", &Offer::testCode},
        {"InCollection", &Offer::inCollection},
        {"ForCertification", &Offer::certifications},
    };
    const QList<QPair<QString, QString>> attributes = node.attributes();
    for (const auto &[name, value] : attributes) {
        for (const auto &[field, member] : fields) {
            if (name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                o.*member = value;
        }
    }
    // Stripping comes after the loop, so it is applied once to the value that won.
    for (const auto &[field, member] : fields)
        o.*member = stripCDATA(o.*member);
    return o;
}

} // namespace

// The key is listed only at its first filing, which keeps keys free of repeats and in step with
// records. The records themselves are not compared: filing the same one twice counts it twice.
void clsDrillpackCatalog::Index::file(const QString &key, const Record &record)
{
    if (!records.contains(key))
        keys.append(key);
    records[key].append(record);
}

// An existing category moves to the end of the key order. The key is listed even when list is
// empty, and m_records is not touched.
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
    // Both are emptied together, so a repeated call rebuilds the catalogue instead of adding to
    // it.
    CA.clear();
    m_records.clear();

    // Codes are compared whole (a code is a file and folder name on a
    // system that ignores letter case): AB1 is not installed because XAB1 is.
    QSet<QString> installed;
    for (const QStringList &row : installedList) {
        // value(0) gives empty text for an empty row, which is then skipped like a blank code.
        const QString code = row.value(0).trimmed();
        if (!code.isEmpty())
            installed.insert(code.toLower());
    }
    for (const QVariantList &row : folderList) {
        const QString code = row.value(1).toString().trimmed();
        if (!code.isEmpty())
            installed.insert(code.toLower());
    }

    // The entries are read in one pass. A code's values come from the first
    // entry whose Code attribute (exactly so named) is that code, as a read by
    // key finds it; an empty code reads the first entry of all.
    const QList<platform::XmlNode> entries =
        xml.xml.selectNodes(QStringLiteral("/Information/Drillpacks/Drillpack"));
    // Entries beyond the first 32767 are ignored.
    const qsizetype count = qMin<qsizetype>(entries.size(), 32767);
    QHash<QString, qsizetype> firstOfCode;
    QList<Offer> offers;
    offers.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const platform::XmlNode &node = entries.at(i);
        offers.append(readOffer(node));
        // readOffer takes the attribute in any letter case, but only the exact name counts here,
        // so an entry that spells it "code" gets no place in firstOfCode.
        if (node.hasAttribute(QStringLiteral("Code"))) {
            const QString key = node.attribute(QStringLiteral("Code"));
            if (!firstOfCode.contains(key))
                firstOfCode.insert(key, i);
        }
    }
    QSet<QString> catalogueCodes;
    for (qsizetype p = 0; p < count; ++p) {
        Record r;
        const QString code = offers.at(p).code;
        r.insert(QStringLiteral("DrillpackCode"), code);
        // If entries 0 and 4 both have the code XAB1, firstOfCode holds 0, and the record for
        // entry 4 repeats the vendor and names of entry 0. A code that is not found gives -1: the
        // record keeps its code and takes its other values from the empty offer.
        const qsizetype keyed = code.isEmpty() ? 0 : firstOfCode.value(code, -1);
        static const Offer none;
        const Offer &offer = keyed < 0 ? none : offers.at(keyed);
        const QString &vendor = offer.vendor;
        const QString &fullName = offer.fullName;
        const QString &shortName = offer.shortName;
        QString testCode = offer.testCode;
        // Without a test code, the code less its first character serves instead: XAB1 gives AB1.
        if (testCode.isEmpty())
            testCode = code.mid(1);
        const QString &inCollection = offer.inCollection;
        const QString &certifications = offer.certifications;
        r.insert(QStringLiteral("vendor"), vendor);
        r.insert(QStringLiteral("FullName"), fullName);
        r.insert(QStringLiteral("ShortName"), shortName);
        r.insert(QStringLiteral("testCode"), testCode);
        r.insert(QStringLiteral("InCollection"), inCollection);
        r.insert(QStringLiteral("ForCertification"), certifications);
        const bool isInstalled = !code.isEmpty() && installed.contains(code.toLower());
        r.insert(QStringLiteral("isInstalled"), isInstalled ? 1 : 0);
        // The bars keep a plain search word from matching across the end of one field and the
        // start of the next. The lower case pairs with the lowered words in search().
        r.insert(QStringLiteral("all"), (u'|' + code + u'|' + vendor + u'|' + fullName + u'|' + shortName + u'|'
                                         + certifications)
                                            .toLower());
        m_records.append(r);

        // An entry XAB1 of vendor V with the certifications "C1,C2" that is not installed is filed
        // under 0All, 1V, 2V|C1, 2V|C2 and 3XAB1; once installed, also under 0Installed.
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

    // Only installedList adds records here; a code found in folderList alone merely marks a
    // catalogue entry as installed. These records have no vendor, so they get no vendor or
    // certification category, and their test code is the whole code.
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
        // A code repeated in installedList, in whatever letter case, thus adds only one record.
        catalogueCodes.insert(code.toLower());
    }
    return QString();
}

QList<clsDrillpackCatalog::Record> clsDrillpackCatalog::search(const QString &searchStr) const
{
    const QStringList words = splitTrimmed(QStringLiteral(" "), searchStr);
    QList<Record> found;
    for (const Record &r : m_records) {
        // Records added from installedList alone have no such text, so no search finds them.
        const QString all = r.value(QStringLiteral("all")).toString();
        for (const QString &word : words) {
            // An empty word occurs in every text that is not empty.
            if (!all.isEmpty() && all.contains(word.toLower())) {
                found.append(r);
                // One matching word is enough, and stopping here keeps the record from being
                // listed twice.
                break;
            }
        }
    }
    return found;
}

// Walks CA.keys because a QHash has no dependable order. Two records under 1V give the text "1V
// (2)" and a line end.
QStringList clsDrillpackCatalog::getList() const
{
    QStringList list;
    for (const QString &key : CA.keys)
        list.append(key + QStringLiteral(" (") + QString::number(CA.records.value(key).size()) + QStringLiteral(")\r\n"));
    return list;
}
