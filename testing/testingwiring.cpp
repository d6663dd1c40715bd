#include "testing/testingwiring.h"

#include "shell/main_mdi.h"
#include "shell/testscreens.h"
#include "render/wb.h"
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
        if (testscreen *test = testWindow(main_mdi::instance()))
            test->showInFront();
    }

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

    void hideResult() override
    {
        if (result *page = resultWindow(main_mdi::instance()))
            page->hide();
    }
    void reloadResult() override
    {
        if (result *page = resultWindow(main_mdi::instance())) {
            page->loadpage();
            page->settoolbar();
        }
    }

    void showPrintDialog() override { openPrintDialog(main_mdi::instance()); }
};

} // namespace

void wireTestingSeams()
{
    registerTestScreens(std::make_unique<Screens>());
}
