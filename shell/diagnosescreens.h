#pragma once
// The content diagnostic tool as the main window reaches it. The diagnostics
// layer registers its window at start-up; until then the command does
// nothing and its menu item stays disabled.

#include <memory>

class QWidget;

class DiagnoseScreens
{
public:
    virtual ~DiagnoseScreens() = default;
    // Shows the diagnostic window modally over owner; returns when it closes.
    virtual void showDiagnose(QWidget *owner) = 0;
};

// The registered window, or null.
DiagnoseScreens *diagnoseScreens();
// Registers (or, with null, removes) the window.
void setDiagnoseScreens(std::unique_ptr<DiagnoseScreens> screens);
