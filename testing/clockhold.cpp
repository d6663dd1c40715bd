#include "testing/clockhold.h"

#include "render/wbqueue.h"
#include "sessions/clssession.h"
#include "sessions/testclock.h"
#include "shell/main_mdi.h"
#include "shell/mdichild.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

ClockHold::ClockHold(MdiChild *screen) : QObject(screen), m_screen(screen)
{
    // A modal window blocks the main window, and the main window passes the
    // news on to its child screens.
    if (screen)
        screen->installEventFilter(this);
    // While the program waits for a page the user can do nothing.
    wbqueue::watchWaits(this, [this] { check(); });
}

bool ClockHold::inFront() const
{
    if (m_scopes > 0)
        return true;
    if (!m_screen || !m_screen->isVisible())
        return false;
    if (wbqueue::isBusy())
        return true;
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // Behind a dialog of the window's own about the question the test
        // goes on; a message of the program holds it wherever it shows.
        return m_runBehind == 0 || qobject_cast<QMessageBox *>(modal);
    }
    const main_mdi *mainWindow = m_screen->owner();
    return mainWindow && mainWindow->ActiveForm() != m_screen;
}

bool ClockHold::check()
{
    const bool front = inFront();
    if (front == isHeld())
        return front;
    if (front) {
        m_since.start();
        return true;
    }
    shiftStartTimes(gclsSession(), m_since.elapsed());
    m_since.invalidate();
    return false;
}

bool ClockHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen && (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked))
        check();
    return QObject::eventFilter(watched, event);
}

ClockHold::Counted::Counted(ClockHold *hold, int ClockHold::*count) : m_hold(hold), m_count(count)
{
    if (m_hold) {
        ++(m_hold->*m_count);
        m_hold->check();
    }
}

ClockHold::Counted::~Counted()
{
    if (m_hold) {
        --(m_hold->*m_count);
        m_hold->check();
    }
}
