#include "shell/splash.h"

#include "core/clsuser.h"
#include "core/utility.h"
#include "core/hooks.h"
#include "render/clseditor.h"
#include "render/clshtmlpages.h"
#include "render/pagebridge.h"
#include "render/schemehandler.h"
#include "render/wb.h"
#include "shell/main_mdi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineView>

splash::splash(main_mdi *owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner)
{
    setObjectName(QStringLiteral("splash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(6315 / 15, 3015 / 15);
    // The browser reaches past the edges so that no frame of the page shows.
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // The page of the browser controls: sealed, and filtering navigations.
    m_page = new wbPage(QWebEngineProfile::defaultProfile(), WebBrowser1);
    WebBrowser1->setPage(m_page);
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    WebBrowser1->setFocusPolicy(Qt::NoFocus);
    WebBrowser1->setGeometry(-2, -2, 6675 / 15, 3075 / 15);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    Timer1.setInterval(2000);
    // A tick during a page load waits until the load is over.
    connect(&Timer1, &QTimer::timeout, this, [this] {
        QPointer<splash> self(this);
        wb::deferWhileBusy([self] {
            if (self)
                self->Timer1_Timer();
        });
    });
    if (m_owner)
        m_owner->forms().load(this);
}

splash::~splash()
{
    if (!m_unloaded)
        hooks::isSplashLoaded() = false;
}

void splash::Form_Load()
{
    hooks::isSplashLoaded() = true;
    loadpage();
}

void splash::loadpage()
{
    setdocument(gclsHTMLPages().getSplashPage());
    Timer1.start();
}

void splash::setdocument(const QString &html, bool setfocus)
{
    Q_UNUSED(setfocus)
    // The page is set in one piece, so there is no blank page to write over
    // afterwards. Its theme files are read by their file addresses; its own
    // address is one of our scheme, like every page of ours, so that its
    // script is no local page that could read local files.
    const QString page = gclsEditor().Script() + QStringLiteral("\r\n") + trimAll(html);
    QUrl base;
    base.setScheme(QString::fromLatin1(wbSchemeHandler::schemeName()));
    base.setHost(wbSchemeHandler::pageHost());
    base.setPath(QStringLiteral("/splash"));
    m_page->showOwnPage(page, base);
    // Shown once its page is up, so that it never shows an empty window.
    connect(
        m_page, &QWebEnginePage::loadFinished, this,
        [this] {
            if (!m_unloaded)
                show();
        },
        Qt::SingleShotConnection);
}

void splash::Timer1_Timer()
{
    if (!m_ticked) {
        m_ticked = true;
        show();
        // Nothing of the splash after this: the events may close it for good.
        QCoreApplication::processEvents();
        return;
    }
    unloadMe();
}

void splash::unloadMe()
{
    if (m_owner)
        m_owner->forms().unload(this);
    else
        close();
}

void splash::closeEvent(QCloseEvent *event)
{
    Timer1.stop();
    event->accept();
    if (m_unloaded)
        return;
    m_unloaded = true;
    hooks::isSplashLoaded() = false;
    if (gclsUser().noprofile && m_owner)
        m_owner->createProfileWhenNoDialog();
}
