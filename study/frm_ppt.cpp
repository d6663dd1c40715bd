/*
 * Turns page clicks, loading and resizes into one-letter steps for the shared gclsPPT() object and
 * shows the slide page it returns. Each step goes through navigate(), which sets the zoom before
 * the page is built, so a slide fits the present size. Full screen has no flag of its own: it is
 * read from whether the m_file menu is hidden. The resize and window-state handlers act only
 * between m_loaded and m_unloaded. Code that goes on after a call which may end the window checks
 * a QPointer to itself first.
 */
#include "study/frm_ppt.h"

#include "content/clspaper.h"
#include "core/utility.h"
#include "platform/numbers.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/shellstate.h"
#include "shell/shortcuthelp.h"
#include "study/clsppt.h"
#include "study/studyids.h"
#include "study/studynotes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace {

// What full screen hides. "m_file" has to stay in the list: isFullScreen() reads its visibility,
// and without it toggleFullScreen() could never find the way back.
const char *const kMenus[] = {"m_file", "m_test", "m_qandf", "m_articlesmain", "m_page",
                              "m_help", "m_notes", "m_order", "m_report"};

} // namespace

frm_PPT::frm_PPT(main_mdi *owner) : MdiChild(QStringLiteral("frm_PPT"), QStringLiteral("Study Notes"), owner)
{
    // A click on a slide moves on once it is clear that it is no double
    // click: the double click keeps the slide and switches full screen.
    m_nextSlide = new QTimer(this);
    // One click gives one step; a repeating timer would keep paging through the slides.
    m_nextSlide->setSingleShot(true);
    // The system's own double-click time. With a shorter wait the slide could change before the
    // second click arrives to stop the timer.
    m_nextSlide->setInterval(QApplication::doubleClickInterval());
    connect(m_nextSlide, &QTimer::timeout, this, [this] { navigate(QStringLiteral("n")); });
}

frm_PPT::~frm_PPT()
{
    // Covers a window destroyed without a close event. After a normal close m_unloaded is already
    // set and this does nothing.
    Form_QueryUnload();
}

// ---- life --------------------------------------------------------------------------

void frm_PPT::Form_Load()
{
    wb *b = browser();
    connect(b, &wb::RClick, this, [this] { rbutton(); });
    connect(b, &wb::DBLClick, this, [this] {
        m_nextSlide->stop();
        toggleFullScreen();
    });
    resizeme();
    // Lets eventFilter() see the main window being restored or maximized.
    if (main_mdi *mainWindow = owner())
        mainWindow->installEventFilter(this);
    gclsPPT().zoom = getZoom();
    // The package's own caption: not that of a test started from a slide.
    setMainCaption(gclsPaper().windowCaption());
    // Set only now, so that a resize caused by the first resizeme() does not redraw a slide before
    // "f" has chosen one.
    m_loaded = true;
    navigate(QStringLiteral("f"));
    // From here on a change of size reaches resizeEvent() and draws the slide again at the new
    // zoom.
    resizeme();
}

void frm_PPT::Form_Activate()
{
    isPresentationOpen() = true;
    gclsMenu().setPPTMenu(true);
    setStatusBar();
    resizeme();
}

void frm_PPT::Form_Deactivate()
{
    isPresentationOpen() = false;
}

void frm_PPT::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    MdiChild::closeEvent(event);
}

void frm_PPT::Form_QueryUnload()
{
    if (m_unloaded)
        return;
    // Set before the menus come back: setMenusVisible() changes the main window's state, and
    // eventFilter() must not act on that during the unload.
    m_unloaded = true;
    // The menus, toolbar and status bar belong to the main window and would stay hidden after the
    // slides are gone.
    if (isFullScreen())
        setMenusVisible(true);
    clsSession &session = gclsSession();
    session.chapter_id = 0;
    session.chapter_name.clear();
    isPresentationOpen() = false;
    // The start page was hidden for the slides: closed by Esc (or any other
    // road that leaves nothing in front), the user is back on it.
    returnToStartPage();
    // The focus went with the slides' page: the screen now in front takes
    // the keys, so its shortcuts work without a click.
    QPointer<main_mdi> window(owner());
    // Waits for the event loop, so the front window is looked up after this one has finished
    // closing. The pointer is tested again inside because the call can be put off further while a
    // page is busy.
    QTimer::singleShot(0, window, [window] {
        wb::deferWhileBusy([window] {
            if (!window || !window->isVisible())
                return;
            MdiChild *front = window->ActiveForm();
            if (front && front->wb1)
                front->wb1->setfocus();
        });
    });
}

void frm_PPT::resizeEvent(QResizeEvent *event)
{
    MdiChild::resizeEvent(event);
    // resizeme() can change the size again from inside this handler; m_resizing makes those nested
    // events return here instead of recursing.
    if (!m_loaded || m_resizing || m_unloaded)
        return;
    m_resizing = true;
    QPointer<frm_PPT> self(this);
    resizeme();
    leaveFullScreenWhenRestored();
    if (self)
        navigate(QStringLiteral("r"));
    if (self)
        m_resizing = false;
}

void frm_PPT::leaveFullScreenWhenRestored()
{
    main_mdi *mainWindow = owner();
    // Neither maximized nor minimized means restored. Minimizing alone keeps full screen, so it is
    // still there when the window comes back.
    if (mainWindow && !(mainWindow->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) && isFullScreen())
        setMenusVisible(true);
}

bool frm_PPT::eventFilter(QObject *watched, QEvent *event)
{
    // The main window's state can change without a new size for this window.
    if (watched == owner() && event->type() == QEvent::WindowStateChange && m_loaded && !m_unloaded)
        leaveFullScreenWhenRestored();
    return MdiChild::eventFilter(watched, event);
}

// ---- slides ------------------------------------------------------------------------

qint16 frm_PPT::zoomFor(int widthPx, int heightPx)
{
    // Percent of the design size for each side, of which the smaller wins so the whole slide fits:
    // an area of 650 by 600 gives w = 50 and h = 75, so the zoom is 50. An area of no size still
    // gives 1, and the upper bound keeps the result within qint16.
    const qint64 h = platform::wholeNumber<qint64>(double(heightPx) / kSlideHeight * 100).value_or(1);
    const qint64 w = platform::wholeNumber<qint64>(double(widthPx) / kSlideWidth * 100).value_or(1);
    return qint16(qBound(qint64(1), qMin(h, w), qint64(32767)));
}

qint16 frm_PPT::getZoom() const
{
    // Before there is a browser the window's own size stands in for it.
    if (!wb1)
        return zoomFor(width(), height());
    return zoomFor(wb1->width(), wb1->height());
}

void frm_PPT::navigate(const QString &rec)
{
    clsPPT &ppt = gclsPPT();
    // Must come before getPage(), which builds the page with the zoom held in the shared object.
    ppt.zoom = getZoom();
    ppt.navigate(rec);
    QPointer<frm_PPT> self(this);
    browser()->setdocument(ppt.getPage(-1));
    if (self)
        setStatusBar();
}

void frm_PPT::setStatusBar()
{
    const clsPPT &ppt = gclsPPT();
    // Shows the place as "3/12"; with no current slide the panel is emptied.
    if (main_mdi *mainWindow = owner())
        mainWindow->clearstatusbar(ppt.currentpos > 0 ? QString::number(ppt.currentpos) + u'/'
                                                            + QString::number(ppt.maxslide)
                                                      : QString(),
                                   QString(), QString());
}

void frm_PPT::rbutton()
{
    if (main_mdi *mainWindow = owner()) {
        if (QMenu *items = mainWindow->menus().topMenu(QStringLiteral("m_page")))
            items->popup(QCursor::pos());
    }
}

void frm_PPT::showShortHelp()
{
    PageDialog::showModal(new shortcuthelp(owner()));
}

// ---- full screen ---------------------------------------------------------------------

bool frm_PPT::isFullScreen() const
{
    const main_mdi *mainWindow = owner();
    if (!mainWindow)
        return false;
    const QAction *file = mainWindow->menuControl(QStringLiteral("m_file"));
    return file && !file->isVisible();
}

void frm_PPT::toggleFullScreen()
{
    // The present state is passed as the wanted visibility: in full screen it is true, so the
    // menus return; otherwise they are hidden.
    setMenusVisible(isFullScreen());
}

void frm_PPT::setMenusVisible(bool v)
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    clsMenu &menu = gclsMenu();
    for (const char *name : kMenus)
        menu.menuvisible(QLatin1String(name), v);
    mainWindow->setToolbarStripVisible(v);
    mainWindow->statusBar()->setVisible(v);
    // Only the named state bits change. Leaving full screen also gives up the maximized state;
    // entering it lifts a minimized window and maximizes it.
    if (v)
        mainWindow->setWindowState(mainWindow->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    else
        mainWindow->setWindowState((mainWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

// ---- page commands and keys --------------------------------------------------------------

void frm_PPT::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    clsPPT &ppt = gclsPPT();
    // A missing or non-numeric Type counts as 0, which the studynotes branch sends to view 18.
    const qint32 type = studyids::parse(objWithFunc.attribute(QStringLiteral("Type"))).value_or(0);
    main_mdi *mainWindow = owner();
    if (funcName == QLatin1String("none")) {
        return;
    } else if (funcName == QLatin1String("starttest")) {
        ppt.takeaTest();
    } else if (funcName == QLatin1String("startquiz")) {
        ppt.takeaQuiz();
    } else if (funcName == QLatin1String("studynotes")) {
        if (!mainWindow)
            return;
        switch (type) {
        case 8: mainWindow->startnotes(19); break;
        case 7: mainWindow->startnotes(17); break;
        case 10:
        case 11:
        case 12:
        case 45:
        case 46:
        case 47: mainWindow->startnotes(qint16(type)); break;
        default: mainWindow->startnotes(18); break;
        }
    } else if (funcName == QLatin1String("notes")) {
        if (!mainWindow)
            return;
        mainWindow->startnotes(18);
        // The window is looked up after startnotes(), which may have just opened it. The id is set
        // before Option4_Click(), since that call draws the article.
        if (auto *notes = qobject_cast<studynotes *>(mainWindow->forms().find(QStringLiteral("studynotes")))) {
            notes->setCurfid(type);
            notes->Option4_Click();
        }
    } else if (funcName == QLatin1String("startpresentation")) {
        // Clamped before narrowing: 40000 becomes 32767 instead of wrapping round to -25536.
        ppt.getChapters(qint16(qBound(-32768, type, 32767)));
        navigate(QStringLiteral("f"));
    } else if (!srcObj.inLink) {
        // A press on a link of the slide is the link's alone: the slide stays.
        m_nextSlide->start();
    }
}

void frm_PPT::wb1_KeyDown(qint32 keycode, const PageElement &srcObj)
{
    QPointer<frm_PPT> self(this);
    main_mdi *mainWindow = owner();
    // Letters and blanks typed into a field of the slide must not page through the slides.
    if (mainWindow && !srcObj.takesTyping()) {
        // Browser key codes: N or Space goes on, P goes back, Home or F goes to the first slide,
        // End or L to the last.
        switch (keycode) {
        case 78:
        case 32: mainWindow->m_next_Click(); break;
        case 36:
        case 70: mainWindow->m_first_Click(); break;
        case 80: mainWindow->m_previous_Click(); break;
        case 35:
        case 76: mainWindow->m_last_Click(); break;
        case 191: mainWindow->m_keyboard_Click(); break;
        case 112: {
            // Full screen hides the menus, and Help > Contents with them:
            // F1 still opens the help there (Shift+F1 stays Test A's, off).
            const PageEvent *event = wb::eventInDelivery();
            // Without an event in delivery no modifier is assumed, so the key counts as plain F1.
            const Qt::KeyboardModifiers mods = event ? event->modifiers() : Qt::KeyboardModifiers();
            if (isFullScreen() && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
                showHelp();
            break;
        }
        default: break;
        }
    }
    // The command above may have closed this window, and webKeyDn() is handed a pointer to it.
    if (self && mainWindow)
        mainWindow->webKeyDn(keycode, srcObj, this);
}
