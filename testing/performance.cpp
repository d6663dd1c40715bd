/*
 * Shows one of three reports in a browser window and turns clicks in its page into work on past or
 * new sessions. loadpage picks the report, builds its HTML and brings the window to the front. A
 * click arrives in wb1_Click, which sends readiness commands to readinessRetest and history rows
 * to sessionCommand; whatever leads to a test ends in openTest, which replaces this window. Some
 * calls can destroy the report while a method is still running, hence the QPointer checks after
 * them.
 */
#include "testing/performance.h"

#include "core/clsmessage.h"
#include "platform/numbers.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "sessions/reports.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/shellstate.h"
#include "testing/testwindows.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// An attribute as a 16-bit number; nothing when absent, not a number or too large.
std::optional<qint16> attributeNumber(const PageElement &element, const QString &name)
{
    if (!element.hasAttribute(name))
        return std::nullopt;
    return platform::wholeNumber<qint16>(element.attribute(name));
}

// The report's name, as its menu item gives it.
QString reportName(qint16 reportType)
{
    if (reportType == 0)
        return QStringLiteral("Test History");
    return reportType == 1 ? QStringLiteral("Objective Readiness") : QStringLiteral("Test Readiness");
}

// These are the two names this window writes to currentScreen. The destructor clears no other, so
// a screen that has since put its own name there keeps it.
bool isReportScreen(const QString &screen)
{
    return screen == QLatin1String("performance") || screen == QLatin1String("readiness");
}

} // namespace

performance::performance(main_mdi *owner)
    : KeptBrowserChild(QStringLiteral("performance"), QStringLiteral("Performance"), owner, reportWindowsKind())
{
}

performance::~performance()
{
    // The print command and the keys no longer find a report in front.
    if (isReportScreen(currentScreen()))
        currentScreen().clear();
}

void performance::Form_Load()
{
    resizeme();
}

// Another window may have set its own menus, screen name and status bar meanwhile, as
// result::settoolbar does, so they are set again from reportType. Types 1 and 2 share the
// readiness menu and name.
void performance::Form_Activate()
{
    if (reportType == 0)
        gclsMenu().setPerformanceMenu();
    else
        gclsMenu().setReadinessMenu();
    currentScreen() = reportType == 0 ? QStringLiteral("performance") : QStringLiteral("readiness");
    if (main_mdi *mainWindow = owner())
        mainWindow->disableCommandsWithoutScreen();
    setStatusBar();
}

void performance::setStatusBar()
{
    // Nothing of a screen before (a result's "Test Over") stays.
    if (main_mdi *mainWindow = owner())
        mainWindow->clearstatusbar(reportName(reportType), QString(), QString());
}

void performance::loadpage(qint16 rtype)
{
    // Pending events, closing the other forms and writing the page may each end with this window
    // destroyed; self is then null and no member may be touched.
    QPointer<performance> self(this);
    // Set before the events run, so that a Form_Activate among them already picks the new report's
    // menu.
    reportType = rtype;
    // No blank page first: the report is written whole before the window shows.
    QCoreApplication::processEvents();
    if (!self)
        return;
    if (main_mdi *mainWindow = owner())
        mainWindow->closeAllForms(objectName());
    if (!self)
        return;
    // The package's reports: not the caption of a test they follow.
    setMainCaption(gclsPaper().windowCaption());

    QString page;
    if (rtype == 0) {
        currentScreen() = QStringLiteral("performance");
        gclsMenu().setPerformanceMenu();
        page = getPerformanceHTML();
    } else if (rtype == 1) {
        currentScreen() = QStringLiteral("readiness");
        gclsMenu().setReadinessMenu();
        // readinessRetest later looks up the page's checked rows in this same table, so page and
        // table must come from one build.
        page = getobjectiveReadinessHTML(objectiveTable);
    } else {
        currentScreen() = QStringLiteral("readiness");
        gclsMenu().setReadinessMenu();
        page = gettestReadinessHTML(testTable);
    }
    keptBrowser()->setdocument(page);
    if (!self)
        return;
    setStatusBar();
    resizeme();
    showInFront();
}

void performance::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    // Type chooses the table: 1 objective, 2 test readiness. Without a readable Type the value is
    // 0 and the click is taken as one on a history row; a value such as 5 is dropped.
    const qint16 type = attributeNumber(objWithFunc, QStringLiteral("Type")).value_or(0);
    if (type == 1 || type == 2) {
        readinessRetest(funcName, type == 1 ? objectiveTable : testTable);
        return;
    }
    if (type != 0)
        return;
    const qint16 testid = attributeNumber(objWithFunc, QStringLiteral("testid")).value_or(0);
    if (testid == 0) {
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
        return;
    }
    // A row without the figure is taken to have wrong answers.
    const std::optional<qint16> wrong = attributeNumber(objWithFunc, QStringLiteral("havewrong"));
    sessionCommand(funcName, testid, !wrong || *wrong > 0);
}

void performance::sessionCommand(const QString &command, qint32 testid, bool havewrong)
{
    clsSession &s = gclsSession();
    main_mdi *mainWindow = owner();
    if (command == QLatin1String("reviewall") || command == QLatin1String("reviewwrong")) {
        const bool wrongOnly = command == QLatin1String("reviewwrong");
        s.getSessionQues(testid, wrongOnly ? QStringLiteral("Wrong") : QString());
        if (wrongOnly && !havewrong)
            return;
        // A finished session is reviewed, never answered again.
        s.testMode = false;
        openTest();
    } else if (command == QLatin1String("retestall") || command == QLatin1String("retestwrong")) {
        const bool wrongOnly = command == QLatin1String("retestwrong");
        s.getSessionQues(testid, QString());
        if (wrongOnly && !havewrong)
            return;
        QList<qint32> ques;
        s.retest(wrongOnly ? QStringLiteral("Wrong") : QString(), ques, testid);
        // Failure shows in the session id: with testid 12, an id still at 12 after retest means no
        // new session, while a different id is the new session's.
        if (s.sessionId == testid) {
            // The new session could not be written; the report stays.
            gclsMessage().showMessage(1009);
            return;
        }
        openTest();
    } else if (command == QLatin1String("result")) {
        s.getSessionQues(testid, QString());
        if (!mainWindow)
            return;
        // From here on only the local mainWindow is used, since unloading may destroy this object.
        mainWindow->forms().unload(this);
        openResultWindow(mainWindow);
    } else if (command == QLatin1String("deletetest")) {
        // The question runs an event loop in which the window can go away. Only the answer 6, with
        // the window still there, deletes; loadpage then builds the report again from what is
        // left.
        QPointer<performance> self(this);
        if (gclsMessage().showMessage(6614, QStringLiteral("Delete Test")) != 6 || !self)
            return;
        s.removetest(testid);
        loadpage(reportType);
    }
}

void performance::readinessRetest(const QString &command, const ReadinessTable &table)
{
    const RetestKind kind = retestKind(command);
    if (kind == RetestKind::None)
        return;
    QList<qint32> ques;
    const qint32 n = readinessQuestions(table, checkedRows(), kind, ques);
    if (n <= 0) {
        gclsMessage().showMessage(888);
        return;
    }
    // A result of 0 means that no session was made; the report stays open, as after a failed
    // retest in sessionCommand.
    if (createReadinessTest(ques, n) == 0) {
        gclsMessage().showMessage(1009);
        return;
    }
    openTest();
}

void performance::openTest()
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    mainWindow->forms().unload(this);
    openTestWindow(mainWindow);
}

// Each checked form element adds its value, in page order: boxes valued 1, 2 and 3 with the first
// and last ticked give "1" and "3". Without a form or a browser the list is empty.
QStringList performance::checkedRows()
{
    if (!wb1)
        return {};
    return wb1
        ->eval(QStringLiteral("(function(){var f=document.forms[0],out=[];if(!f)return out;"
                              "for(var i=0;i<f.elements.length;i++){var e=f.elements[i];"
                              "if(e.checked)out.push(String(e.value));}return out;})()"))
        .toStringList();
}
