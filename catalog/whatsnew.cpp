#include "catalog/whatsnew.h"

#include "catalog/startpage.h"
#include "catalog/whatsnewrefresh.h"
#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/downloadtrust.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/httpclient.h"
#include "render/wb.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/meanwhile.h"
#include "shell/shellstate.h"


namespace {

const QString kSettingsKey = QStringLiteral("Orvanta/Quizmill");

} // namespace

whatsnew::whatsnew(main_mdi *owner)
    : MdiChild(QStringLiteral("whatsnew"), QStringLiteral("Whats New"), owner), m_refresh(new WhatsNewRefresh(this)),
      m_http(new platform::HttpClient(this))
{
    connect(m_refresh, &WhatsNewRefresh::stored, this, &whatsnew::loadcover);
}

whatsnew::~whatsnew()
{
    m_http->detach(this);
}

whatsnew *whatsnew::of(main_mdi *owner)
{
    return owner ? qobject_cast<whatsnew *>(owner->forms().find(QStringLiteral("whatsnew"))) : nullptr;
}

bool &whatsnew::firstActivationDone()
{
    static bool done = false;
    return done;
}

void whatsnew::prepare()
{
    browser();
}

void whatsnew::Form_Load()
{
    loadcover();
    resizeme();
    // The timer runs in any case; with the download preference on, the
    // first request goes out at once.
    m_refresh->start(gclsOptions().Dwn != 0);
}

void whatsnew::loadcover()
{
    QPointer<whatsnew> self(this);
    // Asked for while the browser control waits (a refresh or the banners
    // arriving then): the page and what is written into it afterwards wait
    // together, or the tip would go into the page about to be replaced.
    if (wb::isBusy()) {
        wb::deferWhileBusy([self] {
            if (self)
                self->loadcover();
        });
        return;
    }
    const StartPage page = buildStartPage();
    // The next tip is taken (and its place stored) while the page loads; it
    // goes into the page once the page is up.
    QString tip;
    runMeanwhile([&] { browser()->setdocument(page.html); }, {[&tip] { tip = getNextTip(); }});
    if (!self || !wb1)
        return;
    // Nothing is read back: the calls go to the page in order, unawaited.
    if (page.callSetRating)
        wb1->exec(QStringLiteral("if(typeof setRating==='function')setRating(%1);").arg(wbjs::value(page.rating)));
    wb1->setStyle(QStringLiteral("btnarticles"), QStringLiteral("display"),
                  page.articlesHidden ? QStringLiteral("none") : QString());
    showTip(tip);
}

void whatsnew::showTip(const QString &text)
{
    // Tips are the program's own file; their markup is shown as written.
    if (wb1)
        wb1->setInnerHTML(QStringLiteral("Tip"), text);
}

void whatsnew::nextTip()
{
    showTip(getNextTip());
}

void whatsnew::previousTip()
{
    clsRegistry &reg = gclsRegistry();
    const QString stored = reg.GetRegSetting(QStringLiteral("Software"), kSettingsKey, QStringLiteral("Tip"),
                                             QStringLiteral("0"), HKEY_CURRENT_USER);
    const qint16 last = clsRegistry::toInt16(stored).value_or(0);
    qint16 n = last == -32768 ? qint16(0) : qint16(last - 1);
    const QString tip = gclsTipsXML().getTips(QStringLiteral("/tips"), QStringLiteral("tip"), QString(), QString(), n);
    reg.SaveRegSetting(QStringLiteral("Software"), kSettingsKey, QStringLiteral("Tip"), QString::number(n),
                       HKEY_CURRENT_USER);
    showTip(tip);
}

void whatsnew::voting(const PageElement &star)
{
    // The rating of the package shown is kept; posting it to the site is the
    // web posts' part.
    const qint64 rating = main_mdi::ratingOf(star);
    const QString item = gclsPaper().Drillpack_Code;
    if (rating > 0 && !item.isEmpty())
        gclsVoting().setMyVote(item, QStringLiteral("pkt"), QString::number(rating));
}

void whatsnew::showFeedback()
{
    if (!wb1)
        return;
    const qint16 rating = gclsVoting().getMyVote(gclsPaper().Drillpack_Code, QStringLiteral("pkt"));
    wb1->setGlobal(QStringLiteral("myRating"), rating);
    wb1->call(QStringLiteral("setRating"), {rating});
}

void whatsnew::openDrillpack(const QString &path)
{
    clsPaper &paper = gclsPaper();
    const QString code = paper.Drillpack_Code;
    const QString fullPath = paper.Drillpack_FullPath;
    const QString folder = paper.Drillpack_Path;
    paper.setpath(path);
    const bool opened = paper.connectdrillpack(true);
    if (!paper.Drillpack_Code.isEmpty() && opened) {
        main_mdi *mainWindow = owner();
        QPointer<whatsnew> self(this);
        if (mainWindow) {
            mainWindow->setWindowTitle(paper.brand + QStringLiteral(" - ") + paper.caption);
            // Home puts a freshly built start page in this one's place.
            mainWindow->m_home_Click();
        }
        if (!self || (mainWindow && !mainWindow->forms().isLoaded(this)))
            return;
    } else {
        paper.Drillpack_Code = code;
        paper.Drillpack_FullPath = fullPath;
        paper.Drillpack_Path = folder;
        if (!fullPath.isEmpty())
            paper.connectdrillpack(false);
    }
    loadcover();
}

void whatsnew::Form_Activate()
{
    gclsMenu().resetMenus();
    main_mdi *mainWindow = owner();
    if (mainWindow) {
        mainWindow->clearstatusbar(QStringLiteral("Ready"), QString(), QString());
        mainWindow->setToolbarStripVisible(false);
        // Without a package the brand and caption are empty: keep the caption.
        const clsPaper &paper = gclsPaper();
        if (paper.isConnected)
            mainWindow->setWindowTitle(paper.brand + QStringLiteral(" - ") + paper.caption);
    }
    currentScreen().clear();
    resizeme();
    if (!firstActivationDone()) {
        // Set before the request, so a second activation starts none.
        firstActivationDone() = true;
        getAdBanner();
    }
}

QUrl whatsnew::bannerUrl()
{
    // The user's name and e-mail address stay on this computer.
    auto value = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    // The web base followed by "/a/...": the site expects the double slash.
    QUrl url(siteURL() + QStringLiteral("/a/quizmill/ad.php"));
    url.setQuery(QStringLiteral("drillpack=") + value(gclsPaper().Drillpack_Code) + QStringLiteral("&guid=")
                     + value(gclsOptions().guid) + QStringLiteral("&qm=") + value(getEngineVersion()),
                 QUrl::StrictMode);
    return url;
}

bool whatsnew::bannerRequestRunning() const
{
    return m_banner && m_banner->isRunning();
}

void whatsnew::getAdBanner()
{
    if (!isInternetConnected() || bannerRequestRunning())
        return;
    platform::HttpOptions options;
    options.timeoutMs = 30000;
    options.maxBytes = 1024 * 1024;
    m_banner = m_http->get(bannerUrl(), options);
    connect(m_banner, &platform::HttpRequest::finished, this, &whatsnew::onBanner);
}

void whatsnew::takeBanners(const QString &body)
{
    clsOptions &options = gclsOptions();
    auto cut = [&body](const char *start, const char *end) {
        qint32 pos = 1;
        return getTextBetween(body, QLatin1String(start), QLatin1String(end), pos, true);
    };
    options.topbanner = cut("<!--start-topbanner-->", "<!--end-topbanner-->");
    options.bottombanner = cut("<!--start-bottombanner-->", "<!--end-bottombanner-->");
    options.sidebanner_bottom = cut("<!--start-sidebanner_bottom-->", "<!--end-sidebanner_bottom-->");
    options.sidebanner_top = cut("<!--start-sidebanner_top-->", "<!--end-sidebanner_top-->");
}

void whatsnew::onBanner(const platform::HttpResponse &response)
{
    // Only the site's own answer counts; an error page or a gateway's page
    // leaves the banners as they were.
    if (!response.ok() || response.status != 200 || !isSiteAddress(response.url))
        return;
    takeBanners(QString::fromUtf8(response.body));
    const clsOptions &options = gclsOptions();
    const qsizetype total = options.topbanner.size() + options.sidebanner_top.size()
        + options.sidebanner_bottom.size() + options.bottombanner.size();
    main_mdi *mainWindow = owner();
    if (total > 20 && mainWindow && mainWindow->ActiveForm() == this)
        loadcover();
}

void whatsnew::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("vote")) {
        voting(objWithFunc);
    } else if (funcName == QLatin1String("showtip")) {
        if (objWithFunc.attribute(QStringLiteral("Type")).trimmed() == QLatin1String("-1"))
            previousTip();
        else
            nextTip();
    } else if (funcName == QLatin1String("feedback")) {
        showFeedback();
    } else if (funcName == QLatin1String("learntab")) {
        if (wb1) {
            wb1->setStyle(QStringLiteral("practicetab"), QStringLiteral("display"), QStringLiteral("none"));
            wb1->setStyle(QStringLiteral("learntab"), QStringLiteral("display"), QString());
        }
    } else if (funcName == QLatin1String("practicetab")) {
        if (wb1) {
            wb1->setStyle(QStringLiteral("practicetab"), QStringLiteral("display"), QString());
            wb1->setStyle(QStringLiteral("learntab"), QStringLiteral("display"), QStringLiteral("none"));
        }
    } else {
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
    }
}

void whatsnew::wb1_KeyDown(qint32 keycode, const PageElement &srcObj)
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    if (keycode == 27 && mainWindow->tb && mainWindow->tb->isVisible()) {
        mainWindow->m_close_Click();
        return;
    }
    mainWindow->webKeyDn(keycode, srcObj, mainWindow);
}

void whatsnew::wb1_KeyUp(qint32 keycode, const PageElement &srcObj)
{
    if (owner())
        owner()->webKeyUp(keycode, srcObj, owner());
}
