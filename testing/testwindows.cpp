/*
 * Finds the windows of a test among the main window's loaded forms and opens them. No pointer to a
 * window is kept here: each lookup asks forms() again by name. The openers create a window with
 * the main window as its owner and then call its Form_Load; those of the test, result and report
 * windows look for a loaded one first and reuse it. The captions are put together from the current
 * session's test type and the open package.
 */
#include "testing/testwindows.h"

#include "content/clspaper.h"
#include "core/clsmessage.h"
#include "sessions/clssession.h"
#include "shell/main_mdi.h"
#include "testing/case_study.h"
#include "testing/performance.h"
#include "testing/result.h"
#include "testing/testscreen.h"
#include "testing/w_help.h"

#include <QPointer>

namespace {

template <class Window>
Window *loaded(main_mdi *mainWindow, const char *name)
{
    if (!mainWindow)
        return nullptr;
    // The cast gives null both when no form has that name and when the form found is of another
    // class, so callers have one case to test.
    return qobject_cast<Window *>(mainWindow->forms().find(QLatin1String(name)));
}

} // namespace

w_help *optionsWindow(main_mdi *mainWindow)
{
    return loaded<w_help>(mainWindow, "w_help");
}

testscreen *testWindow(main_mdi *mainWindow)
{
    return loaded<testscreen>(mainWindow, "testscreen");
}

result *resultWindow(main_mdi *mainWindow)
{
    return loaded<result>(mainWindow, "result");
}

Case_study *caseStudyWindow(main_mdi *mainWindow)
{
    return loaded<Case_study>(mainWindow, "Case_study");
}

performance *reportWindow(main_mdi *mainWindow)
{
    return loaded<performance>(mainWindow, "performance");
}

QString testCaption(qint16 testType)
{
    // The text is message 6410 plus the type: type -2 reads message 6408, type -5 message 6405.
    return gclsPaper().windowCaption(gclsMessage().msg(6410 + testType) + QStringLiteral(" of "));
}

QString sessionCaption()
{
    const clsSession &s = gclsSession();
    // For session id -1 the test type is not looked at.
    if (s.sessionId == -1)
        return gclsPaper().windowCaption(QStringLiteral("Related Questions of "));
    return testCaption(s.sessionTestType);
}

void openOptionsWindow(main_mdi *mainWindow)
{
    if (!mainWindow)
        return;
    auto *options = new w_help(mainWindow);
    options->Form_Load();
}

testscreen *openTestWindow(main_mdi *mainWindow)
{
    if (!mainWindow)
        return nullptr;
    if (testscreen *test = testWindow(mainWindow)) {
        test->showInFront();
        return test;
    }
    // Form_Load may close the window again; the QPointer is then null once the window is
    // destroyed, and the caller gets null instead of a dangling pointer.
    QPointer<testscreen> test = new testscreen(mainWindow);
    test->Form_Load();
    return test;
}

void openResultWindow(main_mdi *mainWindow)
{
    if (!mainWindow)
        return;
    if (result *page = resultWindow(mainWindow)) {
        page->showInFront();
        // A window already in front is not activated again: its menus and
        // screen are set here.
        page->settoolbar();
        return;
    }
    auto *page = new result(mainWindow);
    page->Form_Load();
}

Case_study *openCaseStudy(main_mdi *mainWindow)
{
    if (!mainWindow)
        return nullptr;
    unloadCaseStudy(mainWindow);
    QPointer<Case_study> viewer = new Case_study(mainWindow);
    viewer->Form_Load();
    return viewer;
}

void unloadCaseStudy(main_mdi *mainWindow)
{
    // A null main window ends here too, since the lookup returns null for it.
    if (Case_study *viewer = caseStudyWindow(mainWindow))
        mainWindow->forms().unload(viewer);
}

void openReportWindow(main_mdi *mainWindow, qint16 kind)
{
    if (!mainWindow)
        return;
    QPointer<performance> report = reportWindow(mainWindow);
    if (!report) {
        report = new performance(mainWindow);
        report->Form_Load();
    }
    // Tested again because Form_Load may have destroyed the window just made. A reused window
    // skips Form_Load and gets the new kind only.
    if (report)
        report->loadpage(kind);
}
