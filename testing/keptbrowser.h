#pragma once
// The result and report windows keep their browser control between
// openings: when one of them closes, its control waits, hidden, in the main
// window, and the next of them to open takes it instead of starting a
// control of its own. At most one control waits; it goes with the main window.

#include "shell/mdichild.h"

class QCloseEvent;

class KeptBrowserChild : public MdiChild {
    Q_OBJECT
public:
    using MdiChild::MdiChild;

protected:
    // wb1: the waiting control when there is one, else one made as ever.
    wb *keptBrowser();
    // A window that closes leaves its control to wait for the next.
    void closeEvent(QCloseEvent *event) override;
};

// The control waiting for the next window, or null.
wb *waitingBrowser();
// Ends the waiting control (the layer's reset).
void dropWaitingBrowser();
