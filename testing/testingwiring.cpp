/*
 * Answers the main window's test commands by passing each to the window or dialog that carries it
 * out. wireTestingSeams registers one Screens object, which holds no state and looks the windows
 * up through main_mdi::instance() when a command arrives. Commands for a window that must already
 * be open do nothing when it is not there, while those that open one go to the free functions for
 * the test windows.
 */
#include "testing/testingwiring.h"

#include "platform/numbers.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "shell/main_mdi.h"
#include "shell/testscreens.h"
#include "testing/createatest.h"
#include "testing/frm_print.h"
#include "testing/result.h"
#include "testing/testscreen.h"
#include "testing/testwindows.h"
#include "testing/w_help.h"

namespace {

class Screens : public TestScreens
{
public:
    void showCreateATest() override { runCreateATest(main_mdi::instance()); }

    void unloadOptions() override
    {
        if (w_help *options = optionsWindow(main_mdi::instance()))
            main_mdi::instance()->forms().unload(options);
    }
    void showOptions() override { openOptionsWindow(main_mdi::instance()); }
    void startFromOptions() override
    {
        if (w_help *options = optionsWindow(main_mdi::instance()))
            options->ok_Click();
    }
    void reloadOptions() override
    {
        if (w_help *options = optionsWindow(main_mdi::instance())) {
            // The page is written first, because the focus has to land in the new one: the browser
            // control gets it, then the page's body. Without a browser the focus steps are
            // skipped.
            options->loadpage();
            if (options->wb1) {
                options->wb1->setfocus();
                options->wb1->focusElement(PageRef::body());
            }
        }
    }

    bool isTestWindowLoaded() const override { return testWindow(main_mdi::instance()) != nullptr; }
    void moverecord(const QString &direction) override
    {
        if (testscreen *test = testWindow(main_mdi::instance()))
            test->moverecord(direction);
    }
    void showItemReview() override
    {
        if (testscreen *test = testWindow(main_mdi::instance()))
            test->showItemReview();
    }
    void result_b_Click() override
    {
        if (testscreen *test = testWindow(main_mdi::instance()))
            test->result_b_Click();
    }
    void learnnow() override
    {
        if (testscreen *test = testWindow(main_mdi::instance()))
            test->learnnow();
    }
    void showTestWindow() override
    {
        // A result from the test history has no test window behind it: the
        // session's questions open in one, in review.
        openTestWindow(main_mdi::instance());
    }

    // Unlike showTestWindow, this first unloads a test window already there, so that no page of an
    // earlier session stays in use.
    void openTestOnCurrentSession() override
    {
        main_mdi *w = main_mdi::instance();
        if (!w)
            return;
        if (testscreen *test = testWindow(w))
            w->forms().unload(test);
        openTestWindow(w);
    }

    void showExhibit() override { openCaseStudy(main_mdi::instance()); }
    void unloadExhibit() override { unloadCaseStudy(main_mdi::instance()); }
    void pause() override { onTest(&testscreen::pause); }
    void comment() override { onTest(&testscreen::comment); }
    void setTags() override { onTest(&testscreen::setTags); }
    void showFeedback() override { onTest(&testscreen::showFeedback); }
    void showParlwise() override { onTest(&testscreen::showParlwise); }
    void setparlwise(const QString &text, const QString &itemType, const QString &itemId) override
    {
        if (testscreen *test = testWindow(main_mdi::instance()))
            test->setparlwise(text, itemType, itemId);
    }
    wb *discussionPage(const QString &itemType, const QString &itemId) override
    {
        Q_UNUSED(itemType)
        // Only the box of that question, as the window shows it in review.
        testscreen *test = testWindow(main_mdi::instance());
        // An id of " 42 " is trimmed to 42 and must equal the current qid. Callers get null for
        // another or unreadable id, without a test window, while the item-review list shows, or
        // when the question is not in review. The checks on test and id come first, since the
        // later ones read through them.
        const std::optional<qint32> id = platform::wholeNumber<qint32>(itemId.trimmed());
        clsSession &s = gclsSession();
        if (!test || !id || *id != s.qid || test->isShowingReview || !s.isQuesInReview())
            return nullptr;
        return test->wb1;
    }

    // Hidden, not unloaded: reloadResult can only rebuild the page of a result window that is
    // still loaded.
    void hideResult() override
    {
        if (result *page = resultWindow(main_mdi::instance()))
            page->hide();
    }
    void reloadResult() override
    {
        if (result *page = resultWindow(main_mdi::instance()))
            page->showResultAgain();
    }

    void showPrintDialog() override { openPrintDialog(main_mdi::instance()); }

    void showReport(qint16 kind) override { openReportWindow(main_mdi::instance(), kind); }

private:
    // Serves the testscreen methods that take no arguments and return nothing; those with
    // arguments look up the window themselves.
    static void onTest(void (testscreen::*operation)())
    {
        if (testscreen *test = testWindow(main_mdi::instance()))
            (test->*operation)();
    }
};

} // namespace

// The unique_ptr hands the object over to the registry, so nothing here keeps or frees it.
void wireTestingSeams()
{
    registerTestScreens(std::make_unique<Screens>());
}
