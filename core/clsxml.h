#pragma once
// One XML document held in memory, with the readers of the data-folder files:
// the what's-new (or a package catalogue) file and the tips file. The
// interactive question modules also use it to parse their XML and then walk
// `xml` themselves.
//
// Readers never fail: a missing document, entry, attribute or element reads
// as an empty text, a count as "0". A position `no` passed by reference comes
// back as 0 whenever it was out of range for the query (below 0, or not
// below the number of matches), and the first match is read. The overloads
// taking `int no` are for callers that pass a fixed position and need no
// write-back.

#include "platform/xmldoc.h"

#include <QList>
#include <QString>

class clsXML
{
public:
    platform::XmlDoc xml;
    QString xmlfile;                   // the file last opened by openxml
    QList<platform::XmlNode> nodelist; // the last query's result
    platform::XmlNode Node;            // the node the last query picked

    // Loads Path + "/" + pcode + ".xml"; an empty pcode does nothing. A file
    // that does not load leaves the document empty; nothing is reported.
    // createfile has no effect.
    void openxml(const QString &pcode, const QString &Path, bool createfile = false);
    // Loads a file (isFile) or parses a text. Empty on success, else the
    // failure report.
    QString loadXML(const QString &xmlstr, bool isFile);

    // Attribute attr (any letter case) of a what's-new entry: the entry whose
    // Code is id (exact), or the no-th entry when id is empty. attr empty and
    // no below 0: the number of entries. A tag selects a child element, counted
    // over the whole section.
    QString getWhatsNewDrillpack(const QString &attr, const QString &id, qint16 &no);
    QString getWhatsNewDrillpack(const QString &attr, const QString &id, int no = -1);
    QString getWhatsNewCollection(const QString &attr, const QString &id, qint16 &no);
    QString getWhatsNewCollection(const QString &attr, const QString &id, int no = -1);
    QString getWhatsNewNews(const QString &attr, const QString &id, qint16 &no,
                            const QString &tag = QString());
    QString getWhatsNewNews(const QString &attr, const QString &id, int no,
                            const QString &tag = QString());
    QString getWhatsNewURL(const QString &attr, const QString &id, qint16 &no,
                           const QString &tag = QString());
    QString getWhatsNewURL(const QString &attr, const QString &id, int no,
                           const QString &tag = QString());
    QString getWhatsNewMetaData(const QString &attr, const QString &id, qint16 &no,
                                const QString &tag = QString());
    QString getWhatsNewMetaData(const QString &attr, const QString &id, int no = -1,
                                const QString &tag = QString());
    QString getWhatsNewAnnouncement(const QString &attr, const QString &id, qint16 &no,
                                    const QString &tag = QString());
    QString getWhatsNewAnnouncement(const QString &attr, const QString &id, int no,
                                    const QString &tag = QString());

    // The text of the no-th basetag/tag element (optionally filtered by an
    // exact attribute value), line feeds as CR LF.
    QString getTips(const QString &basetag, const QString &tag, const QString &attr,
                    const QString &attrval, qint16 &no);
    // Child number rtype (from 0) of the resource whose ID is str, with
    // "%year%" replaced by the current year.
    QString getResourceData(const QString &str, qint16 rtype);

private:
    QString getInformationValue(const QString &group, const QString &tag, const QString &attr,
                                const QString &id, qint16 &no);
    platform::XmlNode selectNode(const QString &basetag, const QString &tag, const QString &attr,
                                 const QString &attrval, qint16 &no);
    qint16 countNodes(const QString &base, const QString &path);
};

clsXML &gclsTipsXML();
void resetGclsTipsXML();
clsXML &gclsWhatsNewXML();
void resetGclsWhatsNewXML();

// The next tip of the tips document; the index of the tip shown last is kept
// in the settings (Software/Orvanta/Quizmill, value Tip).
QString getNextTip();
