#pragma once
// The two objects between a browser control and its page: the event sink that
// the page script talks to over the web channel (the only object the channel
// publishes), and the page, which filters navigations.

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QWebEnginePage>

#include <functional>

class wbEventSink : public QObject
{
    Q_OBJECT
public:
    explicit wbEventSink(QObject *parent = nullptr) : QObject(parent) {}

    // Called by the page script with one event description.
    Q_INVOKABLE void post(const QVariantMap &event);

Q_SIGNALS:
    void received(const QVariantMap &event);

protected:
    // The channel publishes the inherited deleteLater too; a page must not
    // be able to delete the sink.
    bool event(QEvent *e) override;
};

// Where a navigation may go.
enum class NavigationVerdict {
    Inside,        // loads in the control
    SystemBrowser, // cancelled here, opened in the system's browser
    Refused        // cancelled, nothing opened
};

class wbPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit wbPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    static NavigationVerdict classify(const QUrl &url, bool isMainFrame);
    // True for the maker's server pages that load inside the control.
    static bool isServerPage(const QUrl &url);

    // Receives the addresses to open in the system's browser.
    std::function<void(const QUrl &)> openExternal;
    // Told when a navigation of the page itself does not go ahead, and when
    // one to a page that is not ours does.
    std::function<void()> mainFrameRefused;
    std::function<void()> foreignPageAccepted;
    // Set while the control writes a page of its own through a data: address.
    bool ownDataLoad = false;
    bool allowData = false;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
};
