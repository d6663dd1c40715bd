#pragma once
// The hold of the test window's clocks. While something of the program takes
// the test from the user (a screen in the test window's place such as the
// exit page, a modal window of the program, its messages, the window's own
// pause and more-time dialogs, a wait for a page, during which the program
// takes no input) neither the test clock nor the quiz timer does anything at
// its ticks, and when the hold ends the test's and the question's start times
// move on by the time it lasted: none of it counts, so no question runs out
// unseen. The test window's own dialogs about the question (tags, my notes,
// rating and feedback, discussion, keyboard help, the study note) hold
// nothing: the test's time runs behind them, and may run out there.
//
// What stands in front is noticed when it changes (the window's activation, a
// modal window blocking it, a wait for a page, a scope of the window's own)
// and looked at again at every tick, so a change that came unannounced is
// caught a second later. A test window that is hidden (after the test, behind
// the result page) holds nothing: its clock runs on as before.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class MdiChild;

class ClockHold : public QObject {
    Q_OBJECT
public:
    explicit ClockHold(MdiChild *screen);

    // Looks again at what stands in front, starts or ends the hold, and says
    // whether the clocks hold now.
    bool check();
    bool isHeld() const { return m_since.isValid(); }

private:
    // Counts itself in one of the hold's counters for as long as it lives,
    // and has the hold look again as it comes and goes.
    class Counted {
    protected:
        Counted(ClockHold *hold, int ClockHold::*count);
        ~Counted();
        Counted(const Counted &) = delete;
        Counted &operator=(const Counted &) = delete;

    private:
        QPointer<ClockHold> m_hold;
        int ClockHold::*m_count;
    };

public:
    // Holds the clocks for as long as it lives: the window's own dialogs and
    // messages, whose answer a scripted message box may give at once.
    class Scope : private Counted {
    public:
        explicit Scope(ClockHold *hold) : Counted(hold, &ClockHold::m_scopes) {}
    };

    // For as long as it lives, a dialog of the window's own about the
    // question stands in front: the clocks run behind it (a message over it
    // still holds them).
    class RunBehind : private Counted {
    public:
        explicit RunBehind(ClockHold *hold) : Counted(hold, &ClockHold::m_runBehind) {}
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inFront() const;

    QPointer<MdiChild> m_screen;
    int m_scopes = 0;
    int m_runBehind = 0;
    QElapsedTimer m_since; // valid while the clocks hold
};
