#pragma once
// A shown top-level window that holds one browser control, as a screen holds
// its wb1; for tests of pages in the real browser control.

#include "render/clseditor.h"
#include "render/wb.h"
#include "render/wbelement.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <QWebEngineView>
#include <QWidget>

#include <functional>
#include <memory>

namespace fixture {

// The window owns the control; deleting the window releases both.
inline wb *showBrowserWindow(QWidget *&window, int width = 640, int height = 480)
{
    window = new QWidget;
    window->resize(width, height);
    auto *layout = new QVBoxLayout(window);
    auto *control = new wb(window);
    layout->addWidget(control);
    window->show();
    return control;
}

// Clicks the control at pos with the real mouse (input the page sees as the
// user's own) until arrived() holds; false when it never does.
inline bool realClick(QWidget *window, wb *control, const QPoint &pos, const std::function<bool()> &arrived)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QWidget *target = control->browser()->focusProxy();
    if (!target)
        return false;
    // The engine drops input that comes before the page's first frame is up;
    // click again until one arrives.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::mouseClick(target, Qt::LeftButton, {}, pos);
        if (QTest::qWaitFor(arrived, 1000))
            return true;
    }
    return false;
}

// How long the user's click or key is given to reach its page: the program
// holds it until the page shown takes it (its wait over, the page loaded
// and drawn), and a busy page takes it late, which on a loaded machine
// takes a while.
constexpr int kInputArrivesMs = 30000;

// Waits until the page is loaded, laid out at the size its view has now,
// and has drawn a frame since: the engine drops input that comes before its
// first frame, a page just shown on a loaded machine takes seconds to draw,
// and a view resized meanwhile (a window fitted to the screen as it shows)
// draws at its old size a while longer, so that what is aimed at there is
// somewhere else by the time the press comes. A page that stops answering is
// waited for a few seconds only, and one not on the screen not at all (best
// effort: a page kept from drawing still gets its input).
inline bool waitPainted(wb *page, int timeoutMs = kInputArrivesMs)
{
    QPointer<wb> guard(page);
    page->waitReady(timeoutMs);
    if (!guard || !page->isVisible())
        return false;
    constexpr qint64 kSilentMs = 3000;
    QElapsedTimer silent;
    silent.start();
    // Asked again until the page answers true, or stops answering.
    const auto until = [&](const std::function<QString()> &question) {
        bool yes = false;
        (void)QTest::qWaitFor(
            [&] {
                if (!guard)
                    return true;
                const QVariant answer = guard->eval(question());
                if (answer.isValid())
                    silent.restart();
                yes = answer.toBool();
                return yes || silent.elapsed() > kSilentMs;
            },
            timeoutMs);
        return yes;
    };
    const bool sized = until([&] {
        const QWebEngineView *view = guard->browser();
        const double zoom = view->zoomFactor() > 0 ? view->zoomFactor() : 1.0;
        return QStringLiteral("Math.abs(innerWidth-%1)<=1&&Math.abs(innerHeight-%2)<=1")
            .arg(view->width() / zoom)
            .arg(view->height() / zoom);
    });
    if (!guard)
        return false;
    page->exec(QStringLiteral("window.__painted=false;requestAnimationFrame(function(){"
                              "requestAnimationFrame(function(){window.__painted=true;});});"));
    return until([] { return QStringLiteral("window.__painted!==false"); }) && sized;
}

// The centre of the first element matching a CSS selector, scrolled into
// view; a null point when there is none. Inside a zoomed part of a page (the
// slides) the engine may give the element's box unzoomed: the point is the
// one where the page finds the element.
inline QPoint centreOf(wb *page, const QString &selector)
{
    const QVariantList xy =
        page->eval(QStringLiteral("(function(s){var e=document.querySelector(s);if(!e)return null;"
                                  "e.scrollIntoView({block:'center'});var r=e.getBoundingClientRect();"
                                  "var x=r.left+r.width/2,y=r.top+r.height/2;"
                                  "var z=1,p=e;while(p&&p.nodeType===1){var v=parseFloat(getComputedStyle(p).zoom);"
                                  "if(v>0)z*=v;p=p.parentElement;}"
                                  "var c=[[x,y],[x*z,y*z],[x/z,y/z]];"
                                  "for(var i=0;i<c.length;i++){var h=document.elementFromPoint(c[i][0],c[i][1]);"
                                  "if(h&&(h===e||e.contains(h)))return [Math.round(c[i][0]),Math.round(c[i][1])];}"
                                  "return null;})(%1)")
                       .arg(wbjs::string(selector)))
            .toList();
    if (xy.size() != 2)
        return QPoint();
    return QPoint(xy[0].toInt(), xy[1].toInt());
}

// Where the element stays: its centre once two drawn frames apart find it
// at the same place, as the user aims at what has stopped moving (a page
// just shown may still be laid out again: its window resized, its text
// written in); a null point when it is not there to be pressed.
inline QPoint steadyCentreOf(wb *page, const QString &selector)
{
    QPointer<wb> guard(page);
    QPoint at = centreOf(page, selector);
    QElapsedTimer clock;
    clock.start();
    while (guard && !at.isNull() && clock.elapsed() < kInputArrivesMs) {
        waitPainted(page);
        if (!guard)
            break;
        const QPoint again = centreOf(page, selector);
        if (again == at)
            return at;
        at = again;
    }
    return guard ? at : QPoint();
}

// What the page's frames post to it, heard from now on; frameTold says
// whether one of them told it what.
inline void hearFrames(wb *page)
{
    page->eval(QStringLiteral("(function(){window.told=[];addEventListener('message',function(e){"
                              "window.told.push(String(e.data));});return 0;})()"));
}

inline bool frameTold(wb *page, const QString &what)
{
    return page->eval(QStringLiteral("window.told.indexOf(%1)>=0").arg(wbjs::string(what))).toBool();
}

// Counts, from now on, the events of a kind that reach the element (its
// own or those of what it holds); read back, so the count starts before the
// user acts. countedEvents reads the count.
inline void countEventsOn(wb *page, const QString &selector, const QString &kind)
{
    page->eval(QStringLiteral("(function(s,k){window.__gestures=0;window.__gestureTarget=s;"
                              "window.__gestureKinds=window.__gestureKinds||{};if(!window.__gestureKinds[k]){"
                              "window.__gestureKinds[k]=true;document.addEventListener(k,function(ev){"
                              "var e=document.querySelector(window.__gestureTarget);"
                              "if(e&&(e===ev.target||e.contains(ev.target)))window.__gestures++;},true);}"
                              "return 0;})(%1,%2)")
                   .arg(wbjs::string(selector), wbjs::string(kind)));
}

inline int countedEvents(wb *page)
{
    return page->eval(QStringLiteral("window.__gestures||0")).toInt();
}

// Makes the user's input (a click, a key) once and waits until the page saw
// it (counted by the page's listener named counter, or arrived() holds) or
// went: its control gone, or another page written (the input moved on).
// Never made again: input held or late reaches the page later, and a second
// would be a second press.
inline bool inputOnce(wb *control, const char *counter, const std::function<void()> &input,
                      const std::function<bool()> &arrived = {})
{
    QPointer<wb> page(control);
    const quint64 identity = control->documentIdentity();
    const QString read = QStringLiteral("window.%1||0").arg(QLatin1String(counter));
    input();
    return QTest::qWaitFor(
        [&] {
            return !page || page->documentIdentity() != identity || (arrived && arrived())
                || page->eval(read).toInt() > 0;
        },
        kInputArrivesMs);
}

// The user's own gestures on an element. The page sees them as the user's
// (trusted) input, which is all that makes page commands.
enum class Gesture { Click, DoubleClick, RightClick };

// A gesture of the mouse on the element, as a user makes it: made once at
// the element's place once the page has drawn its first frame (the engine
// drops input before that), and waited for until the page counted the
// events the element got. A gesture whose page command reached the window,
// or whose page went away with its window or was written anew, arrived.
inline bool gestureOn(wb *control, const QString &selector, Gesture gesture)
{
    QPointer<wb> page(control);
    QPointer<QWidget> surface(control->browser()->focusProxy());
    auto commands = std::make_shared<int>(0);
    const auto count = [commands](const QString &command) {
        if (!command.isEmpty())
            ++*commands;
    };
    QMetaObject::Connection counted;
    QString eventName;
    switch (gesture) {
    case Gesture::Click:
        counted = QObject::connect(control, &wb::Click, control, count);
        eventName = QStringLiteral("click");
        break;
    case Gesture::DoubleClick:
        counted = QObject::connect(control, &wb::DBLClick, control, count);
        eventName = QStringLiteral("dblclick");
        break;
    case Gesture::RightClick:
        counted = QObject::connect(control, &wb::RClick, control, count);
        eventName = QStringLiteral("contextmenu");
        break;
    }
    bool done = false;
    if (surface)
        waitPainted(page);
    const QPoint at = page && surface ? steadyCentreOf(page, selector) : QPoint();
    if (!at.isNull() && page && surface) {
        countEventsOn(page, selector, eventName);
        done = inputOnce(
            page, "__gestures",
            [&] {
                switch (gesture) {
                case Gesture::Click:
                    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
                    break;
                case Gesture::RightClick:
                    QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, at);
                    break;
                case Gesture::DoubleClick:
                    // Two presses close in time, as the window system sends them.
                    if (QWindow *window = surface->window()->windowHandle())
                        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier,
                                           surface->mapTo(surface->window(), at));
                    break;
                }
            },
            [commands] { return *commands > 0; });
    }
    if (page)
        QObject::disconnect(counted);
    return done;
}

inline bool clickOn(wb *control, const QString &selector)
{
    return gestureOn(control, selector, Gesture::Click);
}

// The pointer brought from the page's corner over the element and left there
// a moment, as a user's hand comes to what it will press: true once the page
// saw it arrive and drew its frames since (the engine's word on what the
// user sees there comes within a tenth of a second after).
inline bool hoverOn(wb *control, const QString &selector)
{
    QPointer<wb> page(control);
    QPointer<QWidget> surface(control->browser()->focusProxy());
    for (int attempt = 0; attempt < 20 && page && surface; ++attempt) {
        waitPainted(page);
        const QPoint at = centreOf(page, selector);
        if (at.isNull())
            return false;
        countEventsOn(page, selector, QStringLiteral("pointerover"));
        QTest::mouseMove(surface, QPoint(1, 1));
        QTest::mouseMove(surface, at);
        if (QTest::qWaitFor([page] { return !page || countedEvents(page) > 0; }, 1000)) {
            if (!page || !waitPainted(page))
                return false;
            QTest::qWait(200);
            return true;
        }
    }
    return false;
}

// A drag with the real mouse, as a user makes it: pressed on the centre of
// the element from, moved in steps to the centre of the element to, let go
// there. True once the page has seen the press on from and the release; a
// press that never arrived (input before the page's first frame is dropped)
// is made again.
inline bool dragOn(wb *control, const QString &from, const QString &to)
{
    QPointer<wb> page(control);
    QPointer<QWidget> surface(control->browser()->focusProxy());
    // Where an element is now, without scrolling; a null point when it is
    // not there to be pressed.
    const auto pointOf = [page](const QString &selector) {
        const QVariantList xy =
            page->eval(QStringLiteral("(function(s){var e=document.querySelector(s);if(!e)return null;"
                                      "var r=e.getBoundingClientRect(),x=Math.round(r.left+r.width/2),"
                                      "y=Math.round(r.top+r.height/2),h=document.elementFromPoint(x,y);"
                                      "return h&&(h===e||e.contains(h))?[x,y]:null;})(%1)")
                           .arg(wbjs::string(selector)))
                .toList();
        return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
    };
    const auto seen = [page](const char *count) {
        return !page || page->eval(QStringLiteral("window.%1||0").arg(QLatin1String(count))).toInt() > 0;
    };
    for (int attempt = 0; attempt < 20 && page && surface; ++attempt) {
        waitPainted(page);
        // Both ends in view: the target first, then the element dragged.
        if (centreOf(page, to).isNull() || centreOf(page, from).isNull())
            return false;
        const QPoint a = pointOf(from);
        const QPoint b = pointOf(to);
        QWindow *window = surface->window()->windowHandle();
        if (a.isNull() || b.isNull() || !window)
            return false;
        page->eval(QStringLiteral("(function(s){window.__dragDowns=0;window.__dragUps=0;window.__dragFrom=s;"
                                  "if(!window.__dragCount){window.__dragCount=true;"
                                  "document.addEventListener('pointerdown',function(ev){var e=document.querySelector("
                                  "window.__dragFrom);if(ev.isTrusted&&e&&(e===ev.target||e.contains(ev.target)))"
                                  "window.__dragDowns++;},true);window.addEventListener('pointerup',function(ev){"
                                  "if(ev.isTrusted&&window.__dragDowns>0)window.__dragUps++;},true);}return 0;})(%1)")
                       .arg(wbjs::string(from)));
        const QPoint origin = surface->mapTo(surface->window(), QPoint(0, 0));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, origin + a);
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i)
            QTest::mouseMove(window, origin + a + (b - a) * i / kSteps, 10);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, origin + b);
        // A press that arrived is not made again: the drag is the page's now.
        if (QTest::qWaitFor([&] { return seen("__dragDowns"); }, 3000))
            return QTest::qWaitFor([&] { return seen("__dragUps"); }, 20000);
    }
    return !page;
}

// Presses the key once on the page's surface and waits until the page saw
// it (counted by the page's listener named counter) or went.
inline bool pressOnce(wb *control, QWidget *surface, const char *counter, Qt::Key key,
                      Qt::KeyboardModifiers modifiers)
{
    return inputOnce(control, counter, [&] {
        surface->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(surface, key, modifiers);
    });
}

// A key pressed and let go by the user with the element focused. True once
// the element has seen the key.
inline bool keyOn(wb *control, const QString &selector, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QPointer<wb> page(control);
    QPointer<QWidget> surface(control->browser()->focusProxy());
    if (!surface)
        return false;
    waitPainted(page);
    // The focus put there as the program puts it (a key works only
    // where the user or the program put the focus).
    if (!page || !page->eval(QStringLiteral("(function(s){var e=document.querySelector(s);if(!e)return false;window.__keys=0;"
                                            "if(!window.__keyCount){window.__keyCount=true;document.addEventListener('keydown',"
                                            "function(ev){if(ev.isTrusted)window.__keys++;},true);}return true;})(%1)")
                                 .arg(wbjs::string(selector)))
                      .toBool())
        return false;
    page->focusElement(PageRef::selector(selector));
    const auto focused = [page, selector] {
        return !page
            || page->eval(QStringLiteral("(function(s){var e=document.querySelector(s),a=document.activeElement;"
                                         "return !!e&&!!a&&(a===e||e.contains(a)||a.contains(e));})(%1)")
                              .arg(wbjs::string(selector)))
                   .toBool();
    };
    if (!QTest::qWaitFor(focused, kInputArrivesMs) || !page || !surface)
        return !page;
    return pressOnce(page, surface, "__keys", key, modifiers);
}

// A key pressed and let go by the user where the focus is now (the page's
// element, or its body). True once the page has seen the key.
inline bool keyHere(wb *control, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QPointer<wb> page(control);
    QPointer<QWidget> surface(control->browser()->focusProxy());
    if (!surface)
        return false;
    waitPainted(page);
    if (!page || !surface)
        return !page;
    page->eval(QStringLiteral("(function(){window.__here=0;if(!window.__hereCount){window.__hereCount=true;"
                              "window.addEventListener('keydown',function(ev){if(ev.isTrusted)window.__here++;},true);}"
                              "return 0;})()"));
    if (!page || !surface)
        return !page;
    return pressOnce(page, surface, "__here", key, modifiers);
}

// Writes the page shown again with html, made as the program makes its own
// markup, put in before the first occurrence of the end tag given ("</main>").
inline void addOwnMarkup(wb *control, const QString &endTag, const QString &html)
{
    QString page = control->documentText();
    const QString scripts = gclsEditor().Script() + QStringLiteral("\r\n");
    if (page.startsWith(scripts))
        page.remove(0, scripts.size());
    const qsizetype at = page.indexOf(endTag, 0, Qt::CaseInsensitive);
    page.insert(at < 0 ? page.size() : at, html);
    control->setdocument(page);
}

} // namespace fixture
