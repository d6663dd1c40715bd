/*
 * Shows the result of the current session and carries out what the user picks next. Form_Load
 * marks the session as over, writes the page and shows the window; settoolbar sets the menus
 * whenever the window is activated. The study notes take the result's place in the same browser,
 * and showResultAgain brings it back. wb1_Click handles the page's commands: reviews and retests
 * change the current session first and then hand over to a test window, which reads it from there.
 */
#include "testing/result.h"

#include "content/clspaper.h"
#include "core/clsmessage.h"
#include "core/utility.h"
#include "platform/numbers.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "sessions/testpages.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/shellstate.h"
#include "testing/testscreen.h"
#include "testing/testwindows.h"

#include <QPointer>

namespace {

qint32 attributeNumber(const PageElement &element, const QString &name)
{
    return platform::wholeNumber<qint32>(element.attribute(name)).value_or(0);
}

} // namespace

result::result(main_mdi *owner) : KeptBrowserChild(QStringLiteral("result"), QStringLiteral("Result"), owner, reportWindowsKind()) { }

void result::Form_Load()
{
    clsSession &s = gclsSession();
    QPointer<result> self(this);
    // However this window was opened, the session counts as over from here: a test window on it
    // takes no more answers, since testscreen stores them only in test mode.
    s.testMode = false;
    if (s.sessionId >= 1)
        gclsPaper().havehistory = true;
    // Its test's caption, also when the result comes back in front.
    setMainCaption(sessionCaption());
    loadpage();
    if (!self)
        return;
    resizeme();
    showInFront();
}

void result::Form_Activate()
{
    settoolbar();
}

void result::loadpage()
{
    // The page alone: the window shows once it is written, so no blank page
    // need stand in for it.
    currentScreen() = QStringLiteral("result");
    const QString page = getResultHTML(gclsSession(), notesIds, true);
    keptBrowser()->setdocument(page);
}

void result::settoolbar()
{
    gclsMenu().setResultMenu();
    currentScreen() = QStringLiteral("result");
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    mainWindow->disableCommandsWithoutScreen();
    mainWindow->setToolbarSize();
    mainWindow->setToolbarStripVisible(true);
    mainWindow->clearstatusbar(QStringLiteral("Result"), QString(), QStringLiteral("Test Over"));
}

void result::showNotesReview()
{
    // The notes replace the result in the same browser; the menus change only once the page is
    // written and the window still exists.
    QPointer<result> self(this);
    wb1->setdocument(gclsHTMLPages().getStudyNotesSimpleHTML(notesIds));
    if (!self)
        return;
    clsMenu &menu = gclsMenu();
    menu.buttonvisible(QStringLiteral("result"), true);
    menu.menuenable(QStringLiteral("m_result"), true);
    menu.menuvisible(QStringLiteral("m_result"), true);
    // Here the Result command leads back to the result, not to the
    // questions: the result's Review button goes, and the item says so.
    menu.buttonvisible(QStringLiteral("treview"), false);
    menu.menucaption(QStringLiteral("m_result"), QStringLiteral("&Result"));
    // The notes review is not printed: no Print is offered over it.
    menu.buttonvisible(QStringLiteral("print"), false);
    menu.menuenable(QStringLiteral("m_printersetup"), false);
    if (main_mdi *mainWindow = owner())
        mainWindow->setToolbarSize();
    currentScreen() = QStringLiteral("studynotesreview");
}

void result::showResultAgain()
{
    // The notes took the result's place in the browser, so the page is built anew before
    // settoolbar puts the result's menus back.
    QPointer<result> self(this);
    loadpage();
    if (self)
        settoolbar();
}

void result::reopenTestWindow()
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    // testscreen::endTest only hides its window, so one may still be loaded with the page of the
    // run just ended. It goes first, so that openTestWindow does not meet it.
    if (testscreen *test = testWindow(mainWindow))
        mainWindow->forms().unload(test);
    mainWindow->forms().unload(this);
    openTestWindow(mainWindow);
}

void result::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    clsSession &s = gclsSession();
    // Kept because retest changes s.sessionId; comparing the two afterwards tells whether a new
    // session was made.
    const qint32 sessionId = s.sessionId;
    // A click on "action" takes its command from the page's list: with retestwrong chosen in
    // actionList, it acts as a click on retestwrong.
    const QString command =
        funcName == QLatin1String("action") && wb1 ? wb1->value(QStringLiteral("actionList")) : funcName;
    main_mdi *mainWindow = owner();

    if (command == QLatin1String("close")) {
        return;
    } else if (command == QLatin1String("startnotes")) {
        if (attributeNumber(objWithFunc, QStringLiteral("Type")) == 8)
            showResultAgain();
    } else if (command == QLatin1String("notesreview")) {
        showNotesReview();
    } else if (command == QLatin1String("questionreivew")) {
        s.moveselected(attributeNumber(objWithFunc, QStringLiteral("qid")));
        // A finished session opens in review only.
        s.testMode = false;
        if (!mainWindow)
            return;
        testscreen *test = testWindow(mainWindow);
        if (!test)
            test = openTestWindow(mainWindow);
        if (!test)
            return;
        QPointer<testscreen> guard(test);
        // An empty direction shows the selected question without saving an answer first. The test
        // window may be destroyed on the way, so guard is checked before it comes to the front,
        // which happens after the result has gone.
        test->moverecord(QString());
        mainWindow->forms().unload(this);
        if (guard)
            guard->showInFront();
    } else if (command == QLatin1String("reviewall") || command == QLatin1String("reviewwrong")) {
        s.getSessionQues(sessionId, command == QLatin1String("reviewwrong") ? QStringLiteral("Wrong") : QString());
        s.testMode = false;
        reopenTestWindow();
    } else if (command == QLatin1String("retestall") || command == QLatin1String("retestwrong")) {
        QList<qint32> ques;
        s.retest(command == QLatin1String("retestwrong") ? QStringLiteral("Wrong") : QString(), ques, sessionId);
        // With id 7 before and still 7 after, there is no new session to open; a different id
        // means the test window can open on the new one.
        if (s.sessionId == sessionId) {
            // The new session could not be written; the result stays.
            gclsMessage().showMessage(1009);
            return;
        }
        reopenTestWindow();
    } else {
        MdiChild::wb1_Click(command, objWithFunc, srcObj);
    }
}
