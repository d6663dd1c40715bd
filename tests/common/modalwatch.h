#pragma once
// Answering the program's modal page dialogs as a user would, and clicking
// its toolbar, for the GUI tests that drive the whole program.

#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/pagedialog.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

// Runs fn on the modal page dialog once it is up; a dialog that never comes
// up fails the test by its own wait, and one still up when the time is over
// is ended, so a fault cannot hang the test.
inline void whenModal(QObject *context, const std::function<void(PageDialog *)> &fn, int timeoutMs = 20000)
{
    auto *poll = new QTimer(context);
    auto *elapsed = new QElapsedTimer;
    elapsed->start();
    QObject::connect(poll, &QTimer::timeout, context, [poll, elapsed, fn, timeoutMs] {
        auto *dialog = qobject_cast<PageDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            poll->stop();
            fn(dialog);
        } else if (elapsed->elapsed() > timeoutMs) {
            poll->stop();
            if (dialog)
                dialog->reject();
        } else {
            return;
        }
        poll->deleteLater();
        delete elapsed;
    });
    poll->start(20);
}

// A click on a button of the main window's navigation toolbar.
inline void clickToolbar(main_mdi *window, const QString &key)
{
    QAction *button = window->menus().button(key);
    QWidget *widget = button ? window->Toolbarnav->widgetForAction(button) : nullptr;
    if (widget)
        QTest::mouseClick(widget, Qt::LeftButton);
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
            if (modal && modal != m_expected && modal->isVisible()) {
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
