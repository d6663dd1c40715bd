#pragma once
// Answering the program's modal page dialogs as a user would, and clicking
// its toolbar, for the GUI tests that drive the whole program.

#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/pagedialog.h"
#include "render/wb.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

// Runs act on the modal window once one that fits is up and the program
// waits for no page, as a user answers it: from the event loop, never from
// inside one of the program's waits (the program holds a click or key made
// there until its wait is over, so an action that waits for its effect
// there would wait for itself). After timeoutMs without one, gaveUp gets
// the modal window up then (or null).
inline void whenModalUp(QObject *context, const std::function<bool(QWidget *)> &fits,
                        const std::function<void(QWidget *)> &act, const std::function<void(QWidget *)> &gaveUp,
                        int timeoutMs)
{
    auto *poll = new QTimer(context ? context : QCoreApplication::instance());
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, fits, act, gaveUp, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool up = modal && modal->isVisible() && fits(modal) && !wb::isBusy();
        if (!up && waited->elapsed() <= timeoutMs)
            return;
        poll->stop();
        poll->deleteLater();
        if (up)
            act(modal);
        else if (gaveUp)
            gaveUp(modal);
    });
    poll->start(20);
}

// Runs fn on the modal page dialog once it is up; a dialog that never comes
// up fails the test by its own wait, and one still up when the time is over
// is ended, so a fault cannot hang the test.
inline void whenModal(QObject *context, const std::function<void(PageDialog *)> &fn, int timeoutMs = 20000)
{
    whenModalUp(
        context, [](QWidget *modal) { return qobject_cast<PageDialog *>(modal) != nullptr; },
        [fn](QWidget *modal) { fn(static_cast<PageDialog *>(modal)); },
        [](QWidget *modal) {
            if (auto *dialog = qobject_cast<PageDialog *>(modal))
                dialog->reject();
        },
        timeoutMs);
}

// A click on a button of the main window's navigation toolbar.
inline void clickToolbar(main_mdi *window, const QString &key)
{
    QAction *button = window->menus().button(key);
    QWidget *widget = button ? window->Toolbarnav->widgetForAction(button) : nullptr;
    if (widget)
        QTest::mouseClick(widget, Qt::LeftButton);
}

// The toolbar buttons shown, by key, sorted.
inline QStringList buttonsShown(main_mdi *window)
{
    QStringList keys;
    for (QAction *button : window->menus().buttons()) {
        const QString key = window->menus().keyOf(button);
        if (button->isVisible() && key != QLatin1String("sep1"))
            keys << key;
    }
    keys.sort();
    return keys;
}

// Closes every modal window that is not the one expected, noting its name
// (a second dialog opened from the first would wait there otherwise).
class StrayModals
{
public:
    explicit StrayModals(QWidget *expected) : m_expected(expected)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (modal && modal != m_expected && modal->isVisible() && !wb::isBusy()) {
                names << modal->objectName();
                modal->reject();
            }
        });
        m_poll.start(20);
    }
    QStringList names;

private:
    QPointer<QWidget> m_expected;
    QTimer m_poll;
};
