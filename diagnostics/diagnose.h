#pragma once
// The diagnostic window: one press of Diagnose examines the open package, or
// every installed package with "All Files" checked, and adds the reports and
// the summary table to its text box and to the log file. Modal; its text
// stays until it closes, so several runs pile up.

#include "diagnostics/diagnosticrun.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class diagnose : public QDialog
{
    Q_OBJECT
public:
    explicit diagnose(QWidget *owner = nullptr);
    ~diagnose() override;

    QPlainTextEdit *Text1 = nullptr;
    QCheckBox *cbx_all = nullptr;
    QPushButton *cb_diagnose = nullptr;
    QPushButton *cb_open = nullptr;
    QPushButton *cb_close = nullptr;

    // The run behind the window (its log file can be moved for tests).
    DiagnosticRun &diagnosticRun() { return m_run; }

    void cb_diagnose_Click();
    void cb_open_Click();
    void cb_Close_Click();

protected:
    void done(int result) override;

private:
    void appendText(const QString &text);

    DiagnosticRun m_run;
};
