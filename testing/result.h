#pragma once
// The result window: the score of the current session against its passing
// score, the grade and remark, a summary per chapter, one row per question,
// and the follow-up actions (review or retake all questions or the wrong
// ones; open one question in review).

#include "shell/keptbrowser.h"

// The kind under which the result and report windows keep one control.
inline QString reportWindowsKind()
{
    return QStringLiteral("reports");
}

class result : public KeptBrowserChild {
    Q_OBJECT
public:
    explicit result(main_mdi *owner);

    // The study-note list of the page last built ("0" and each note id).
    QString notesIds = QStringLiteral("0");

    void Form_Load();
    void Form_Activate() override;
    // Writes the result page of the current session.
    void loadpage();
    // The menus, toolbar and status bar of the result screen.
    void settoolbar();
    // The study notes of the page's questions, in place of the result; the
    // page's back button or the Result command bring the result back.
    void showNotesReview();
    // The result page built again, with the result's own menus and toolbar.
    void showResultAgain();

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    // Unloads the test window and this one, then opens the test window on
    // the session as it is now.
    void reopenTestWindow();
};
