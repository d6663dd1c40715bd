#pragma once
// The browser control of every screen: one page view that shows the pages the
// program generates and reports the page's clicks and keys as events.
//
// Pages are written with setdocument(), which returns once the page has loaded,
// so the next statement can read or write it. Reads are synchronous: each is
// one script call, awaited with a timeout; a missing element or name, or a
// timeout, gives the empty value. Writes do not wait; later reads see them.
// While a read or a load is awaited, page events, timer ticks and commands
// routed through deferWhileBusy() and further pages are held and run
// afterwards in order. Events are raised from the event loop, never from
// inside another handler.
//
// The window takes the user's input while a page is awaited (menus open, the
// pages scroll), but nothing the user asks for runs inside the wait: menu and
// toolbar commands go through deferWhileBusy(), a window's close and the
// presses of other widgets are held (wbinput.h), and the keys pressed on a
// page are held by its control until its page takes them: the wait is over,
// the page shown (a new one, or ours for one given up) has loaded with its
// listeners and drawn itself. Each key then reaches it once, in order, and
// a press of the pointer on the page after held keys comes after them. What
// the user gave a page before the program replaces it is heard before the
// page goes (a round trip to it first), and handled after, in order; a key
// of it that the engine still brings after it went is heard all the same,
// as the next press on what is shown then.
//
// Each page of ours gets a small script of the control (listeners for the
// body's events and the document scripts' effect) and a web channel that
// publishes one event sink, nothing else of the program. Pages that are not
// ours (about:, the maker's server pages) get neither. Nor does a frame in
// a page of ours (a show-me item's page): the command keys the user presses
// in it (Esc, the function keys, Ctrl keys) come as the page's key events
// from the frame's element, as from a text field, and its links stay in it.
//
// Package content and news run inside our pages, so the pages are sealed:
// each carries a Content-Security-Policy, every request passes the request
// guard (script reads no local file and no web address; local files load
// only from the package, theme and program folders), and only a real click
// on a link hands a web address to the system's browser.

#include "render/pageaccess.h"
#include "render/wbelement.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

class QInputEvent;
class QPrinter;
class QTimer;
class QWebChannel;
class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineView;
class wbEventSink;
class wbPage;
class wbSchemeHandler;

class wb : public QWidget, public PageAccess
{
    Q_OBJECT
public:
    explicit wb(QWidget *parent = nullptr);
    ~wb() override;

    // The page's element reads and writes below share names with the
    // widget's own members; those stay usable.
    using QObject::property;
    using QObject::setProperty;
    using QWidget::setAttribute;
    using QWidget::setStyle;
    using QWidget::style;

    // Registers our URL scheme; must run before the QApplication is made.
    static void registerScheme();

    // Runs fn now, or after the wait in progress (and what it held) ends.
    static void deferWhileBusy(std::function<void()> fn);
    static bool isBusy();

    // How long a read or a page load is awaited (ms).
    static int waitTimeout();
    static void setWaitTimeout(int ms);
    // How long a new control waits for its first blank page (ms).
    static int startupTimeout();
    static void setStartupTimeout(int ms);
    // Both back to their defaults (tests).
    static void resetTimeouts();

    // The page event whose handlers are running (its key and pointer events
    // carry the modifiers the page saw held); null outside them.
    static const PageEvent *eventInDelivery();

    // Asks where and how to print: true to print on printer. The program's
    // is Qt's print dialog; tests give their own. Null: the dialog again.
    using PrintDialog = std::function<bool(QPrinter &printer, QWidget *parent)>;
    static void setPrintDialog(PrintDialog dialog);

    // Writes a page: the document scripts, CR LF, the page trimmed. Returns
    // when it has loaded (or the wait timed out). Called during a wait, the
    // page is held and written afterwards.
    //
    // A page whose template marks it as one of a series of items (a
    // <meta name="items-in-place"> in its head: the test window's questions,
    // the notes, the flash cards, the review, the slides) replaces one of the
    // same template in place: only its body and title change, in one round
    // trip, and its own scripts see a new page (the head's scripts marked
    // data-each-item run again, then the state script, then the load
    // events). Only where neither page carries script of its own; otherwise,
    // and for every other page, the page is written whole. Any other page
    // shown meanwhile (the page of ours for a page that stopped or died, an
    // error page, a reload, a navigation) ends the series: the next item is
    // written whole.
    //
    // A page that comes into its process and does not load in time holds
    // the process itself: the process is ended and a page of ours says so,
    // after that one wait. A page that cannot come in at all (the script of
    // the page before holds the process) gets one more try in a fresh one,
    // in what is left of the same time (a moment at least): a page is given
    // up within waitTimeout() or little more of being asked for.
    void setdocument(const QString &str, bool setfocus = true);
    // The same, with a script of the program's that sets the page's state,
    // run at the end of the page (after its body, before its load events).
    void setdocument(const QString &str, const QString &stateScript, bool setfocus = true);
    // The page with a script run at its end ("</" kept out of the script's
    // strings, so no value can close the element).
    static QString withScriptAtEnd(const QString &page, QString script);

    QWebEnginePage *Document() const;
    QWebEngineView *browser() const;

    void Navigate2(const QString &URL, const QVariant &flags = QVariant(), const QString &TargetFrameName = QString(),
                   const QByteArray &PostData = QByteArray(), const QString &Headers = QString());
    void Refresh2(const QVariant &level = QVariant());
    // 6 prints (option 2: without the print dialog); 12 copy, 17 select all.
    // Printed into a PDF file, the page keeps its text; on a printer it goes
    // as pictures of its pages. PrintComplete tells the end.
    void ExecWB(qint32 cmdID, qint32 cmdexecopt, const QVariant &pvaIn = QVariant(), QVariant *pvaOut = nullptr);
    void StopWB();
    // Gives the page the keyboard. Tab past the page's last control (Shift+Tab
    // before its first) goes on to the next control of the widget that holds
    // this control, and where it holds none, round to the page's own first
    // (last) one: never to a window behind it.
    void setfocus();
    // 15 x the body's scroll size (twips); 0 when it cannot be read.
    qint32 getWidth();
    qint32 getHeight();

    // False while the page shown has stopped answering (a read or a load
    // timed out, or its process died) until a new page is up. The page of
    // ours put in its place tells the two apart: "This item stopped
    // responding" for an ended page, "This item closed unexpectedly" for a
    // process that died by itself. A page with show-me items (whose own
    // script, which the program does not control, runs in the page's process
    // once its box opens) is asked every moment whether it answers, also
    // while nothing reads it, and is given up as a read would give it up.
    bool answering() const { return !m_notAnswering; }

    // Every setdocument call gives the page it writes (whole or in place) an
    // identity of its own, at the call, also when the write waits for a read
    // to end; documentIdentity() is that of the last call.
    quint64 documentIdentity() const { return m_askedIdentity; }
    // The identity of the page shown while it is the page of that call, up
    // and answering; 0 for any other page (ours for a page that stopped or
    // closed, an error page, a reload, a navigation), while a page loads,
    // and from the moment the page stops answering or its process dies.
    // Asked before and after reading a page, it tells whether what was read
    // came from that page.
    quint64 shownIdentity() const;
    // The page last written closed with its process (the process died by
    // itself, or with another control's page in it), until the next page is
    // written: its window builds its page again when it shows it next.
    bool pageClosed() const { return m_pageClosed; }
    // The page of the last setdocument call written again, in a fresh
    // process when its process died.
    void writeAgain();

    // 4 when nothing is loading, 1 while loading.
    int ReadyState() const;
    // Waits until nothing is loading, at most timeoutMs; true when complete.
    bool waitReady(int timeoutMs);

    bool documentLoaded() const { return m_documentLoaded; }
    // Whether the last page was written in place of the one before.
    bool writtenInPlace() const { return m_writtenInPlace; }
    bool focusRequested() const { return m_focusRequested; }
    // The text last written by setdocument.
    QString documentText() const { return m_documentScript + m_documentText; }
    QString url() const;

    // The page event being handled (and after it, the last one).
    const PageEvent &currentEvent() const { return m_currentEvent; }

    // --- synchronous reads ---
    // An expression of the page's own script world.
    QVariant eval(const QString &expression);
    // Several expressions in one call; one result each.
    QVariantList batch(const QStringList &expressions);
    // A page-script variable, and a call of a page-script function.
    QVariant global(const QString &name);
    QVariant call(const QString &function, const QVariantList &args = QVariantList());

    bool exists(const PageRef &ref);
    // Elements that share the id (or name).
    int count(const QString &id);
    QString value(const PageRef &ref);
    bool checked(const PageRef &ref);
    QString innerHTML(const PageRef &ref);
    QString outerHTML(const PageRef &ref);
    QString className(const PageRef &ref);
    // A property by name; an attribute of that name where the element has
    // no such property. Invalid when the element is missing.
    QVariant property(const PageRef &ref, const QString &name);
    QString attribute(const PageRef &ref, const QString &name);
    // style.<name>; "pixelLeft" and the like give the whole pixels.
    QVariant style(const PageRef &ref, const QString &name);
    PageElement element(const PageRef &ref);
    int formLength(int form = 0);
    QString title();

    // --- writes (do not wait) ---
    void exec(const QString &script);
    void setGlobal(const QString &name, const QVariant &value);
    void setValue(const PageRef &ref, const QString &value);
    void setChecked(const PageRef &ref, bool checked);
    void setInnerHTML(const PageRef &ref, const QString &html);
    void setClassName(const PageRef &ref, const QString &className);
    void setProperty(const PageRef &ref, const QString &name, const QVariant &value);
    void setAttribute(const PageRef &ref, const QString &name, const QString &value);
    void setStyle(const PageRef &ref, const QString &name, const QVariant &value);
    void focusElement(const PageRef &ref);

    // --- PageAccess: the page as logic below the windows reads it ---
    QVariant scriptVariable(const QString &name) override;
    void setScriptVariable(const QString &name, const QVariant &value) override;
    bool callScript(const QString &function, const QVariantList &args) override;
    bool callScriptWithElement(const QString &function, const QString &elementId) override;
    QVariantList elementProperties(const QString &elementId, const QStringList &names) override;
    QList<QVariantList> childNodeProperties(const QString &elementId, const QStringList &names) override;
    QVariant elementStyle(const QString &elementId, const QString &name) override;

Q_SIGNALS:
    void Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj);
    void DBLClick(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj);
    void RClick(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj);
    void KeyDown(qint32 keycode, const PageElement &srcObj);
    void KeyUp(qint32 keycode, const PageElement &srcObj);
    // The user changed something on the page: typed or chose in a field,
    // let go of the pointer (a drop), let go of a key. Raised after the
    // page's own handlers of that event ran, so a read then sees the change.
    void Input(const PageElement &srcObj);
    void ProgressChange(qint32 Progress, qint32 ProgressMax);
    void NavigateComplete2(const QString &URL);
    void DocumentComplete(const QString &URL);
    void PrintComplete(bool ok);

private:
    friend class wbInput;
    // What the user gives the page (a key, the pointer's press or move on
    // target): true when it is held, to be given to the page later in the
    // order given. Keys wait while the page cannot take them; the pointer
    // waits only behind what is held (the page holds what it makes of a
    // press by itself), so no press overtakes the keys typed before it.
    bool holdInput(QWidget *target, const QInputEvent &event);
    // Whether a page of ours is the one shown (nothing went elsewhere by itself).
    bool showsOwnPage() const;
    // Whether a page is being loaded or replaced, or does not answer.
    bool pageUnderWay() const;
    // Whether the page shown must be asked before it is given keys.
    bool keysNeedAsking() const;
    // Whether the page cannot take keys now.
    bool keysWait() const;
    // Gives the held keys to the page once it takes them (asks it first).
    void releaseKeys();
    void releaseKeysSoon();
    void probeKeys();
    // The page that may hold its process (show-me items) is asked whether it
    // answers; given up when it does not in time.
    void pingPage();
    void pageAnswered();
    void pageSilent();
    void endWatch();

    void writeDocument(const QString &str, const QString &stateScript, bool setfocus, quint64 identity);
    // The page written in place of the one shown; false when it cannot be.
    bool writeInPlace(const QString &text, const QString &stateScript, bool *newHasScripts);
    // Going away while a print runs: the view, its page and the printer
    // are left to finish it.
    void handOverPrint();
    QVariant runSync(const QString &script, quint32 world = 0);
    void runAsync(const QString &script, quint32 world = 0);
    bool waitUntil(const std::function<bool()> &done, int timeoutMs);
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onPageEvent(const QVariantMap &event);
    // The page of ours shown goes (loaded over, or written in place): its
    // token is kept a while for the keys still on their way from it.
    void noteReplaced();
    // A key event of a page of ours that was replaced lately.
    bool lateKey(const QVariantMap &event) const;
    // A command key the user pressed inside a frame of the page.
    void onFrameKey(const PageEvent &event);
    void deliver(const PageEvent &event);
    void raiseEvent(std::function<void()> fn);
    void giveFocus();
    void openExternal(const QUrl &url);
    void loadOwnPage(const QString &html, bool bridged, const QString &documentScript = QString());
    // The page did not answer in time, or its process died.
    void pageNotAnswering();
    // Ends the page's process and waits for the engine to tell it; false
    // when there was none to end.
    bool endPageProcess();
    void waitLoadEnded();
    // closed: the process died by itself (else it was ended for not answering).
    void showStoppedPage(bool closed);
    // The next page is written whole, not in place of the one shown.
    void endSeries();
    void installBridge();
    // The page's listeners as each page of ours is made, with the guard
    // (the document scripts' effect) on or off.
    void setBridgeGuard(bool guard);
    void connectChannel();

    static int nextControlId();
    static quint64 nextPageIdentity();

    int m_id = 0;
    QWebEngineView *m_view = nullptr;
    wbPage *m_page = nullptr;
    QWebChannel *m_channel = nullptr;
    wbEventSink *m_sink = nullptr;
    QTimer *m_channelTimer = nullptr;
    QPointer<wbSchemeHandler> m_handler;
    qint64 m_bridgeProcess = 0; // the page process the listeners were last given in
    quint64 m_generation = 0;
    QUrl m_pendingOwnUrl; // our page being loaded, which raises no events
    QUrl m_pageUrl;       // the page of ours shown (empty: none, or a page without bridge)
    QString m_token;      // carried by the events of that page
    // The last pages of ours replaced: their token and address.
    struct Replaced
    {
        QString token;
        QUrl url;
    };
    std::deque<Replaced> m_replaced;
    bool m_guard = true;  // the document scripts' effect is on
    bool m_ownLoadDone = false;
    bool m_ownCameIn = false;     // our last page came into its process
    bool m_processClosed = false; // since then, its process died by itself
    bool m_ownCutShort = false; // our last page stopped loading when a navigation of it was refused
    bool m_loading = false;
    bool m_expectLoad = false; // a navigation was asked for and has not started
    QString m_errorFor;        // the address whose failure the error page shows
    bool m_documentLoaded = false;
    bool m_notAnswering = false; // the page shown stopped answering: no read waits for it
    bool m_endingProcess = false;
    bool m_writing = false; // setdocument waits for its page
    bool m_writtenInPlace = false;
    // Of the page shown, when it is one of a series of items: its template's
    // part before the body, and whether its body carries script of its own.
    enum class ItemScripts { Unknown, None, Some };
    QString m_itemShell;
    QString m_itemBody; // its body while that is not known
    ItemScripts m_itemScripts = ItemScripts::Unknown;
    bool m_processEnded = false;
    quint64 m_askedIdentity = 0; // of the last setdocument call
    quint64 m_shownIdentity = 0; // of the page shown, while it is that of a call
    bool m_pageClosed = false;
    // The last setdocument call's arguments, for writeAgain().
    QString m_askedText;
    QString m_askedState;
    bool m_askedFocus = true;
    bool m_focusRequested = false;
    // The text last written: the document script, then the page.
    QString m_documentScript;
    QString m_documentText;
    PageEvent m_currentEvent;
    std::unique_ptr<QPrinter> m_printer;
    // Input held for the page, in the order given.
    struct HeldInput
    {
        std::unique_ptr<QInputEvent> event;
        QPointer<QWidget> target; // where the pointer's went
    };
    std::deque<HeldInput> m_heldInput;
    // Presses given to the page shown, counted, and how many of them a
    // round trip to the page has caught up with (their events are in).
    quint64 m_inputGiven = 0;
    quint64 m_inputCaughtUp = 0;
    bool m_releasingKeys = false;
    bool m_releasePosted = false;
    quint64 m_probingFor = 0;       // the page (by generation) asked whether it takes keys
    bool m_keysProbed = false;      // the page answered since the keys held were pressed
    quint64 m_keysConfirmed = 0;    // the page (by generation) known to take keys
    // The page shown has show-me items: it is watched.
    bool m_watching = false;
    QElapsedTimer m_pingSince;      // valid while a question to the page is unanswered
    QElapsedTimer m_answered;       // since the page's last answer
    QTimer *m_watchTimer = nullptr; // the next question
    QTimer *m_silentTimer = nullptr; // its time to answer runs out
    bool m_overdue = false;         // it did not answer in time
};
