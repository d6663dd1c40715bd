/*
 * Loads an XML document and answers queries on it. The getWhatsNew readers name a section and an
 * entry and hand over to getInformationValue, which either counts the matches or lets selectNode
 * pick one; getTips and getResourceData call selectNode directly. A selectNode call replaces
 * nodelist and Node, and a load clears them first. Two separate shared instances serve the tips
 * and the what's-new data. getNextTip steps through the tips by way of the settings and needs the
 * tips document loaded beforehand.
 */
#include "core/clsxml.h"

#include "core/clsregistry.h"
#include "core/utility.h"

#include <QDate>
#include <memory>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString toCRLF(QString text)
{
    // The parser already turned CR LF into LF, so every LF stands alone here.
    text.replace(u'\n', kCRLF);
    return text;
}

std::unique_ptr<clsXML> &tipsInstance()
{
    static std::unique_ptr<clsXML> p;
    return p;
}

std::unique_ptr<clsXML> &whatsNewInstance()
{
    static std::unique_ptr<clsXML> p;
    return p;
}

// A 16-bit position for the callers that pass a fixed one; beyond the 16-bit
// range it is held at the edge, which keeps its sign and is out of range too.
qint16 position(int no) { return qint16(qBound(-32768, no, 32767)); }

} // namespace

void clsXML::openxml(const QString &pcode, const QString &Path, bool createfile)
{
    Q_UNUSED(createfile);
    if (pcode.isEmpty())
        return;
    // Set before the load, so it names the requested file even when loading fails.
    xmlfile = Path + u'/' + pcode + QStringLiteral(".xml");
    loadXML(xmlfile, true);
}

QString clsXML::loadXML(const QString &xmlstr, bool isFile)
{
    // Node handles die with the content they point into.
    nodelist.clear();
    Node = platform::XmlNode();
    const bool ok = isFile ? xml.load(xmlstr) : xml.loadXml(xmlstr);
    if (ok)
        return QString();
    const platform::XmlParseError &e = xml.parseError();
    return QStringLiteral("Your XML Document failed to load") + QStringLiteral("due the following error.")
           + kCRLF + QStringLiteral("Error #: ") + QString::number(e.errorCode) + QStringLiteral(": ")
           + e.reason + QStringLiteral("Line #: ") + QString::number(e.line) + kCRLF
           + QStringLiteral("Line Position: ") + QString::number(e.linepos) + kCRLF
           + QStringLiteral("Position In File: ") + QString::number(e.filepos) + kCRLF
           + QStringLiteral("Source Text: ") + e.srcText + kCRLF + QStringLiteral("Document URL: ")
           + e.url;
}

platform::XmlNode clsXML::selectNode(const QString &basetag, const QString &tag,
                                     const QString &attr, const QString &attrval, qint16 &no)
{
    // The filter value is compared as it stands, never spliced into the path,
    // so a quote in a package code cannot change the query.
    nodelist = xml.selectNodes(basetag + u'/' + tag, attr, attrval);
    // no is the caller's own variable: with 4 matches, both -1 and 4 come back as 0. getNextTip
    // relies on this to start over after the last tip. Without a match no becomes 0 as well, and
    // Node is null.
    if (no < 0 || no >= nodelist.size())
        no = 0;
    Node = nodelist.isEmpty() ? platform::XmlNode() : nodelist.at(no);
    return Node;
}

// Leaves nodelist and Node alone, so counting does not disturb the last pick.
qint16 clsXML::countNodes(const QString &base, const QString &path)
{
    const qsizetype n = xml.selectNodes(base + u'/' + path).size();
    // Held at 32767, since a larger count would not survive the cast to 16 bits.
    return qint16(qMin<qsizetype>(n, 32767));
}

QString clsXML::getInformationValue(const QString &group, const QString &tag, const QString &attr,
                                    const QString &id, qint16 &no)
{
    // This test comes before id is looked at, so a count covers the whole section even when an id
    // is given. For 12 Drillpack entries, an empty attr with no at -1 gives "12".
    if (attr.isEmpty() && no < 0)
        return QString::number(countNodes(QStringLiteral("/Information"), group + u'/' + tag));
    const platform::XmlNode node =
        selectNode(QStringLiteral("/Information/") + group, tag,
                   id.isEmpty() ? QString() : QStringLiteral("Code"), id, no);
    QString value;
    // Only element text gets CR LF line ends; an attribute value is passed on as read. Without a
    // node the value stays empty.
    if (!node.isNull())
        value = attr.isEmpty() ? toCRLF(node.text()) : node.attributeNoCase(attr);
    return stripCDATA(value);
}

// Builds the last part of the query path: "News" with tag "Title" gives "News/Title". The position
// then counts Title elements, not News entries: with two entries of three Titles each, position 4
// is the second Title of the second entry.
static QString subPath(const char *entry, const QString &tag)
{
    const QString e = QString::fromLatin1(entry);
    return tag.isEmpty() ? e : e + u'/' + tag;
}

QString clsXML::getWhatsNewDrillpack(const QString &attr, const QString &id, qint16 &no)
{
    return getInformationValue(QStringLiteral("Drillpacks"), QStringLiteral("Drillpack"), attr, id, no);
}

QString clsXML::getWhatsNewDrillpack(const QString &attr, const QString &id, int no)
{
    // The variable has to be a qint16: that selects the overload taking a reference, whereas
    // passing no itself would call this overload again without end. The position written back is
    // dropped. The other overloads taking an int work the same way.
    qint16 n = position(no);
    return getWhatsNewDrillpack(attr, id, n);
}

QString clsXML::getWhatsNewCollection(const QString &attr, const QString &id, qint16 &no)
{
    return getInformationValue(QStringLiteral("Collections"), QStringLiteral("Collection"), attr, id,
                               no);
}

QString clsXML::getWhatsNewCollection(const QString &attr, const QString &id, int no)
{
    qint16 n = position(no);
    return getWhatsNewCollection(attr, id, n);
}

QString clsXML::getWhatsNewNews(const QString &attr, const QString &id, qint16 &no,
                                const QString &tag)
{
    return getInformationValue(QStringLiteral("NewsGroup"), subPath("News", tag), attr, id, no);
}

QString clsXML::getWhatsNewNews(const QString &attr, const QString &id, int no, const QString &tag)
{
    qint16 n = position(no);
    return getWhatsNewNews(attr, id, n, tag);
}

QString clsXML::getWhatsNewURL(const QString &attr, const QString &id, qint16 &no,
                               const QString &tag)
{
    // The trim comes last, after getInformationValue has applied stripCDATA. Of the what's-new
    // readers, only this one and getWhatsNewMetaData trim.
    return trimAll(getInformationValue(QStringLiteral("URLS"), subPath("URL", tag), attr, id, no));
}

QString clsXML::getWhatsNewURL(const QString &attr, const QString &id, int no, const QString &tag)
{
    qint16 n = position(no);
    return getWhatsNewURL(attr, id, n, tag);
}

QString clsXML::getWhatsNewMetaData(const QString &attr, const QString &id, qint16 &no,
                                    const QString &tag)
{
    return trimAll(getInformationValue(QStringLiteral("MetaData"), subPath("Data", tag), attr, id, no));
}

QString clsXML::getWhatsNewMetaData(const QString &attr, const QString &id, int no,
                                    const QString &tag)
{
    qint16 n = position(no);
    return getWhatsNewMetaData(attr, id, n, tag);
}

QString clsXML::getWhatsNewAnnouncement(const QString &attr, const QString &id, qint16 &no,
                                        const QString &tag)
{
    return getInformationValue(QStringLiteral("Announcements"), subPath("Announcement", tag), attr,
                               id, no);
}

QString clsXML::getWhatsNewAnnouncement(const QString &attr, const QString &id, int no,
                                        const QString &tag)
{
    qint16 n = position(no);
    return getWhatsNewAnnouncement(attr, id, n, tag);
}

QString clsXML::getTips(const QString &basetag, const QString &tag, const QString &attr,
                        const QString &attrval, qint16 &no)
{
    const platform::XmlNode node = selectNode(basetag, tag, attr, attrval, no);
    return node.isNull() ? QString() : toCRLF(node.text());
}

QString clsXML::getResourceData(const QString &str, qint16 rtype)
{
    // Position 0 takes the first resource when several share the ID.
    qint16 first = 0;
    const platform::XmlNode node = selectNode(QStringLiteral("/Information/Resources"),
                                              QStringLiteral("resource"), QStringLiteral("ID"), str,
                                              first);
    // The child is found by its position, not its tag name, so the order of the children within a
    // resource matters.
    const platform::XmlNode credit = node.child(rtype);
    if (credit.isNull())
        return QString();
    QString text = credit.text();
    // Only the returned copy is changed. The marker stays in the document, so each call puts in
    // the year of the local clock at that moment.
    text.replace(QStringLiteral("%year%"), QString::number(QDate::currentDate().year()));
    return text;
}

clsXML &gclsTipsXML()
{
    if (!tipsInstance())
        tipsInstance() = std::make_unique<clsXML>();
    return *tipsInstance();
}

void resetGclsTipsXML() { tipsInstance().reset(); }

// Kept apart from the tips instance, so loading one document does not invalidate the nodes of the
// other.
clsXML &gclsWhatsNewXML()
{
    if (!whatsNewInstance())
        whatsNewInstance() = std::make_unique<clsXML>();
    return *whatsNewInstance();
}

void resetGclsWhatsNewXML() { whatsNewInstance().reset(); }

QString getNextTip()
{
    const QString mainKey = QStringLiteral("Software");
    const QString subKey = QStringLiteral("Orvanta/Quizmill");
    const QString name = QStringLiteral("Tip");
    const QString stored =
        gclsRegistry().GetRegSetting(mainKey, subKey, name, QStringLiteral("0"), HKEY_CURRENT_USER);
    // A missing or unreadable value counts as 0, so a first run asks for index 1; index 0 comes up
    // once the end has been passed.
    const qint16 last = clsRegistry::toInt16(stored).value_or(0);
    // The last 16-bit index has no successor; starting over is what running
    // past the last tip does anyway.
    qint16 n = last == 32767 ? qint16(0) : qint16(last + 1);
    // n comes back as the index really read: with 10 tips and 9 stored, 10 is out of range, so the
    // first tip is returned and n is 0.
    const QString tip =
        gclsTipsXML().getTips(QStringLiteral("/tips"), QStringLiteral("tip"), QString(), QString(), n);
    // Has to follow getTips. Saved earlier, the uncorrected index would be stored, and later calls
    // would keep counting upwards while returning the first tip each time.
    gclsRegistry().SaveRegSetting(mainKey, subKey, name, QString::number(n), HKEY_CURRENT_USER);
    return tip;
}
