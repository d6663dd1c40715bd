#include "render/wbinput.h"

#include "render/wb.h"
#include "render/wbqueue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

const char kAnswersDuringWaits[] = "qm_answersDuringWaits";

// The modal window in front as each wait in progress started, innermost last.
std::vector<QPointer<QWidget>> &waitFronts()
{
    static std::vector<QPointer<QWidget>> fronts;
    return fronts;
}

// Held presses given to their widgets again: these pass.
bool &replaying()
{
    static bool on = false;
    return on;
}

bool takesInputInWait(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QMenu *>(w) || qobject_cast<const QMenuBar *>(w) || w->property(kAnswersDuringWaits).toBool())
            return true;
        if (w->isWindow())
            break;
    }
    // A window that opened during the innermost wait (a message of a step
    // that runs meanwhile) is not what waits.
    QWidget *modal = QApplication::activeModalWidget();
    const QWidget *front = waitFronts().empty() ? nullptr : waitFronts().back().data();
    return modal && modal != front && (widget->window() == modal || modal->isAncestorOf(widget));
}

// Whether the object is a widget. The filter sees every object's input,
// also the browser engine's own items, whose library is built without type
// information: the undefined-behaviour sanitizer's type check cannot read
// them, so it is not asked to (the call reads a flag of QObject's own).
__attribute__((no_sanitize("vptr"))) bool isWidget(const QObject *object)
{
    return object->isWidgetType();
}

} // namespace

// The filter of the whole program's input (a friend of wb's: it hands the
// keys of a page to its control).
class wbInput : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick || type == QEvent::ContextMenu;
        const bool move = type == QEvent::MouseMove;
        if ((!key && !press && !move && type != QEvent::Close) || !isWidget(watched) || replaying())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        wb *control = controlOf(widget);
        // What the user gives a page goes to it in the order given.
        if ((key || press || move) && control)
            return control->holdInput(widget, *static_cast<QInputEvent *>(event));
        if (move)
            return false;
        if (!wbqueue::isBusy() || takesInputInWait(widget))
            return false;
        if (type == QEvent::Close) {
            // Closed by the user (the window's frame, the system): once the
            // wait is over.
            if (!event->spontaneous() || !widget->isWindow())
                return false;
            event->ignore();
            QPointer<QWidget> window(widget);
            wbqueue::defer([window] {
                if (window && !wbinput::blockedByModal(window))
                    window->close();
            });
            return true;
        }
        std::shared_ptr<QEvent> copy(event->clone());
        QPointer<QWidget> target(widget);
        wbqueue::defer([target, copy] {
            // (A window behind a modal one that opened meanwhile takes none.)
            if (!target || wbinput::blockedByModal(target))
                return;
            QScopedValueRollback<bool> again(replaying(), true);
            QCoreApplication::sendEvent(target, copy.get());
        });
        return true;
    }

private:
    // The control whose page the widget shows (its view, or what stands
    // for the page in it); null for the control itself, which gets the
    // keys the page leaves (they went through the page already).
    static wb *controlOf(QWidget *widget)
    {
        for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
            if (auto *control = qobject_cast<wb *>(w->parentWidget()))
                return control;
        }
        return nullptr;
    }
};

namespace wbinput {

void install()
{
    static QPointer<wbInput> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new wbInput(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void answersDuringWaits(QWidget *widget)
{
    if (widget)
        widget->setProperty(kAnswersDuringWaits, true);
}

bool blockedByModal(const QWidget *widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return widget && modal && widget->window() != modal && !modal->isAncestorOf(widget);
}

void waitStarted()
{
    waitFronts().emplace_back(QApplication::activeModalWidget());
}

void waitEnded()
{
    waitFronts().pop_back();
}

} // namespace wbinput
