#pragma once
// Serves the pages the program generates from memory, under our own URL
// scheme (quizmill://page/<control>/<generation>). Only the latest page of each browser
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
    QUrl setPage(int control, quint64 generation, const QByteArray &html);
    void removePages(int control);

    // The control and generation a URL of ours names; false for anything else.
    static bool parsePageUrl(const QUrl &url, int *control, quint64 *generation);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    explicit wbSchemeHandler(QObject *parent);
    struct Page
    {
        quint64 generation = 0;
        QByteArray html;
    };
    QHash<int, Page> m_pages;
};
