#pragma once
// The start page window: the home screen. It shows the start page of the
// open package (or the page that leads to a package when none is open),
// handles the page's own commands (rating, tips, tabs), passes every other
// command and every key to the main window, opens another package for the
// catalogue, fetches the banners once per run, and runs the what's-new
// refresh.

#include "shell/mdichild.h"

#include <QPointer>

class WhatsNewRefresh;
namespace platform {
class HttpClient;
class HttpRequest;
struct HttpResponse;
} // namespace platform

class whatsnew : public MdiChild
{
    Q_OBJECT
public:
    explicit whatsnew(main_mdi *owner);
    ~whatsnew() override;

    // The loaded start page of the main window; null when none.
    static whatsnew *of(main_mdi *owner);

    // Starts the browser control without a page yet.
    void prepare();
    void Form_Load();
    void Form_Activate() override;
    // Builds the page again and shows it.
    void loadcover();
    // Opens another package by path or code; keeps the previous one when
    // that fails. Then rebuilds the page.
    void openDrillpack(const QString &path);
    void nextTip();
    void previousTip();
    void voting(const PageElement &star);
    void showFeedback();
    // Fetches the four banner texts (once per run, at the first activation).
    void getAdBanner();

    WhatsNewRefresh *refresh() const { return m_refresh; }
    bool bannerRequestRunning() const;

    // The banner page's address for the open package (no personal data).
    static QUrl bannerUrl();
    // Cuts the four banner fragments out of a page into the preferences.
    static void takeBanners(const QString &body);

    // The first-activation flag belongs to the run (tests start a new run).
    static bool &firstActivationDone();

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void wb1_KeyDown(qint32 keycode, const PageElement &srcObj) override;
    void wb1_KeyUp(qint32 keycode, const PageElement &srcObj) override;
    // With its rating, tabs and tip.
    void buildPageAgain() override { loadcover(); }

private:
    void showTip(const QString &text);
    void onBanner(const platform::HttpResponse &response);

    WhatsNewRefresh *m_refresh;
    platform::HttpClient *m_http;
    QPointer<platform::HttpRequest> m_banner;
};
