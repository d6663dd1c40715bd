#pragma once
// The page builders over the what's-new data: the news and announcements of
// the start page, the catalogue page of the catalogue window, and two lists
// nothing in the program shows (the whole download catalogue, the installed
// packages). Each fills its own template and returns the HTML.
//
// Text of the server goes into pages escaped; server HTML (the details of
// news and announcements, the catalogue's names) goes into a data-html
// attribute, escaped, which the page's own script puts into the page only
// through the sanitiser (serverhtml.js with DOMPurify).

#include "catalog/clsdrillpackcatalog.h"

#include <QDateTime>
#include <QString>

class clsXML;

// A date of the what's-new data: ISO (2026-05-01, 2026-05-01T10:00:00),
// month/day/year (5/1/2026, with an optional time) or an HTTP date. Invalid
// when the text is none of these.
QDateTime whatsNewDate(const QString &text);
// Whether an entry with this end date is still shown at now: while the date
// lies in the future; an entry without a readable date is shown.
bool isStillRunning(const QString &endsOn, const QDateTime &now);
// The name a catalogue category shows: its key without the type digit, and
// for a certification ("2" + vendor + "|" + certification) the certification.
QString categoryName(const QString &key);
// A link of the server as the page may carry it: an http or https address,
// a relative one taken on the site; empty for anything else.
QString serverLink(const QString &link);

QString HtmlWhatsNewNews(clsXML &xml, const QDateTime &now = QDateTime::currentDateTime());
QString HtmlWhatsNewAnnouncement(clsXML &xml, const QDateTime &now = QDateTime::currentDateTime());
// The catalogue page; replaces the catalogue's "9Search" category whenever
// searchStr is not empty.
QString HtmlDrillpackCatalog(clsDrillpackCatalog &catalog, const QString &defcategory, const QString &searchStr);
QString HtmlDrillpackDownloadCatalog(clsXML &xml, const QDateTime &now = QDateTime::currentDateTime());
QString HtmlOpenDrillpackList(clsXML &xml, const QDateTime &now = QDateTime::currentDateTime());
