#pragma once
// The test-options window: the instruction page of the test type about to
// start, with the options the user may change. Its start (OK) checks them,
// has the session made and opens the test window; "close" and Esc discard it.

#include "sessions/teststart.h"
#include "shell/mdichild.h"

class w_help : public MdiChild
{
    Q_OBJECT
public:
    explicit w_help(main_mdi *owner);

    void Form_Load();
    void Form_Activate() override;
    // Builds the page for the current test type, shows it and writes the defaults.
    void loadpage();
    // The start of the test.
    void ok_Click();

    qint32 maxQuestions() const { return m_state.maxQuestions; }
    // Pages built since the window loaded.
    int pagesBuilt() const { return m_pagesBuilt; }

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void wb1_DocumentComplete(const QString &url) override;
    // The page with the defaults written into it.
    void buildPageAgain() override { loadpage(); }

private:
    void setTestDefaults();
    void closeWindow();

    TestStartState m_state;
    int m_pagesBuilt = 0;
};
