#pragma once
// The program on the demo package for the test-screen tests: a copy of the
// program and demo folders, a fresh data folder and settings per test, the
// test screens registered, the message box answered by the test, and the
// means to act on a page as a user does (mouse clicks on its elements).

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/contenthooks.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/clsuser.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "platform/shell.h"
#include "render/clseditor.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/pagedialog.h"
#include "shell/shellstate.h"
#include "shell/testscreens.h"
#include "testing/result.h"
#include "app/wiring.h"
#include "testing/layerreset.h"
#include "testing/testscreen.h"
#include "testing/testwindows.h"
#include "testing/w_help.h"
#include "tests/common/browsertestmain.h"
#include "tests/common/modalwatch.h"
#include "tests/common/programstart.h"
#include "tests/common/testfiles.h"
#include "tests/common/wbwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QPointer>
#include <QToolBar>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace testing_world {

struct Message {
    QString text;
    QString title;
};

class World
{
public:
    QTemporaryDir root;
    std::unique_ptr<QTemporaryDir> run;
    QList<Message> messages;
    int answer = platform::IDYES;
    // Runs while a message box is up (a user taking a while to answer).
    std::function<void(const Message &)> whileShown;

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
        // An existing local data folder, so the program's data folder is made
        // there and not in the program folder.
        QDir().mkpath(run->filePath(QStringLiteral("local")));
        qputenv("XDG_DATA_HOME", run->filePath(QStringLiteral("local")).toUtf8());
        platform::registry::setLocations(run->filePath(QStringLiteral("user.ini")),
                                         run->filePath(QStringLiteral("system.ini")));
        // As the program starts: every layer fresh, every seam wired.
        resetTestingLayer();
        wireProgram();
        messages.clear();
        answer = platform::IDYES;
        whileShown = nullptr;
        platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages.append({text, title});
            if (whileShown)
                whileShown(messages.constLast());
            return answer;
        });
        platform::setShellOpenHandler([](const QUrl &, int) { return true; });
    }

    void tearDown()
    {
        platform::setMessageBoxHandler(nullptr);
        platform::setShellOpenHandler(nullptr);
        resetTestingLayer();
        platform::registry::resetLocations();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run.reset();
    }

    // The main window on the demo package, its start page in front.
    std::unique_ptr<main_mdi> start()
    {
        return fixture::startProgram(program(), demo());
    }

    int messagesWith(const QString &text) const
    {
        int n = 0;
        for (const Message &m : messages)
            n += m.text == text ? 1 : 0;
        return n;
    }

    // ---- the user database behind the program's back --------------------------------

    static QVariant value(const QString &sql, const QVariantList &params = {})
    {
        const dao::RecordsetPtr rst = gclsUserDB().dbsVastrum->OpenRecordset(sql, dao::dbOpenSnapshot, params);
        return rst && rst->RecordCount() > 0 ? rst->Fields(0) : QVariant();
    }
    static int count(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }
    // The options the user chose of a question, as stored.
    static int chosen(qint32 qid)
    {
        return count(QStringLiteral("SELECT count(*) FROM Session_Answer a JOIN Session_ques q ON "
                                    "q.id = a.Sess_Ques_id WHERE q.ques_id = ? AND a.user_ans = '1'"),
                     {qid});
    }
};

// ---- acting on a page ------------------------------------------------------------------

// Lets the pages and the timers work for a while.
inline void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

using fixture::centreOf;
using fixture::clickOn;

inline void pressKey(wb *page, Qt::Key key)
{
    if (QWidget *surface = page->browser()->focusProxy())
        QTest::keyClick(surface, key);
}

// Runs action on the modal dialog of that name once it is up, as a user
// answering it would; gives up after timeoutMs.
inline void whenModal(const QString &name, std::function<void(QWidget *)> action, int timeoutMs = 20000)
{
    whenModalUp(
        nullptr, [name](QWidget *modal) { return modal->objectName() == name; }, std::move(action), nullptr,
        timeoutMs);
}

// A drag through the page's own pointer handlers, from one element to another.
inline QString drag(const QString &from, const QString &to)
{
    return QStringLiteral(
               "(function(){var a=document.querySelector(%1),b=document.querySelector(%2);"
               "var r=a.getBoundingClientRect(),t=b.getBoundingClientRect(),x0=r.left+r.width/2,y0=r.top+r.height/2,"
               "x1=t.left+t.width/2,y1=t.top+t.height/2;"
               "function ev(type,target,x,y){target.dispatchEvent(new PointerEvent(type,{bubbles:true,cancelable:true,"
               "pointerId:3,isPrimary:true,pointerType:'mouse',button:type==='pointermove'?-1:0,"
               "buttons:type==='pointerup'?0:1,clientX:x,clientY:y}));}"
               "ev('pointerdown',a,x0,y0);for(var i=1;i<=6;i++)ev('pointermove',document,x0+(x1-x0)*i/6,y0+(y1-y0)*i/6);"
               "ev('pointerup',document,x1,y1);return true;})()")
        .arg(wbjs::string(from), wbjs::string(to));
}

// The display position (0-based) of the options of the current question
// whose package value is right (or wrong).
inline QList<int> optionsThatAre(bool right)
{
    QList<int> positions;
    clsAnswers &answers = gclsSession().Answers;
    for (qint16 i = 1; i <= answers.anstotal; ++i) {
        answers.navigate(i);
        if ((answers.correct != 0) == right)
            positions << i - 1;
    }
    answers.navigate(1);
    return positions;
}

inline QString option(int position)
{
    return QStringLiteral("#answers li:nth-child(%1) .text").arg(position + 1);
}

inline QString titleOf(testscreen *test)
{
    return test && test->wb1 ? test->wb1->title() : QString();
}

// What the screen behind shows: its question, whether the item review or
// the result took its place, whether the test runs and its clock ticks.
struct Behind {
    QString title;
    QString screen;
    bool itemReview = false;
    bool resultShown = false;
    bool testMode = false;
    bool clockRuns = false;

    static Behind of(main_mdi *w, testscreen *test)
    {
        Behind b;
        b.title = titleOf(test);
        b.screen = currentScreen();
        b.itemReview = test && test->isShowingReview;
        result *r = resultWindow(w);
        b.resultShown = r && r->isVisible();
        b.testMode = gclsSession().testMode;
        b.clockRuns = test && test->Timer1->isActive();
        return b;
    }
    QString text() const
    {
        return QStringLiteral("%1, screen %2%3%4%5, clock %6")
            .arg(title, screen, itemReview ? QStringLiteral(", item review") : QString(),
                 resultShown ? QStringLiteral(", result") : QString(),
                 testMode ? QStringLiteral(", running") : QStringLiteral(", over"),
                 clockRuns ? QStringLiteral("runs") : QStringLiteral("stopped"));
    }
};

// A new session of these questions, made the current one, and the test
// window on its first question (null when either fails).
inline testscreen *openOn(main_mdi *w, const QList<qint32> &ids, qint16 type = 1, qint16 minutes = 90,
                          qint16 eachQ = 0, qint16 wait = 0, qint16 showAnswer = 0)
{
    QList<qint32> list = ids;
    list << 0;
    if (gclsSession().createtestnew(0, gclsPaper().paperID, minutes, 700, list, type, nullptr, 0, 0, eachQ, wait,
                                    showAnswer)
        == 0)
        return nullptr;
    return openTestWindow(w);
}

// A test of these questions, walked to its last question and ended: the
// result window on it (null when the test could not start).
inline result *finishedTestResult(main_mdi *w, const QList<qint32> &ids)
{
    testscreen *test = openOn(w, ids);
    if (!test)
        return nullptr;
    for (int i = 1; i < ids.size(); ++i)
        w->m_next_Click();
    test->result_b_Click();
    return resultWindow(w);
}

} // namespace testing_world

// The main of a test-screen test, as of every test of pages.
#define QM_TESTING_MAIN(TestObject) QM_BROWSER_TEST_MAIN(TestObject)
