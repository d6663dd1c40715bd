#include "render/wb.h"

#include "core/utility.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "render/clseditor.h"
#include "render/pagebridge.h"
#include "render/resources/wbpagescript.h"
#include "render/schemehandler.h"
#include "render/wbinput.h"
#include "render/wbqueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kDefaultWaitTimeoutMs = 10000;
constexpr int kDefaultStartupTimeoutMs = 30000;
// How long the end of a page's process is awaited, and then the end of the
// load it cut off: the engine tells both at once; they are bounded, as they
// come on top of the time the page was given.
constexpr int kProcessEndTimeoutMs = 1500;
constexpr int kLoadEndTimeoutMs = 500;
// The least time a page gets in a fresh process after it could not come
// into the one held by the page before.
constexpr int kFreshTryMs = 2000;
// How often a page with show-me items is asked whether it answers.
constexpr int kWatchIntervalMs = 250;
// How soon a page that has not drawn itself or got its listeners yet is
// asked again before it is given keys.
constexpr int kKeyProbeMs = 16;
// How many pages replaced are remembered for keys still on their way from
// them (keys pressed at once replace a page each).
constexpr std::size_t kReplacedKept = 4;

// Asked of a page of ours before it is given keys: 2 when its listeners are
// in and it has drawn itself, else 0 or 1 (and it notes when it has drawn).
const char kKeyProbe[] =
    "(function(){var b=window.__qmBridge;if(!b)return 0;if(b.drawn)return 2;"
    "if(!b.drawing){b.drawing=true;requestAnimationFrame(function(){requestAnimationFrame(function(){"
    "b.drawn=true;});});}return 1;})()";
// Views handed over by controls that went away while they printed; they go
// when their print ends, or before the engine itself at the latest.
std::vector<QPointer<QWebEngineView>> &printingViews()
{
    static std::vector<QPointer<QWebEngineView>> views;
    static const bool cleanup = [] {
        qAddPostRoutine([] {
            for (const QPointer<QWebEngineView> &view : printingViews())
                delete view.data();
            printingViews().clear();
        });
        return true;
    }();
    Q_UNUSED(cleanup);
    return views;
}

int &waitTimeoutMs()
{
    static int ms = kDefaultWaitTimeoutMs;
    return ms;
}

int &startupTimeoutMs()
{
    static int ms = kDefaultStartupTimeoutMs;
    return ms;
}

const PageEvent *&deliveredEvent()
{
    static const PageEvent *event = nullptr;
    return event;
}

wb::PrintDialog &printDialog()
{
    static wb::PrintDialog dialog;
    return dialog;
}

// The web channel client, read once.
const QString &channelClient()
{
    static const QString source = [] {
        QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    return source;
}

// The page's listeners, put into each page of ours as it is made; events
// carry the page's address as its token.
const QString &pageScriptSource()
{
    static const QString source = wbresources::pageScript().trimmed();
    return source;
}

QString bridgeCall(bool guard)
{
    return QLatin1Char('(') + pageScriptSource()
        + (guard ? QStringLiteral(")(null,true);") : QStringLiteral(")(null,false);"));
}

const QString &bridgeScriptName()
{
    static const QString name = QStringLiteral("wbBridge");
    return name;
}

const QString &channelCall()
{
    static const QString source = wbresources::channelScript(channelClient());
    return source;
}

// Loops of the waits in progress; a load notification wakes them to look.
std::vector<QEventLoop *> &waitLoops()
{
    static std::vector<QEventLoop *> loops;
    return loops;
}

void wakeWaits()
{
    for (QEventLoop *loop : waitLoops())
        loop->quit();
}

// The page the screens know for a server that cannot be reached (by its title).
const char kErrorPage[] =
    "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Cannot find server</title></head>"
    "<body><main><h1>Cannot find server</h1>"
    "<p>The server cannot be reached. Check the connection to the Internet and try again.</p>"
    "</main></body></html>";

// The page shown in place of one whose process stopped answering and was
// ended, or (closed) whose process died by itself.
QString stoppedPage(bool closed)
{
    const QString title = closed ? QStringLiteral("Page closed") : QStringLiteral("Not responding");
    const QString heading = closed ? QStringLiteral("This item closed unexpectedly")
                                   : QStringLiteral("This item stopped responding");
    const QString text = closed ? QStringLiteral("Its page ended on its own.")
                                : QStringLiteral("Its page kept running without end and was closed.");
    return QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>body{margin:0;background:#f5f7f9;color:#1d2733;font:15px/1.5 system-ui,sans-serif}"
                          "main{max-width:40em;margin:48px auto;padding:20px 24px;background:#fff;border:1px solid #d8dee4;"
                          "border-radius:8px}h1{font-size:1.3em;margin:0 0 .5em}p{margin:0}</style></head>"
                          "<body><main><h1>%2</h1>"
                          "<p>%3 Move on to another item, or close the window.</p>"
                          "</main></body></html>")
        .arg(title, heading, text);
}

// The page's view. Tab past the page's last control (Shift+Tab before its
// first) would have the engine hand the focus to the next widget of the whole
// window, which may be a page of a screen behind this one, or one hidden: it
// goes on to the next control of the widget that holds the browser control
// (its screen or dialog), and where that holds no other, back round to the
// page's own first (last) control.
class wbView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    bool focusNextPrevChild(bool next) override
    {
        if (!isVisible())
            return QWebEngineView::focusNextPrevChild(next);
        const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
        QWidget *surface = focusProxy() ? focusProxy() : this;
        QWidget *control = parentWidget();
        if (QWidget *screen = control ? control->parentWidget() : nullptr) {
            if (QWidget *other = nextControl(screen, surface, next)) {
                other->setFocus(reason);
                return true;
            }
        }
        // A focus that comes by Tab puts the page's own on its first control
        // (by Shift+Tab, on its last): the view takes the focus anew.
        surface->clearFocus();
        setFocus(reason);
        return true;
    }

private:
    // The next widget after this page in screen's focus chain that takes
    // the focus by Tab; null when there is none but this page.
    QWidget *nextControl(QWidget *screen, QWidget *surface, bool next) const
    {
        const auto step = [next](QWidget *w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
        for (QWidget *w = step(surface); w && w != surface; w = step(w)) {
            QWidget *target = w;
            while (target->focusProxy())
                target = target->focusProxy();
            if (target == this || isAncestorOf(target) || !screen->isAncestorOf(target))
                continue;
            if ((target->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !target->isEnabled()
                || !target->isVisibleTo(screen))
                continue;
            return target;
        }
        return nullptr;
    }
};

} // namespace

void wb::raiseEvent(std::function<void()> fn)
{
    // Events are raised from the event loop, never from inside the engine's
    // own notification: a handler may read the page or write a new one.
    wbqueue::soon(this, [fn = std::move(fn)]() mutable { wbqueue::defer(std::move(fn)); });
}

int wb::nextControlId()
{
    static int id = 0;
    return ++id;
}

quint64 wb::nextPageIdentity()
{
    // One count for every control: no two pages share an identity.
    static quint64 identity = 0;
    return ++identity;
}

void wb::registerScheme()
{
    wbSchemeHandler::registerScheme();
}

void wb::deferWhileBusy(std::function<void()> fn)
{
    wbqueue::defer(std::move(fn));
}

bool wb::isBusy()
{
    return wbqueue::isBusy();
}

int wb::waitTimeout()
{
    return waitTimeoutMs();
}

void wb::setWaitTimeout(int ms)
{
    waitTimeoutMs() = qMax(1, ms);
}

int wb::startupTimeout()
{
    return startupTimeoutMs();
}

void wb::setStartupTimeout(int ms)
{
    startupTimeoutMs() = qMax(0, ms);
}

void wb::resetTimeouts()
{
    waitTimeoutMs() = kDefaultWaitTimeoutMs;
    startupTimeoutMs() = kDefaultStartupTimeoutMs;
}

wb::wb(QWidget *parent) : QWidget(parent), m_id(nextControlId())
{
    wbinput::install();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    m_handler = wbSchemeHandler::forProfile(profile);

    m_page = new wbPage(profile, this);
    m_page->openExternal = [this](const QUrl &url) { openExternal(url); };
    m_page->mainFrameRefused = [this] { m_expectLoad = false; };
    m_page->frameKey = [this](const PageEvent &event) { onFrameKey(event); };
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);

    // The channel publishes nothing but the event sink; the page's own
    // scripts can reach no other part of the program.
    m_sink = new wbEventSink(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("wbSink"), m_sink);
    // Attached once, for every page: switching it while the engine changes
    // pages crashed the engine. It lives in the control's own script world,
    // where the page's scripts cannot reach it; and a page that is not ours
    // is not heard: an event counts only from the page now shown under our
    // address, with that page's token.
    m_page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);

    setBridgeGuard(m_guard);

    m_view = new wbView(this);
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    m_channelTimer = new QTimer(this);
    m_channelTimer->setSingleShot(true);
    m_channelTimer->setInterval(30);
    connect(m_channelTimer, &QTimer::timeout, this, &wb::connectChannel);

    m_watchTimer = new QTimer(this);
    m_watchTimer->setSingleShot(true);
    m_watchTimer->setInterval(kWatchIntervalMs);
    connect(m_watchTimer, &QTimer::timeout, this, &wb::pingPage);
    m_silentTimer = new QTimer(this);
    m_silentTimer->setSingleShot(true);
    m_silentTimer->setTimerType(Qt::PreciseTimer);
    connect(m_silentTimer, &QTimer::timeout, this, &wb::pageSilent);
    // Keys held during a wait go to the page once it is over.
    wbqueue::watchWaits(this, [this] {
        if (!wbqueue::isBusy())
            releaseKeysSoon();
    });

    connect(m_sink, &wbEventSink::received, this, &wb::onPageEvent);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &wb::onLoadingChanged);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                // The page's process died (ended by us, or crashed): nothing
                // waits for it any more, and a page of ours takes its place.
                m_processEnded = true;
                m_shownIdentity = 0;
                endWatch();
                if (status == QWebEnginePage::NormalTerminationStatus && !m_notAnswering)
                    return;
                m_notAnswering = true;
                // Not ended by us: it closed by itself (a crash, killed).
                const bool closed = !m_endingProcess;
                m_processClosed = m_processClosed || closed;
                // The page shown went with it (a page being written is the
                // writer's to judge).
                if (closed && !m_writing)
                    m_pageClosed = true;
                // Its page is gone: the next item is written whole.
                endSeries();
                wakeWaits();
                if (m_endingProcess || m_writing)
                    return; // who ended it, or the page being written, goes on
                // Unless the window has written a new page by then (never
                // inside a wait: it waits for the load it cut off).
                QPointer<wb> self(this);
                const quint64 generation = m_generation;
                raiseEvent([self, generation, closed] {
                    if (self && self->m_notAnswering && self->m_generation == generation)
                        self->showStoppedPage(closed);
                });
            });
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int progress) {
        if (!m_pendingOwnUrl.isEmpty())
            return;
        QPointer<wb> self(this);
        raiseEvent([self, progress] {
            if (self)
                Q_EMIT self->ProgressChange(progress, 100);
        });
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        // Our page came into the process (the engine tells its address once
        // the process has taken it).
        if (!m_pendingOwnUrl.isEmpty() && url == m_pendingOwnUrl)
            m_ownCameIn = true;
        // A place of our page that the browser went to by itself: the page
        // takes its own address back (its events are heard under that one).
        if (url.hasFragment() && !m_pageUrl.isEmpty() && url.adjusted(QUrl::RemoveFragment) == m_pageUrl)
            m_page->runJavaScript(
                QStringLiteral("history.replaceState(history.state, '', %1);").arg(wbjs::string(m_pageUrl.toString())),
                QWebEngineScript::ApplicationWorld);
        if (url.scheme() == QLatin1String(wbSchemeHandler::schemeName()) || url == m_pendingOwnUrl)
            return;
        QPointer<wb> self(this);
        const QString text = url.toString();
        raiseEvent([self, text] {
            if (self)
                Q_EMIT self->NavigateComplete2(text);
        });
    });
    connect(m_view, &QWebEngineView::printFinished, this, [this](bool ok) {
        m_printer.reset();
        Q_EMIT PrintComplete(ok);
    });
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this, [this](const QString &, bool ok) {
        m_printer.reset();
        Q_EMIT PrintComplete(ok);
    });

    // Start on a blank page, so the first page can be written at once.
    m_pendingOwnUrl = QUrl(QStringLiteral("about:blank"));
    m_page->load(m_pendingOwnUrl);
    if (!waitUntil([this] { return m_documentLoaded; }, startupTimeoutMs()))
        platform::messageBox(QStringLiteral("Error in loading Page"), 0);
}

wb::~wb()
{
    if (m_printer)
        handOverPrint();
    if (m_handler)
        m_handler->removePages(m_id);
    delete m_view;
    m_view = nullptr;
    delete m_page;
    m_page = nullptr;
}

void wb::handOverPrint()
{
    // The engine still reads the page and writes to the printer: they stay,
    // on their own, until the print is done.
    m_page->openExternal = nullptr;
    m_page->mainFrameRefused = nullptr;
    m_page->frameKey = nullptr;
    m_page->setWebChannel(nullptr, QWebEngineScript::ApplicationWorld);
    QObject::disconnect(m_page, nullptr, this, nullptr);
    QObject::disconnect(m_view, nullptr, this, nullptr);
    m_view->hide();
    m_view->setParent(nullptr);
    m_page->setParent(m_view);
    QWebEngineView *view = m_view;
    std::shared_ptr<QPrinter> printer(m_printer.release());
    const auto finished = [view, printer] {
        auto &views = printingViews();
        views.erase(std::remove(views.begin(), views.end(), view), views.end());
        view->deleteLater();
    };
    connect(view, &QWebEngineView::printFinished, view, finished);
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, view, finished);
    printingViews().push_back(view);
    m_view = nullptr;
    m_page = nullptr;
}

bool wb::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    wbqueue::WaitScope scope;
    wbinput::waitStarted();
    const auto inputWaits = qScopeGuard(&wbinput::waitEnded);
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        waitLoops().push_back(&loop);
        QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
        // Called from inside the delivery of a posted event, the engine's own
        // posted work would wait for that delivery to end; deliver it.
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [] { QCoreApplication::sendPostedEvents(); });
        tick.start(2);
        // The window takes input meanwhile; what the user asks for waits
        // (wbinput.h), so no command starts in the middle of a read.
        loop.exec();
        auto &loops = waitLoops();
        loops.erase(std::remove(loops.begin(), loops.end(), &loop), loops.end());
    }
    return true;
}

void wb::setdocument(const QString &str, bool setfocus)
{
    setdocument(str, QString(), setfocus);
}

void wb::setdocument(const QString &str, const QString &stateScript, bool setfocus)
{
    const quint64 identity = nextPageIdentity();
    m_askedIdentity = identity;
    m_askedText = str;
    m_askedState = stateScript;
    m_askedFocus = setfocus;
    if (wbqueue::isBusy()) {
        QPointer<wb> self(this);
        wbqueue::defer([self, str, stateScript, setfocus, identity] {
            if (self)
                self->writeDocument(str, stateScript, setfocus, identity);
        });
        return;
    }
    writeDocument(str, stateScript, setfocus, identity);
}

quint64 wb::shownIdentity() const
{
    // (A page that went elsewhere by itself no longer stands under our address.)
    if (m_notAnswering || !showsOwnPage() || !m_pendingOwnUrl.isEmpty())
        return 0;
    return m_shownIdentity;
}

void wb::writeAgain()
{
    const QString text = m_askedText;
    const QString state = m_askedState;
    setdocument(text, state, m_askedFocus);
}

QString wb::withScriptAtEnd(const QString &page, QString script)
{
    script.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    const QString element = QStringLiteral("<script>") + script + QStringLiteral("</script>");
    const qsizetype end = page.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    if (end < 0)
        return page + element;
    QString out = page;
    out.insert(end, element);
    return out;
}

namespace {

// The part of an item page before its body, without its title: pages of
// the same template share it. Empty for a page that is not an item page.
QString itemShell(const QString &text)
{
    const qsizetype body = text.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (body < 0)
        return QString();
    QString shell = text.left(body);
    if (!shell.contains(QLatin1String("<meta name=\"items-in-place\">"), Qt::CaseInsensitive))
        return QString();
    const qsizetype title = shell.indexOf(QLatin1String("<title"), 0, Qt::CaseInsensitive);
    const qsizetype titleEnd = shell.indexOf(QLatin1String("</title>"), title, Qt::CaseInsensitive);
    if (title >= 0 && titleEnd > title)
        shell.remove(title, titleEnd + 8 - title);
    return shell;
}

// The size of the bytes as a data: address holds them (what the engine
// weighs against its limit), counted without making it.
qsizetype percentEncodedSize(const QByteArray &bytes)
{
    // What each byte takes there: itself, or "%XX" (by a table: pages near
    // the limit run to megabytes).
    static const auto weights = [] {
        std::array<quint8, 256> w{};
        for (int c = 0; c < 256; ++c) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                || c == '.' || c == '_' || c == '~';
            w[size_t(c)] = plain ? 1 : 3;
        }
        return w;
    }();
    qsizetype size = 0;
    for (const char c : bytes)
        size += weights[quint8(c)];
    return size;
}

QString bodyOf(const QString &text)
{
    const qsizetype body = text.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    return body < 0 ? QString() : text.mid(body);
}

// The title element's text as written (the page's parser reads it).
QString titleOf(const QString &text)
{
    const qsizetype start = text.indexOf(QLatin1String("<title>"), 0, Qt::CaseInsensitive);
    const qsizetype end = text.indexOf(QLatin1String("</title>"), start, Qt::CaseInsensitive);
    if (start < 0 || end < start)
        return QString();
    return text.mid(start + 7, end - start - 7);
}

} // namespace

void wb::writeDocument(const QString &str, const QString &stateScript, bool setfocus, quint64 identity)
{
    // The page shown is being replaced; until the new one is up, no page
    // has the identity of a call.
    m_shownIdentity = 0;
    m_pageClosed = false;
    m_focusRequested = setfocus;
    const clsEditor &editor = gclsEditor();
    // The page written, and the document script every page of the control
    // starts with (kept apart: the longest pages run to megabytes).
    const QString script = editor.Script() + QStringLiteral("\r\n");
    const QString text = trimAll(str);
    const bool guard = !editor.IsEditor;
    QPointer<wb> self(this);
    const QString shell = itemShell(text);
    bool newHasScripts = false;
    m_writtenInPlace = false;
    // (In place or loaded, the page comes behind the same script.)
    m_documentScript = script;
    if (guard == m_guard && !shell.isEmpty() && shell == m_itemShell && writeInPlace(text, stateScript, &newHasScripts)) {
        m_writtenInPlace = true;
        m_shownIdentity = identity;
        if (self && m_focusRequested)
            giveFocus();
        return;
    }
    if (!self)
        return;
    // Presses the user gave the page shown may still be on their way from
    // it: one round trip first (as a write in place makes), so that each
    // comes in before the page goes, to be handled after this write, in
    // the order given.
    if (m_inputGiven != m_inputCaughtUp && showsOwnPage() && !pageUnderWay()) {
        runSync(QStringLiteral("0"), QWebEngineScript::ApplicationWorld);
        if (!self)
            return;
    }
    m_documentText = stateScript.isEmpty() ? text : withScriptAtEnd(text, stateScript);
    if (guard != m_guard)
        setBridgeGuard(guard);
    const QString itemBody = shell.isEmpty() ? QString() : bodyOf(text);
    const ItemScripts itemScripts = newHasScripts ? ItemScripts::Some : ItemScripts::Unknown;
    QScopedValueRollback<bool> writing(m_writing, true);
    const auto written = [&](int timeoutMs) {
        // A new page starts in a process that answers.
        m_notAnswering = false;
        loadOwnPage(m_documentText, true, m_documentScript);
        // It starts a series of items (a new page ends the one before).
        m_itemShell = shell;
        m_itemBody = itemBody;
        m_itemScripts = itemScripts;
        // (The page before may turn out not to answer meanwhile: then this
        // one cannot come into its process.)
        waitUntil([this, self] { return !self || m_ownLoadDone || m_notAnswering || m_overdue; }, timeoutMs);
        return !self || (m_ownLoadDone && !m_notAnswering);
    };
    QElapsedTimer asked;
    asked.start();
    bool done = written(waitTimeoutMs());
    if (!done && self && !m_ownCameIn) {
        // The page never came into its process: the script of the page
        // before still holds it, or it died. Ended, the page gets one more
        // try in a fresh process, in what is left of its time.
        m_notAnswering = true;
        endPageProcess();
        const qint64 left = qMax<qint64>(kFreshTryMs, waitTimeoutMs() - asked.elapsed());
        done = !self || written(int(qMin<qint64>(left, waitTimeoutMs())));
    }
    if (!self)
        return;
    if (!done) {
        // The page came in and did not load: it holds its process itself
        // (or it died of it). It is not waited for again.
        if (m_processClosed)
            showStoppedPage(true);
        else
            pageNotAnswering();
        if (!self)
            return;
    } else {
        m_shownIdentity = identity;
    }
    if (m_focusRequested)
        giveFocus();
}

bool wb::writeInPlace(const QString &text, const QString &stateScript, bool *newHasScripts)
{
    // Only over a page of ours that is up and answering, with nothing of
    // it under way.
    if (!m_ownLoadDone || pageUnderWay() || !showsOwnPage() || m_itemScripts == ItemScripts::Some)
        return false;
    static const QString call = QLatin1Char('(') + wbresources::inPlaceScript().trimmed() + QLatin1Char(')');
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    const QString body = bodyOf(text);
    QString state = stateScript;
    state.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    const QString script = call + QStringLiteral("(%1,%2,%3,%4,%5)")
                                      .arg(wbjs::string(token), wbjs::string(body), wbjs::string(titleOf(text)),
                                           wbjs::string(state),
                                           m_itemScripts == ItemScripts::Unknown ? wbjs::string(m_itemBody)
                                                                                 : QStringLiteral("null"));
    QPointer<wb> self(this);
    const QString done = runSync(script, QWebEngineScript::ApplicationWorld).toString();
    if (!self)
        return false;
    if (done == QLatin1String("current"))
        m_itemScripts = ItemScripts::Some;
    if (done == QLatin1String("new"))
        *newHasScripts = true;
    if (done != QLatin1String("ok"))
        return false;
    // The page now shown; a reload of it shows it too.
    noteReplaced();
    m_token = token;
    m_itemScripts = ItemScripts::None;
    m_itemBody.clear();
    m_documentText = stateScript.isEmpty() ? text : withScriptAtEnd(text, stateScript);
    // Kept for a reload, under the address the page shows.
    if (m_handler)
        m_handler->setPage(m_id, m_generation, wbPage::sealed(m_documentText, m_documentScript));
    return true;
}

void wb::loadOwnPage(const QString &html, bool bridged, const QString &documentScript)
{
    if (!m_handler || !m_page)
        return;
    ++m_generation;
    m_shownIdentity = 0;
    // Every page of ours carries the policy, wherever it is loaded from.
    const QByteArray bytes = wbPage::sealed(html, documentScript);
    // The page is kept under our own address in any case: pages too large
    // for a data: address load from there, and so does a reload.
    const QUrl url = m_handler->setPage(m_id, m_generation, bytes);
    noteReplaced();
    m_pageUrl = bridged ? url : QUrl();
    // Its events carry its address (of the page before, only keys are heard).
    m_token = url.toString();
    m_pendingOwnUrl = url;
    m_inputCaughtUp = m_inputGiven;
    m_ownLoadDone = false;
    m_ownCameIn = false;
    m_processClosed = false;
    // Only the next item of a series is written in place of the page shown:
    // any other page of ours ends the series.
    endSeries();
    // A page with show-me items is watched once it is up (the one before is
    // asked no more, though a question it has not answered still counts).
    m_watching = bridged && html.contains(QLatin1String("data-showme"));
    m_watchTimer->stop();
    m_expectLoad = true;
    m_channelTimer->stop();
    // Written in place (a data: address with our page's address as its base)
    // the page loads about a tenth faster than through the scheme handler.
    constexpr qsizetype kMaxUrl = 2 * 1024 * 1024 - 4096;
    // (A page already past the limit is not counted.)
    const bool small = bytes.size() * 3 + 64 <= kMaxUrl
        || (bytes.size() + 64 <= kMaxUrl && percentEncodedSize(bytes) + 64 <= kMaxUrl);
    m_page->ownDataLoad = small;
    if (small)
        m_page->setContent(bytes, wbPage::htmlType(), url);
    else
        m_page->load(url);
}

void wb::pageNotAnswering()
{
    // Its script runs without end (or it ate its memory): its process is
    // ended, so that the user gets the window back, and a page of ours says
    // what happened.
    if (!m_page || (m_notAnswering && m_processEnded))
        return;
    m_notAnswering = true;
    wakeWaits();
    QPointer<wb> self(this);
    endPageProcess();
    if (!self)
        return;
    m_overdue = false;
    showStoppedPage(false);
}

bool wb::endPageProcess()
{
    // Awaited, so that the next page never starts in the dying process, and
    // the end of the load it cut off is not taken for the next one's.
    QPointer<wb> self(this);
    m_processEnded = false;
    if (!m_page || !platform::endProcess(m_page->renderProcessPid()))
        return false;
    QScopedValueRollback<bool> ending(m_endingProcess, true);
    waitUntil([this, self] { return !self || m_processEnded; }, kProcessEndTimeoutMs);
    if (self)
        waitLoadEnded();
    return self && m_processEnded;
}

void wb::waitLoadEnded()
{
    QPointer<wb> self(this);
    if (m_loading || !m_pendingOwnUrl.isEmpty())
        waitUntil([this, self] { return !self || (!m_loading && m_pendingOwnUrl.isEmpty()); }, kLoadEndTimeoutMs);
}

void wb::showStoppedPage(bool closed)
{
    // Written without waiting: the handler that found the page dead goes on,
    // and reads before the new page is up give nothing at once.
    if (!m_page)
        return;
    QPointer<wb> self(this);
    waitLoadEnded();
    if (!self || !m_page)
        return;
    m_documentScript.clear();
    m_documentText = stoppedPage(closed);
    loadOwnPage(m_documentText, true);
    if (closed)
        m_pageClosed = true;
}

void wb::endSeries()
{
    m_itemShell.clear();
    m_itemBody.clear();
    m_itemScripts = ItemScripts::Unknown;
}

void wb::setBridgeGuard(bool guard)
{
    m_guard = guard;
    if (!m_page)
        return;
    QWebEngineScriptCollection &scripts = m_page->scripts();
    for (const QWebEngineScript &old : scripts.find(bridgeScriptName()))
        scripts.remove(old);
    QWebEngineScript bridge;
    bridge.setName(bridgeScriptName());
    bridge.setWorldId(QWebEngineScript::ApplicationWorld);
    bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridge.setRunsOnSubFrames(false);
    bridge.setSourceCode(bridgeCall(guard));
    scripts.insert(bridge);
}

void wb::installBridge()
{
    // The listeners came with the page; the channel comes shortly after,
    // once the reads that usually follow a new page are done, and not at all
    // when the next page comes first. Events in between are held by the page.
    if (!m_page)
        return;
    // A page process new to this control may make pages without the
    // control's scripts: its first page, and after a page process died,
    // every page of the fresh one may lack them. In a process new to the
    // control they come at once, before any read or write that follows
    // (they do nothing where they are already); after that each page loaded
    // is looked at, and one without them gets them then.
    const qint64 process = m_page->renderProcessPid();
    if (process != m_bridgeProcess) {
        m_bridgeProcess = process;
        m_page->runJavaScript(bridgeCall(m_guard), QWebEngineScript::ApplicationWorld);
        m_channelTimer->start();
        return;
    }
    QPointer<wb> self(this);
    const quint64 generation = m_generation;
    m_page->runJavaScript(QStringLiteral("!!window.__qmBridge"), QWebEngineScript::ApplicationWorld,
                          [self, generation](const QVariant &present) {
                              if (!self || !self->m_page || self->m_generation != generation || !present.isValid()
                                  || present.toBool())
                                  return;
                              self->m_page->runJavaScript(bridgeCall(self->m_guard),
                                                          QWebEngineScript::ApplicationWorld);
                              self->m_channelTimer->start();
                          });
    m_channelTimer->start();
}

void wb::connectChannel()
{
    if (!showsOwnPage())
        return;
    QPointer<wb> self(this);
    const quint64 generation = m_generation;
    m_page->runJavaScript(channelCall(), QWebEngineScript::ApplicationWorld, [self, generation](const QVariant &up) {
        // Not there yet: again shortly, for the same page.
        if (self && up.isValid() && !up.toBool() && self->m_generation == generation && !self->m_channelTimer->isActive())
            self->m_channelTimer->start();
    });
}

// ---- keys while the page is awaited ----------------------------------------

bool wb::showsOwnPage() const
{
    return m_page && !m_pageUrl.isEmpty() && m_page->url() == m_pageUrl;
}

bool wb::pageUnderWay() const
{
    return !m_page || m_notAnswering || m_loading || m_expectLoad || !m_pendingOwnUrl.isEmpty();
}

bool wb::keysNeedAsking() const
{
    // A page of ours shown takes keys once it is known to have its
    // listeners and to have drawn itself (before that the engine drops
    // them); one whose show-me item may hold its process answers first,
    // every time. (A page not shown draws nothing; its screen takes no keys.)
    return showsOwnPage() && m_view->isVisible() && (m_keysConfirmed != m_generation || m_watching);
}

bool wb::keysWait() const
{
    if (!m_page || !m_view)
        return false;
    return wbqueue::isBusy() || pageUnderWay() || keysNeedAsking();
}

bool wb::holdInput(QWidget *target, const QInputEvent &event)
{
    if (m_releasingKeys)
        return false;
    const QEvent::Type type = event.type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (m_heldInput.empty() && (!key || !keysWait())) {
        if (type != QEvent::MouseMove)
            ++m_inputGiven;
        return false;
    }
    m_heldInput.push_back({std::unique_ptr<QInputEvent>(event.clone()), target});
    m_keysProbed = false;
    releaseKeysSoon();
    return true;
}

void wb::releaseKeysSoon()
{
    if (m_heldInput.empty() || m_releasePosted)
        return;
    m_releasePosted = true;
    QPointer<wb> self(this);
    wbqueue::soon(this, [self] {
        if (!self)
            return;
        self->m_releasePosted = false;
        self->releaseKeys();
    });
}

void wb::releaseKeys()
{
    if (m_heldInput.empty() || m_releasingKeys)
        return;
    // A screen behind a dialog that opened meanwhile takes none of the keys
    // pressed on it.
    if (!m_view || wbinput::blockedByModal(m_view)) {
        m_heldInput.clear();
        return;
    }
    // Given once the wait, the load or the page's replacement is over.
    if (wbqueue::isBusy() || pageUnderWay())
        return;
    if (keysNeedAsking() && !m_keysProbed) {
        probeKeys();
        return;
    }
    m_keysProbed = false;
    QWidget *keys = m_view->focusProxy() ? m_view->focusProxy() : m_view;
    QPointer<QWidget> guard(keys);
    QPointer<wb> self(this);
    std::deque<HeldInput> input;
    input.swap(m_heldInput);
    QScopedValueRollback<bool> releasing(m_releasingKeys, true);
    for (const HeldInput &held : input) {
        if (!self || !guard)
            return;
        const QEvent::Type type = held.event->type();
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        QWidget *target = key ? keys : held.target.data();
        if (!target)
            continue;
        if (type != QEvent::MouseMove)
            ++m_inputGiven;
        QCoreApplication::sendEvent(target, held.event.get());
    }
}

void wb::probeKeys()
{
    if (!m_page || m_probingFor == m_generation)
        return;
    m_probingFor = m_generation;
    QPointer<wb> self(this);
    const quint64 generation = m_generation;
    m_page->runJavaScript(QLatin1String(kKeyProbe), QWebEngineScript::ApplicationWorld,
                          [self, generation](const QVariant &state) {
                              if (!self)
                                  return;
                              if (self->m_probingFor == generation)
                                  self->m_probingFor = 0;
                              self->pageAnswered();
                              if (self->m_generation == generation && state.toInt() == 2) {
                                  self->m_keysConfirmed = generation;
                                  self->m_keysProbed = true;
                                  self->releaseKeys();
                                  return;
                              }
                              // Its listeners or its first frame are not
                              // there yet (or another page came): again.
                              QTimer::singleShot(kKeyProbeMs, self, [self] {
                                  if (self)
                                      self->releaseKeys();
                              });
                          });
}

// ---- a page whose show-me item may hold its process ----------------------------

void wb::pingPage()
{
    if (!showsOwnPage() || !m_watching || m_notAnswering || m_pingSince.isValid())
        return;
    // Its time counts from its last answer: it is given up once it has
    // answered nothing for that long.
    m_pingSince.start();
    if (!m_answered.isValid())
        m_answered.start();
    m_silentTimer->start(int(qMax<qint64>(0, waitTimeoutMs() - m_answered.elapsed())));
    QPointer<wb> self(this);
    // Any answer of the process will do: it is not held.
    m_page->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld, [self](const QVariant &) {
        if (self)
            self->pageAnswered();
    });
}

void wb::pageAnswered()
{
    m_answered.start();
    if (!m_pingSince.isValid())
        return;
    m_pingSince.invalidate();
    m_silentTimer->stop();
    if (m_watching)
        m_watchTimer->start();
}

void wb::pageSilent()
{
    if (!m_pingSince.isValid())
        return;
    // A wait for the page ends now; outside one, it is given up at once.
    m_overdue = true;
    wakeWaits();
    QPointer<wb> self(this);
    wbqueue::defer([self] {
        if (self && self->m_overdue)
            self->pageNotAnswering();
    });
}

void wb::endWatch()
{
    m_watchTimer->stop();
    m_silentTimer->stop();
    m_pingSince.invalidate();
    m_answered.invalidate();
    m_overdue = false;
    m_probingFor = 0;
}

void wb::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // A page that we do not write (a reload, a navigation) ends the
        // series of items, and takes the place of the page written.
        if (m_pendingOwnUrl.isEmpty()) {
            endSeries();
            m_shownIdentity = 0;
        }
        // Whatever comes is asked before it gets keys.
        m_keysConfirmed = 0;
        m_loading = true;
        m_expectLoad = false;
        m_ownCutShort = false;
        return;
    }
    m_loading = false;
    // A navigation the page starts while our page loads, and that the
    // filter refuses, ends the loading of our page: the end is reported
    // under the refused address, with our page shown as far as it came.
    const bool cutShort = !m_pendingOwnUrl.isEmpty() && m_page->url() == m_pendingOwnUrl
        && info.status() == QWebEngineLoadingInfo::LoadStoppedStatus;
    // (Should our own load still report its end after that, it is ours too.)
    const bool lateEnd = m_ownCutShort && m_pendingOwnUrl.isEmpty()
        && (info.url() == m_pageUrl || info.url().scheme() == QLatin1String("data"));
    m_ownCutShort = false;
    const bool own = lateEnd
        || (!m_pendingOwnUrl.isEmpty()
            && (info.url() == m_pendingOwnUrl || cutShort
                || (m_page->ownDataLoad && info.url().scheme() == QLatin1String("data"))));
    if (own)
        m_page->ownDataLoad = false;
    if (own || info.status() != QWebEngineLoadingInfo::LoadStoppedStatus)
        m_expectLoad = false;
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) {
        if (own) {
            m_pendingOwnUrl.clear();
            m_ownLoadDone = true;
            if (cutShort) {
                m_ownCutShort = true;
                if (showsOwnPage())
                    installBridge();
            }
        }
        wakeWaits();
        releaseKeysSoon();
        return;
    }
    m_documentLoaded = true;
    const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    if (ok && !m_pageUrl.isEmpty() && (own || m_page->url() == m_pageUrl)) {
        m_notAnswering = false; // a page of ours is up in a live process
        // Our page (written now, or loaded again): attach the page bridge.
        // Reads issued from here on run after it.
        installBridge();
    }
    if (own) {
        // A page we wrote ourselves: no event, as the old control's
        // document.write raised none (a window that rebuilds itself on
        // DocumentComplete would otherwise never stop).
        m_pendingOwnUrl.clear();
        m_ownLoadDone = true;
        wakeWaits();
        if (ok && m_watching) {
            m_answered.start();
            pingPage();
        }
        releaseKeysSoon();
        if (!m_errorFor.isEmpty()) {
            const QString failed = m_errorFor;
            m_errorFor.clear();
            QPointer<wb> self(this);
            raiseEvent([self, failed] {
                if (self)
                    Q_EMIT self->DocumentComplete(failed);
            });
        }
        return;
    }
    wakeWaits();
    releaseKeysSoon();
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus
        && info.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain) {
        // The server cannot be reached: show the page the screens know.
        m_errorFor = info.url().toString();
        loadOwnPage(QString::fromLatin1(kErrorPage), false);
        return;
    }
    if (m_focusRequested && m_view && m_view->isVisible())
        giveFocus();
    QPointer<wb> self(this);
    const QString url = info.url().toString();
    raiseEvent([self, url] {
        if (self)
            Q_EMIT self->DocumentComplete(url);
    });
}

void wb::onPageEvent(const QVariantMap &event)
{
    // Events of the page now shown count. Of a page of ours replaced lately
    // only a key counts: pressed before the page went, it is the user's next
    // press, where a click or a change belonged to what that page showed.
    // Any other event, or one that does not carry a token of ours, is dropped.
    const bool current = showsOwnPage() && event.value(QStringLiteral("page")).toString() == m_token;
    if (!current && !lateKey(event))
        return;
    const PageEvent pageEvent = PageEvent::fromVariant(event);
    static const QStringList kinds = {QStringLiteral("click"), QStringLiteral("dblclick"), QStringLiteral("rclick"),
                                      QStringLiteral("keydown"), QStringLiteral("keyup"), QStringLiteral("input")};
    if (!kinds.contains(pageEvent.kind))
        return;
    QPointer<wb> self(this);
    raiseEvent([self, pageEvent, current] {
        if (!self)
            return;
        // As for held keys: a screen behind a dialog that opened meanwhile
        // takes none of the keys pressed on it.
        if (!current && (!self->m_view || wbinput::blockedByModal(self->m_view)))
            return;
        self->deliver(pageEvent);
    });
}

void wb::noteReplaced()
{
    if (m_token.isEmpty() || !showsOwnPage())
        return;
    m_replaced.push_back({m_token, m_page->url()});
    while (m_replaced.size() > kReplacedKept)
        m_replaced.pop_front();
}

bool wb::lateKey(const QVariantMap &event) const
{
    const QString kind = event.value(QStringLiteral("kind")).toString();
    if (kind != QLatin1String("keydown") && kind != QLatin1String("keyup"))
        return false;
    const QString token = event.value(QStringLiteral("page")).toString();
    // It comes from that page, still shown or on its way out, or from our
    // page written in its place: never from a page that is not ours.
    const QUrl shown = m_page ? m_page->url() : QUrl();
    return std::any_of(m_replaced.cbegin(), m_replaced.cend(), [&](const Replaced &page) {
        return page.token == token && (page.url == shown || showsOwnPage());
    });
}

void wb::onFrameKey(const PageEvent &event)
{
    // A key of a frame of the page now shown, once it is up (the frame
    // goes with its page).
    if (!showsOwnPage() || !m_pendingOwnUrl.isEmpty() || m_notAnswering)
        return;
    QPointer<wb> self(this);
    raiseEvent([self, event] {
        if (self)
            self->deliver(event);
    });
}

const PageEvent *wb::eventInDelivery()
{
    return deliveredEvent();
}

void wb::setPrintDialog(PrintDialog dialog)
{
    printDialog() = std::move(dialog);
}

void wb::deliver(const PageEvent &event)
{
    m_currentEvent = event;
    // Handlers may open dialogs whose pages raise events of their own.
    const PageEvent delivered = event;
    QScopedValueRollback<const PageEvent *> inDelivery(deliveredEvent(), &delivered);
    if (event.kind == QLatin1String("click"))
        Q_EMIT Click(event.funcName, event.objWithFunc, event.srcObj);
    else if (event.kind == QLatin1String("dblclick"))
        Q_EMIT DBLClick(event.funcName, event.objWithFunc, event.srcObj);
    else if (event.kind == QLatin1String("rclick"))
        Q_EMIT RClick(event.funcName, event.objWithFunc, event.srcObj);
    else if (event.kind == QLatin1String("keydown"))
        Q_EMIT KeyDown(event.keyCode, event.srcObj);
    else if (event.kind == QLatin1String("keyup"))
        Q_EMIT KeyUp(event.keyCode, event.srcObj);
    else if (event.kind == QLatin1String("input"))
        Q_EMIT Input(event.srcObj);
}

void wb::giveFocus()
{
    // The view's focus is the page's: keys go to the focused element, else
    // to the body.
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
}

void wb::openExternal(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        platform::openMailAddress(url);
    else
        platform::openWebPage(url);
}

QWebEnginePage *wb::Document() const
{
    return m_page;
}

QWebEngineView *wb::browser() const
{
    return m_view;
}

QString wb::url() const
{
    return m_page ? m_page->url().toString() : QString();
}

void wb::Navigate2(const QString &URL, const QVariant &, const QString &, const QByteArray &PostData,
                   const QString &Headers)
{
    if (!m_page)
        return;
    const QUrl url(URL.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    QWebEngineHttpRequest request(url, PostData.isEmpty() ? QWebEngineHttpRequest::Get
                                                          : QWebEngineHttpRequest::Post);
    if (!PostData.isEmpty())
        request.setPostData(PostData);
    const QStringList lines = Headers.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        request.setHeader(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toUtf8());
    }
    if (wbPage::classify(url, true, true) == NavigationVerdict::Inside) {
        m_expectLoad = true;
    }
    endSeries();
    m_shownIdentity = 0;
    m_page->load(request);
}

void wb::Refresh2(const QVariant &level)
{
    if (!m_page)
        return;
    m_expectLoad = true;
    endSeries();
    m_shownIdentity = 0;
    if (showsOwnPage()) {
        // Our page, again from where it is kept.
        m_page->load(m_pageUrl);
        return;
    }
    const bool bypassCache = platform::wholeNumber<qint32>(level) == 3;
    m_page->triggerAction(bypassCache ? QWebEnginePage::ReloadAndBypassCache : QWebEnginePage::Reload);
}

void wb::ExecWB(qint32 cmdID, qint32 cmdexecopt, const QVariant &, QVariant *)
{
    if (!m_page || !m_view)
        return;
    switch (cmdID) {
    case 6: { // print
        if (m_printer)
            return; // one print job at a time
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (cmdexecopt != 2) {
            QPointer<wb> self(this);
            bool accepted = false;
            if (printDialog()) {
                accepted = printDialog()(*printer, this);
            } else {
                QPrintDialog dialog(printer.get(), this);
                accepted = dialog.exec() == QDialog::Accepted;
            }
            if (!self || !accepted || !m_page)
                return;
        }
        m_printer = std::move(printer);
        if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty()) {
            // The engine writes the PDF itself, with the page's text.
            m_page->printToPdf(m_printer->outputFileName(), m_printer->pageLayout(), m_printer->pageRanges());
        } else {
            m_view->print(m_printer.get());
        }
        break;
    }
    case 12:
        m_page->triggerAction(QWebEnginePage::Copy);
        break;
    case 17:
        m_page->triggerAction(QWebEnginePage::SelectAll);
        break;
    default:
        break; // other commands are not supported; the failure is ignored
    }
}

void wb::StopWB()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Stop);
}

void wb::setfocus()
{
    giveFocus();
}

qint32 wb::getWidth()
{
    const QVariant v = runSync(QStringLiteral("document.body?document.body.scrollWidth:null"));
    const std::optional<double> pixels = platform::numberOf(v);
    return pixels ? platform::wholeNumber<qint32>(*pixels * 15).value_or(0) : 0;
}

qint32 wb::getHeight()
{
    const QVariant v = runSync(QStringLiteral("document.body?document.body.scrollHeight:null"));
    const std::optional<double> pixels = platform::numberOf(v);
    return pixels ? platform::wholeNumber<qint32>(*pixels * 15).value_or(0) : 0;
}

int wb::ReadyState() const
{
    return (m_loading || m_expectLoad || !m_pendingOwnUrl.isEmpty()) ? 1 : 4;
}

bool wb::waitReady(int timeoutMs)
{
    return waitUntil([this] { return ReadyState() == 4; }, timeoutMs);
}

// ---- reads -----------------------------------------------------------------

QVariant wb::runSync(const QString &script, quint32 world)
{
    // A page that stopped answering is not asked again.
    if (!m_page || m_notAnswering)
        return QVariant();
    struct Call
    {
        bool done = false;
        QVariant result;
    };
    auto call = std::make_shared<Call>();
    m_page->runJavaScript(wbjs::guarded(script), world, [call](const QVariant &result) {
        call->result = result;
        call->done = true;
        wakeWaits();
    });
    QPointer<wb> self(this);
    const quint64 given = m_inputGiven;
    if (!waitUntil([call, self] { return call->done || !self || self->m_notAnswering || self->m_overdue; },
                   waitTimeoutMs())
        || (self && !call->done && self->m_overdue)) {
        if (self)
            pageNotAnswering();
        return QVariant();
    }
    // The page has answered after every press given to it before the call:
    // their events are in.
    if (self && call->done)
        m_inputCaughtUp = qMax(m_inputCaughtUp, given);
    return call->done ? call->result : QVariant();
}

void wb::runAsync(const QString &script, quint32 world)
{
    if (m_page)
        m_page->runJavaScript(QStringLiteral("try{%1}catch(e){}").arg(script), world);
}

QVariant wb::eval(const QString &expression)
{
    return runSync(expression);
}

QVariantList wb::batch(const QStringList &expressions)
{
    QStringList parts;
    parts.reserve(expressions.size());
    for (const QString &e : expressions)
        parts.append(wbjs::guarded(e));
    const QVariant v = runSync(QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']'));
    QVariantList list = v.toList();
    while (list.size() < expressions.size())
        list.append(QVariant());
    return list;
}

QVariant wb::global(const QString &name)
{
    if (wbjs::isIdentifier(name))
        return runSync(QStringLiteral("(typeof %1==='undefined'||typeof %1==='function')?null:%1").arg(name));
    return runSync(QStringLiteral("window[%1]").arg(wbjs::string(name)));
}

QVariant wb::call(const QString &function, const QVariantList &args)
{
    QString fn;
    if (wbjs::isIdentifier(function))
        fn = QStringLiteral("(typeof %1==='function'?%1:null)").arg(function);
    else
        fn = QStringLiteral("window[%1]").arg(wbjs::string(function));
    return runSync(QStringLiteral("(function(f,a){return typeof f==='function'?f.apply(window,a):null;})(%1,%2)")
                       .arg(fn, wbjs::value(args)));
}

bool wb::exists(const PageRef &ref)
{
    return runSync(QStringLiteral("%1!==null").arg(ref.js()), QWebEngineScript::ApplicationWorld).toBool();
}

int wb::count(const QString &id)
{
    const QVariant v = runSync(QStringLiteral(
                                   "(function(k){var l=document.getElementsByTagName('*'),n=0,j;"
                                   "for(j=0;j<l.length;j++)if(l[j].id===k)n++;"
                                   "if(!n)for(j=0;j<l.length;j++)if(l[j].getAttribute('name')===k)n++;return n;})(%1)")
                                   .arg(wbjs::string(id)));
    return platform::wholeNumber<qint32>(v).value_or(0);
}

static QString propertyRead(const QString &element, const QString &name)
{
    // A property where the element has it, else the attribute of that name
    // (the old engine showed unknown attributes as properties).
    return QStringLiteral("(function(e,n){if(!e)return null;if(n in e){var v=e[n];"
                          "return (typeof v==='object'||typeof v==='function')&&v!==null?String(v):v;}"
                          "var a=e.getAttribute(n);if(a!==null)return a;"
                          "var l=n.toLowerCase();for(var k in e){if(k.toLowerCase()===l){v=e[k];"
                          "return typeof v==='object'||typeof v==='function'?null:v;}}return null;})(%1,%2)")
        .arg(element, wbjs::string(name));
}

QString wb::value(const PageRef &ref)
{
    return runSync(QStringLiteral("(function(e){if(!e)return null;var v=e.value;"
                                  "return v===undefined||v===null?null:String(v);})(%1)")
                       .arg(ref.js()),
                   QWebEngineScript::ApplicationWorld)
        .toString();
}

bool wb::checked(const PageRef &ref)
{
    return runSync(QStringLiteral("(function(e){return e?e.checked===true:null;})(%1)").arg(ref.js()),
                   QWebEngineScript::ApplicationWorld).toBool();
}

QString wb::innerHTML(const PageRef &ref)
{
    return runSync(QStringLiteral("(function(e){return e?e.innerHTML:null;})(%1)").arg(ref.js()),
                   QWebEngineScript::ApplicationWorld).toString();
}

QString wb::outerHTML(const PageRef &ref)
{
    return runSync(QStringLiteral("(function(e){return e?e.outerHTML:null;})(%1)").arg(ref.js()),
                   QWebEngineScript::ApplicationWorld).toString();
}

QString wb::className(const PageRef &ref)
{
    return runSync(QStringLiteral("(function(e){return e?(e.getAttribute('class')||''):null;})(%1)").arg(ref.js()), QWebEngineScript::ApplicationWorld)
        .toString();
}

QVariant wb::property(const PageRef &ref, const QString &name)
{
    return runSync(propertyRead(ref.js(), name));
}

QString wb::attribute(const PageRef &ref, const QString &name)
{
    return runSync(QStringLiteral("(function(e,n){return e?e.getAttribute(n):null;})(%1,%2)")
                       .arg(ref.js(), wbjs::string(name)), QWebEngineScript::ApplicationWorld)
        .toString();
}

static QString styleName(const QString &name, bool *pixel)
{
    // pixelLeft and the like: the whole pixels of left, ...
    *pixel = name.startsWith(QLatin1String("pixel"), Qt::CaseInsensitive) && name.size() > 5;
    QString n = *pixel ? name.mid(5) : name;
    if (!n.isEmpty())
        n[0] = n.at(0).toLower();
    return n;
}

QVariant wb::style(const PageRef &ref, const QString &name)
{
    bool pixel = false;
    const QString n = styleName(name, &pixel);
    if (pixel)
        return runSync(QStringLiteral("(function(e,n){if(!e)return null;var v=parseFloat(e.style[n]);"
                                      "return isNaN(v)?0:Math.round(v);})(%1,%2)")
                           .arg(ref.js(), wbjs::string(n)));
    return runSync(QStringLiteral("(function(e,n){return e?e.style[n]:null;})(%1,%2)").arg(ref.js(), wbjs::string(n)));
}

PageElement wb::element(const PageRef &ref)
{
    // The same description the page script sends with its events.
    const QVariant v = runSync(QStringLiteral(
                                   "(function(el){if(!el||el.nodeType!==1)return null;var root=document.documentElement,p=[],x=el;"
                                   "while(x&&x!==root){var q=x.parentElement;if(!q){p=null;break;}"
                                   "p.unshift(Array.prototype.indexOf.call(q.children,x));x=q;}"
                                   "var at={};for(var i=0;i<el.attributes.length;i++)at[el.attributes[i].name.toLowerCase()]=el.attributes[i].value;"
                                   "var t=el.type,v=el.value;return {editable:el.isContentEditable===true,path:p,id:typeof el.id==='string'?el.id:'',tagName:el.tagName||'',"
                                   "hasType:typeof t==='string',type:typeof t==='string'?t:'',"
                                   "className:el.getAttribute('class')||'',value:v===undefined||v===null?'':String(v),"
                                   "checked:el.checked===true,text:(el.textContent||'').slice(0,4096),attributes:at};})(%1)")
                                   .arg(ref.js()));
    return PageElement::fromVariant(v);
}

int wb::formLength(int form)
{
    const QVariant n =
        runSync(QStringLiteral("(function(f){var x=document.forms[f];return x?x.elements.length:0;})(%1)").arg(form));
    return platform::wholeNumber<qint32>(n).value_or(0);
}

QString wb::title()
{
    return runSync(QStringLiteral("document.title")).toString();
}

// ---- writes ----------------------------------------------------------------

void wb::exec(const QString &script)
{
    runAsync(script);
}

void wb::setGlobal(const QString &name, const QVariant &value)
{
    if (wbjs::isIdentifier(name))
        runAsync(QStringLiteral("%1=%2;").arg(name, wbjs::value(value)));
    else
        runAsync(QStringLiteral("window[%1]=%2;").arg(wbjs::string(name), wbjs::value(value)));
}

void wb::setValue(const PageRef &ref, const QString &value)
{
    runAsync(QStringLiteral("(function(e,v){if(e)e.value=v;})(%1,%2);")
                 .arg(ref.js(), wbjs::string(value)),
             QWebEngineScript::ApplicationWorld);
}

void wb::setChecked(const PageRef &ref, bool checked)
{
    runAsync(QStringLiteral("(function(e,v){if(e)e.checked=v;})(%1,%2);")
                 .arg(ref.js(), checked ? QStringLiteral("true") : QStringLiteral("false")),
             QWebEngineScript::ApplicationWorld);
}

void wb::setInnerHTML(const PageRef &ref, const QString &html)
{
    runAsync(QStringLiteral("(function(e,v){if(e)e.innerHTML=v;})(%1,%2);")
                 .arg(ref.js(), wbjs::string(html)),
             QWebEngineScript::ApplicationWorld);
}

void wb::setClassName(const PageRef &ref, const QString &className)
{
    runAsync(QStringLiteral("(function(e,v){if(e)e.className=v;})(%1,%2);").arg(ref.js(), wbjs::string(className)));
}

void wb::setProperty(const PageRef &ref, const QString &name, const QVariant &value)
{
    runAsync(QStringLiteral("(function(e,n,v){if(!e)return;if(n in e)e[n]=v;else e.setAttribute(n,v);})(%1,%2,%3);")
                 .arg(ref.js(), wbjs::string(name), wbjs::value(value)));
}

void wb::setAttribute(const PageRef &ref, const QString &name, const QString &value)
{
    runAsync(QStringLiteral("(function(e,n,v){if(e)e.setAttribute(n,v);})(%1,%2,%3);")
                 .arg(ref.js(), wbjs::string(name), wbjs::string(value)));
}

void wb::setStyle(const PageRef &ref, const QString &name, const QVariant &value)
{
    bool pixel = false;
    const QString n = styleName(name, &pixel);
    QString v = wbjs::value(value);
    if (pixel)
        v = QStringLiteral("(%1)+'px'").arg(wbjs::value(QVariant(value.toDouble())));
    runAsync(QStringLiteral("(function(e,n,v){if(e)e.style[n]=v;})(%1,%2,%3);").arg(ref.js(), wbjs::string(n), v));
}

void wb::focusElement(const PageRef &ref)
{
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
    runAsync(QStringLiteral("(function(e){if(e&&e.focus)e.focus();})(%1);")
                 .arg(ref.js()),
             QWebEngineScript::ApplicationWorld);
}

// ---- PageAccess ------------------------------------------------------------------

namespace {

// A function of (element, names): one value per name, read as property() reads
// one; null for a node that is not an element.
const char *const kReadProperties =
    "function(e,names){return names.map(function(n){if(!e||e.nodeType!==1)return null;"
    "try{if(n in e){var v=e[n];return (typeof v==='object'||typeof v==='function')&&v!==null?String(v):v;}"
    "var a=e.getAttribute(n);if(a!==null)return a;"
    "var l=n.toLowerCase();for(var k in e){if(k.toLowerCase()===l){v=e[k];"
    "return typeof v==='object'||typeof v==='function'?null:v;}}}catch(x){}return null;});}";

QString functionRef(const QString &function)
{
    if (wbjs::isIdentifier(function))
        return QStringLiteral("(typeof %1==='function'?%1:null)").arg(function);
    return QStringLiteral("window[%1]").arg(wbjs::string(function));
}

QString namesArray(const QStringList &names)
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &n : names)
        quoted.append(wbjs::string(n));
    return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

QVariant wb::scriptVariable(const QString &name)
{
    return global(name);
}

void wb::setScriptVariable(const QString &name, const QVariant &value)
{
    setGlobal(name, value);
}

bool wb::callScript(const QString &function, const QVariantList &args)
{
    // An error inside the function does not make it missing.
    return runSync(QStringLiteral("(function(f,a){if(typeof f!=='function')return false;"
                                  "try{f.apply(window,a);}catch(x){}return true;})(%1,%2)")
                       .arg(functionRef(function), wbjs::value(args)))
        .toBool();
}

bool wb::callScriptWithElement(const QString &function, const QString &elementId)
{
    return runSync(QStringLiteral("(function(f,e){if(typeof f!=='function'||!e)return false;"
                                  "try{f.call(window,e);}catch(x){}return true;})(%1,%2)")
                       .arg(functionRef(function), PageRef(elementId).js()))
        .toBool();
}

QVariantList wb::elementProperties(const QString &elementId, const QStringList &names)
{
    const QVariant v = runSync(QStringLiteral("(function(e,names,read){return e?read(e,names):null;})(%1,%2,%3)")
                                   .arg(PageRef(elementId).js(), namesArray(names), QLatin1String(kReadProperties)));
    if (!v.isValid())
        return {};
    QVariantList list = v.toList();
    while (list.size() < names.size())
        list.append(QVariant());
    return list;
}

QList<QVariantList> wb::childNodeProperties(const QString &elementId, const QStringList &names)
{
    const QVariant v = runSync(QStringLiteral("(function(e,names,read){if(!e)return null;var r=[];"
                                              "for(var i=0;i<e.childNodes.length;i++)r.push(read(e.childNodes[i],names));"
                                              "return r;})(%1,%2,%3)")
                                   .arg(PageRef(elementId).js(), namesArray(names), QLatin1String(kReadProperties)));
    QList<QVariantList> rows;
    for (const QVariant &row : v.toList()) {
        QVariantList values = row.toList();
        while (values.size() < names.size())
            values.append(QVariant());
        rows.append(values);
    }
    return rows;
}

QVariant wb::elementStyle(const QString &elementId, const QString &name)
{
    return style(PageRef(elementId), name);
}
