/*
 * Passes a browser control from a closing window to the next of its kind through a table of
 * guarded pointers. closeEvent puts the control in, and keptBrowser takes it out before it falls
 * back on browser().
 */
#include "shell/keptbrowser.h"

#include "render/wb.h"
#include "shell/main_mdi.h"

#include <QCloseEvent>
#include <QHash>
#include <QPointer>

namespace {

// The reference points into the hash, where a call with a new kind may move the entries; finish
// with it before calling again.
QPointer<wb> &waiting(const QString &kind)
{
    static QHash<QString, QPointer<wb>> controls;
    return controls[kind];
}

} // namespace

void dropWaitingBrowser(const QString &kind)
{
    QPointer<wb> &control = waiting(kind);
    delete control.data();
    control.clear();
}

KeptBrowserChild::KeptBrowserChild(const QString &name, const QString &caption, main_mdi *owner,
                                   const QString &kind)
    : MdiChild(name, caption, owner), m_kind(kind)
{
}

void KeptBrowserChild::adoptWaitingBrowser()
{
    QPointer<wb> &control = waiting(m_kind);
    // Only a control of this main window: it keeps the engine's surface.
    if (wb1 || !control || !owner() || control->parentWidget() != owner())
        return;
    wb1 = control;
    control.clear();
    wb1->setParent(this);
    wb1->setGeometry(rect());
    // setParent hides a widget, so the adopted control has to be shown again.
    wb1->show();
    connectPage();
}

wb *KeptBrowserChild::keptBrowser()
{
    adoptWaitingBrowser();
    return browser();
}

void KeptBrowserChild::closeEvent(QCloseEvent *event)
{
    MdiChild::closeEvent(event);
    if (!event->isAccepted() || !wb1 || !owner())
        return;
    wb *control = wb1;
    wb1 = nullptr;
    // The closed window must not receive events from the page it gave up.
    disconnect(control, nullptr, this, nullptr);
    control->hide();
    control->setParent(owner());
    QPointer<wb> &kept = waiting(m_kind);
    if (kept && kept != control)
        kept->deleteLater();
    kept = control;
}
