#pragma once
// A modal window that shows one note with its exercise in place. The test
// window and the study notes open it.

#include "shell/pagedialog.h"

class f_SMStudyNotes : public PageDialog
{
    Q_OBJECT
public:
    explicit f_SMStudyNotes(main_mdi *owner);

    // The page shown; kept when it is not empty.
    QString HTML;
    void setTitle(const QString &title);
    // Keeps a page that is not empty and writes the page kept into the
    // control (an empty text shows the same note again).
    void setHTML(const QString &html);

protected:
    QString buildPage() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
};
