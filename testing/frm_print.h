#pragma once
// The test-paper printing dialog: prints the current session as a test paper
// or as an answer key, with a header, a footer and a paper width that are
// remembered. The pages are built on the first print and kept while the
// dialog is open; they are printed from a browser control of the dialog's
// own, so a test in progress keeps its page, its mode and its clock.

#include "sessions/testpaper.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLineEdit;
class QProgressBar;
class QPushButton;
class main_mdi;
class wb;

class frm_print : public QDialog
{
    Q_OBJECT
public:
    explicit frm_print(main_mdi *owner);

    QLineEdit *txt_header = nullptr;
    QLineEdit *txt_footer = nullptr;
    QLineEdit *paperwidth = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *print_test = nullptr;
    QPushButton *print_key = nullptr;
    QPushButton *CancelButton = nullptr;

    // The pages still have to be built (until the first print).
    bool pagesPending = true;
    const TestPaper &paper() const { return m_paper; }
    // The browser control that holds the page printed last.
    wb *printPage();

    void Form_Load();
    // kind "key": the answer key; any other: the test paper.
    void printTestPaper(const QString &kind);
    // Stores the three settings and closes.
    void CancelButton_Click();

protected:
    void done(int result) override;

private:
    QPointer<main_mdi> m_owner;
    QPointer<wb> m_page;
    TestPaper m_paper;
};

// Shows the dialog (one at a time), not modally.
void openPrintDialog(main_mdi *mainWindow);
