#pragma once
// The keyboard-help window: the shortcuts of the program, in the variant for
// the study notes while those are open.

#include "shell/pagedialog.h"

class shortcuthelp : public PageDialog
{
    Q_OBJECT
public:
    explicit shortcuthelp(main_mdi *owner);

    // The template for the current state.
    static QString templateName();

protected:
    QString buildPage() override;
};
