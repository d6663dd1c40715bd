#pragma once
// The program on the demo package for the study-window tests: a copy of the
// program and demo folders, a fresh data folder and settings per test, the
// program's wiring, the message box answered by the test, a recorder of what
// would go to the web server, and the means to act on a page as a user does.

#include "app/wiring.h"
#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/utility.h"
#include "core/globals.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "platform/shell.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "shell/clsmenu.h"
#include "shell/communityposts.h"
#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/pagedialog.h"
#include "shell/shellstate.h"
#include "study/layerreset.h"
#include "study/studyhooks.h"
#include "tests/common/browsertestmain.h"
#include "tests/common/modalwatch.h"
#include "tests/common/programstart.h"
#include "tests/common/postrecorder.h"
#include "tests/common/testfiles.h"
#include "tests/common/wbwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace study_windows {

using fixture::PostRecorder;

class World
{
public:
    QTemporaryDir root;
    std::unique_ptr<QTemporaryDir> run;
    QStringList messages;
    QStringList posts;
    int answer = platform::IDYES;
    int testWindowShown = 0;
    int optionsShown = 0;

    QString program() const { return root.filePath(QStringLiteral("dist/Quizmill")); }
    QString demo() const { return root.filePath(QStringLiteral("dist/NF110/NF110.ovp")); }

    bool prepare()
    {
        if (!root.isValid())
            return false;
        const QString dist = QDir(QStringLiteral(QM_PROGRAM_DIR)).absoluteFilePath(QStringLiteral(".."));
        QApplication::setQuitOnLastWindowClosed(false);
        return fixture::copyTree(QStringLiteral(QM_PROGRAM_DIR), program())
            && fixture::copyTree(dist + QStringLiteral("/NF110"), root.filePath(QStringLiteral("dist/NF110")));
    }

    void setUp()
    {
        run = std::make_unique<QTemporaryDir>();
        QDir().mkpath(run->filePath(QStringLiteral("local")));
        qputenv("XDG_DATA_HOME", run->filePath(QStringLiteral("local")).toUtf8());
        platform::registry::setLocations(run->filePath(QStringLiteral("user.ini")),
                                         run->filePath(QStringLiteral("system.ini")));
        resetStudyLayer();
        wireProgram();
        registerCommunityPosts(std::make_unique<PostRecorder>(&posts));
        messages.clear();
        posts.clear();
        answer = platform::IDYES;
        testWindowShown = 0;
        optionsShown = 0;
        platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            messages.append(text);
            return answer;
        });
        platform::setShellOpenHandler([](const QUrl &, int) { return true; });
    }

    // The roads to the test screens, as the test window's part of the
    // program gives them.
    void withTestScreens()
    {
        studyhooks::showTestWindow() = [this] { ++testWindowShown; };
        studyhooks::showTestOptions() = [this] { ++optionsShown; };
    }

    // A program whose test screens are missing.
    void withoutTestScreens()
    {
        studyhooks::showTestWindow() = nullptr;
        studyhooks::showTestOptions() = nullptr;
    }

    void tearDown()
    {
        platform::setMessageBoxHandler(nullptr);
        platform::setShellOpenHandler(nullptr);
        resetStudyLayer();
        platform::registry::resetLocations();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run.reset();
    }

    // The main window on the demo package, its start page in front.
    std::unique_ptr<main_mdi> start()
    {
        return fixture::startProgram(program(), demo());
    }

    // A value of the user database.
    static QVariant value(const QString &sql, const QVariantList &params = {})
    {
        const dao::RecordsetPtr rst = gclsUserDB().dbsVastrum->OpenRecordset(sql, dao::dbOpenSnapshot, params);
        return rst && rst->RecordCount() > 0 ? rst->Fields(0) : QVariant();
    }
};

// ---- acting on a page ------------------------------------------------------------------

inline void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The page's keyCode of a key (-1 for one not listed here).
inline int domKeyCode(Qt::Key key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return int(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + int(key - Qt::Key_F1);
    static const QHash<int, int> codes = {
        {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Shift, 16},     {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
        {Qt::Key_Home, 36},    {Qt::Key_Left, 37},   {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},    {Qt::Key_Slash, 191}};
    return codes.value(int(key), -1);
}

// What of a page's events has reached its window since this was made. Each
// is counted after the window's own handlers of it ran (they were connected
// first, and events come to the window one at a time, in order), so a check
// made once an event is heard sees all that it and those before it did.
class Heard
{
public:
    explicit Heard(wb *page)
    {
        QObject::connect(page, &wb::Click, &m_context, [this] { ++clicks; });
        QObject::connect(page, &wb::KeyUp, &m_context, [this](qint32 code) { m_keyUps << code; });
        QObject::connect(page, &wb::Input, &m_context, [this] { ++inputs; });
    }
    // Heard, and no page wait under way that a handler started.
    static bool done(int count) { return count > 0 && !wb::isBusy(); }
    // The key let go (a key pressed before this was made may be heard after).
    bool keyDone(Qt::Key key) const { return done(int(m_keyUps.count(domKeyCode(key)))); }

    int clicks = 0;
    int inputs = 0;

private:
    QObject m_context;
    QList<qint32> m_keyUps;
};

using fixture::centreOf;
using fixture::clickOn;

// A real double click of the mouse on the element (two presses close in
// time, as the window system sends them); false when there is no element.
inline bool doubleClickOn(wb *page, const QString &selector)
{
    fixture::waitPainted(page);
    const QPoint at = centreOf(page, selector);
    QWidget *surface = page->browser()->focusProxy();
    QWindow *window = surface ? surface->window()->windowHandle() : nullptr;
    if (at.isNull() || !window)
        return false;
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, surface->mapTo(surface->window(), at));
    return true;
}

// A double click that must have an effect. A page written again before the
// page's events reach the window (the slide redrawn for a new size, say)
// takes the click with it, as it would a user's: then the click is repeated
// on the new page, and only then.
inline bool doubleClickUntil(wb *page, const QString &selector, const std::function<bool()> &done,
                             int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        page->waitReady(timeoutMs);
        page->exec(QStringLiteral("window.qmClickedHere=true;"));
        if (!doubleClickOn(page, selector))
            return false;
        while (clock.elapsed() < timeoutMs) {
            if (QTest::qWaitFor(done, 50))
                return true;
            if (page->ReadyState() == 4 && !page->eval(QStringLiteral("window.qmClickedHere===true")).toBool())
                break; // a new page: the click went with the old one
        }
        // Unless its event was already on its way.
        if (QTest::qWaitFor(done, 200))
            return true;
    }
    return done();
}

// A key typed into the page (into the element that has the focus). The
// engine drops input that comes before a new page's first frame: callers
// wait for the page's answer to one key before they type the next.
inline void pressKey(wb *page, Qt::Key key, const QString &text = QString())
{
    if (QWidget *surface = page->browser()->focusProxy())
        QTest::keyClick(surface, key, Qt::NoModifier);
    Q_UNUSED(text)
}

// Focuses an element of the page (the body for an empty selector).
inline void focusOn(wb *page, const QString &selector)
{
    page->browser()->setFocus();
    page->exec(selector.isEmpty()
                   ? QStringLiteral("document.activeElement&&document.activeElement.blur();")
                   : QStringLiteral("var e=document.querySelector(%1);if(e)e.focus();").arg(wbjs::string(selector)));
    page->eval(QStringLiteral("1"));
}

} // namespace study_windows

// The main of a study-window test, as of every test of pages.
#define QM_STUDY_MAIN(TestObject) QM_BROWSER_TEST_MAIN(TestObject)
