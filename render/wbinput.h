#pragma once
// What the user does while the program waits for a page. The window keeps
// taking input (the menus open, the toolbar presses, the pages scroll), but
// nothing the user asks for runs inside the wait: the commands of the menus
// and the toolbar go through wb::deferWhileBusy() where they are run, a
// window's close waits for the wait to end, the presses of every other
// widget are held and given to it afterwards, in order, and the keys pressed
// on a page are held by its browser control until the page takes them (with
// the pointer's presses that come behind them, so none overtakes a key).

class QWidget;

namespace wbinput {

// Watches the user's input from now on (the first browser control does it).
void install();

// The widget, and what it holds, takes the user's presses during a wait as
// the menus do: whatever it runs goes through wb::deferWhileBusy() itself.
void answersDuringWaits(QWidget *widget);

// Whether a modal window that does not hold the widget is open: the widget's
// window takes no input now, and what was held for it is dropped.
bool blockedByModal(const QWidget *widget);

// Told as each wait starts and ends, innermost last: the window in front as
// it starts (a modal one, or none) waits with it; one that opens during the
// wait does not.
void waitStarted();
void waitEnded();

} // namespace wbinput
