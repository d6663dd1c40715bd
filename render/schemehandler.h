#pragma once
// Serves the pages the program generates from memory, under our own URL
// scheme (quizmill://page/<control>/<generation>, and .../quiet for a page
// whose every script is the program's). Only the latest page of each browser
// control is kept; anything else under the scheme is not found.

#include <QByteArray>
#include <QHash>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

class wbSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    static QByteArray schemeName();
    static QString pageHost();

    // Must run before the QApplication is made (program start-up and tests).
    static void registerScheme();

    // The handler of the profile, installed on first use.
    static wbSchemeHandler *forProfile(QWebEngineProfile *profile);

    // Stores the page of a control under a new generation; returns its URL.
    // The address of a quiet page says so: the control's page script leaves
    // the marks of such a page in it, and watches no other as it is parsed.
    // A page not quiet is never served under a quiet address.
    QUrl setPage(int control, quint64 generation, const QByteArray &html, bool quiet = false);
    void removePages(int control);

    // The control and generation a URL of ours names, and whether it is a
    // quiet page's; false for anything else.
    static bool parsePageUrl(const QUrl &url, int *control, quint64 *generation, bool *quiet = nullptr);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    explicit wbSchemeHandler(QObject *parent);
    struct Page
    {
        quint64 generation = 0;
        QByteArray html;
        bool quiet = false;
    };
    QHash<int, Page> m_pages;
};
