#pragma once
// The report window: the test history, the objective readiness or the test
// readiness. From the history the user reviews, retakes, opens the result
// of or deletes a past session; from a readiness report the user starts a
// custom test of the questions behind the checked rows.

#include "content/clspaper.h"
#include "testing/result.h"

class performance : public KeptBrowserChild {
    Q_OBJECT
public:
    explicit performance(main_mdi *owner);
    ~performance() override;

    // 0 test history, 1 objective readiness, 2 (or any other) test readiness.
    qint16 reportType = 0;
    // The tables of the readiness pages last built, for their re-tests.
    ReadinessTable objectiveTable;
    ReadinessTable testTable;

    void Form_Load();
    void Form_Activate() override;
    // Shows report rtype, closing every other test or report window.
    void loadpage(qint16 rtype);

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    // The report's name in the status bar, and nothing else there.
    void setStatusBar();
    void sessionCommand(const QString &command, qint32 testid, bool havewrong);
    void readinessRetest(const QString &command, const ReadinessTable &table);
    // Closes this window and opens the test window on the current session.
    void openTest();
    // The row numbers of the checked boxes of the page's first form.
    QStringList checkedRows();
};
