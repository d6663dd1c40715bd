/*
 * Hands one browser control from a closing window to the next one that opens. closeEvent hides the
 * control, moves it to the main window and puts it in the static pointer; keptBrowser takes it out
 * again and connects its signals to the new window.
 */
#include "testing/keptbrowser.h"

#include "render/wb.h"
#include "shell/main_mdi.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

// The guarded pointer turns null by itself when the main window deletes the control.
QPointer<wb> &waiting()
{
    static QPointer<wb> control;
    return control;
}

} // namespace

wb *waitingBrowser() { return waiting(); }

void dropWaitingBrowser()
{
    delete waiting().data();
    waiting().clear();
}

wb *KeptBrowserChild::keptBrowser()
{
    QPointer<wb> &control = waiting();
    // Only a control of this main window: it keeps the engine's surface.
    if (!wb1 && control && owner() && control->parentWidget() == owner()) {
        wb1 = control;
        control.clear();
        wb1->setParent(this);
        wb1->setGeometry(rect());
        // setParent hides a widget, so it has to be shown again.
        wb1->show();
        connect(wb1, &wb::Click, this, &KeptBrowserChild::wb1_Click);
        connect(wb1, &wb::KeyDown, this, &KeptBrowserChild::wb1_KeyDown);
        connect(wb1, &wb::KeyUp, this, &KeptBrowserChild::wb1_KeyUp);
        connect(wb1, &wb::DocumentComplete, this, &KeptBrowserChild::wb1_DocumentComplete);
    }
    return browser();
}

void KeptBrowserChild::closeEvent(QCloseEvent *event)
{
    MdiChild::closeEvent(event);
    if (!event->isAccepted() || !wb1 || !owner())
        return;
    // Runs only after the close was accepted. Moving the control out keeps it from being deleted
    // with this window.
    wb *control = wb1;
    wb1 = nullptr;
    disconnect(control, nullptr, this, nullptr);
    control->hide();
    control->setParent(owner());
    if (waiting() && waiting() != control)
        waiting()->deleteLater();
    waiting() = control;
}
