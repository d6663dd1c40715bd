#pragma once
// Key handling that several windows share: passing a page's keys on to the
// main window, and the keys of the windows that show one item at a time
// (the review and the study notes).

#include <QtGlobal>

class MdiChild;
class QWidget;
class main_mdi;
class wb;

// Sends the keys the page reports to the main window's key handling, as
// keys of window, while no other modal window is over it. Does nothing
// without a main window.
void forwardPageKeys(wb *page, QWidget *window, main_mdi *owner);

// Whether a modal window other than window's own is open: window is behind
// it, and its keys do nothing.
bool modalOver(const QWidget *window);

// N or space, Home, P and End move between the items; O, T, / and S open
// the item's comment, its tags, the key list and its discussion. True when
// the key is one of these.
bool itemKey(main_mdi &mainWindow, qint32 keycode);

// M on an item page: ticks or clears the page's bookmark box. Reading the
// box waits on the page, and the window may close meanwhile: false when it
// has, and then the box is left alone.
bool flipBookmark(MdiChild *window);
