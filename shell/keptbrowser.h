#pragma once
// Windows that keep their browser control between openings: when one
// closes, its control waits, hidden, in the main window, under the kind the
// window gives; the next window of that kind takes it instead of starting a
// control of its own. One control waits per kind; it goes with the main
// window.

#include "shell/mdichild.h"

class QCloseEvent;

class KeptBrowserChild : public MdiChild {
    Q_OBJECT
public:
    KeptBrowserChild(const QString &name, const QString &caption, main_mdi *owner, const QString &kind);

protected:
    // wb1 becomes the waiting control of this kind, when there is one.
    void adoptWaitingBrowser();
    // wb1: the waiting control when there is one, else one made as ever.
    wb *keptBrowser();
    // A window that closes leaves its control to wait for the next.
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_kind;
};

// Ends the control waiting under that kind (the layers' resets).
void dropWaitingBrowser(const QString &kind);
