#pragma once
// The two objects between a browser control and its page: the event sink that
// the page script talks to over the web channel (the only object the channel
// publishes), and the page, which filters navigations.

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QWebEnginePage>

#include <functional>
#include <optional>

struct PageEvent;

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

// The page of a browser control. Besides filtering navigations it seals what
// runs in it: the request guard on its profile, and scripts of its own in a
// world page script cannot reach: one tells a real click on a link of the
// page (the only way a page opens the system's browser) from one made by
// script; one tells the keys the user presses inside a frame of the page (a
// show-me item's page, which has no channel and whose events the page does
// not see).
class wbPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit wbPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // userStarted: the program asked for the navigation, or the user
    // clicked a link; only then may a web page open in the system's browser.
    static NavigationVerdict classify(const QUrl &url, bool isMainFrame, bool userStarted = false);
    // True for the maker's server pages that load inside the control: the
    // maker's host or the host of the site address in force.
    static bool isServerPage(const QUrl &url);

    // The Content-Security-Policy of every page the program writes: script
    // reads nothing but our scheme and no script comes from the web.
    static QString contentPolicy();
    // The page with that policy in front (after a leading doctype, so the
    // page keeps its rendering mode). The control's document script
    // (clsEditor::Script() and a line break), when given, stands in front
    // of the page. As the page loads: UTF-8.
    static QByteArray sealed(const QString &html, const QString &documentScript = QString());
    // The type a sealed page is loaded as.
    static QString htmlType();

    // Writes a page of the program in place (sealed) with that base address.
    void showOwnPage(const QString &html, const QUrl &baseUrl);

    // Receives the addresses to open in the system's browser (or, for a
    // mailto: address, its mail program).
    std::function<void(const QUrl &)> openExternal;
    // Told when a navigation of the page itself does not go ahead.
    std::function<void()> mainFrameRefused;
    // Receives the command keys the user presses or lets go inside a frame
    // of the page: Esc, the function keys, and the keys held with Ctrl
    // (without Alt); the frame keeps the rest. As a key event of the page,
    // from the frame's element, whose keys are typed as in a text field.
    std::function<void(const PageEvent &)> frameKey;
    // Set while the control writes a page of its own through a data: address.
    bool ownDataLoad = false;

Q_SIGNALS:
    // A navigation or new window the page asked for and did not get.
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    void linkClicked(const QUrl &url);
    // A frame's key as its script tells it: the key event of the page it
    // stands for when it is a command key, else none.
    static std::optional<PageEvent> frameCommandKey(QStringView told);

    QString m_linkToken; // known to the link script and to us, never to the page
    QString m_keyToken;  // the same for the frames' key script
};
