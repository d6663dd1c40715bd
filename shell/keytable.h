#pragma once
// The keyboard shortcuts of the pages: each row a key with its modifier, and
// the menu and menu item that gate it and whose command it runs.

#include "render/wbelement.h"

#include <QList>
#include <QString>
#include <Qt>

#include <functional>

struct KeyRow {
    enum Modifier { None, Ctrl, Shift };
    Modifier modifier;
    qint32 code;     // virtual-key code as the pages report it
    QString menu;    // top-level menu of the gate
    QString item;    // menu item of the gate; its command runs
};

// In the order the rows are tried.
const QList<KeyRow> &keyTable();

// The first row that the key matches with the modifiers held; null when none.
// A row without modifier matches whatever is held; Alt plays no part.
const KeyRow *matchKey(qint32 keycode, bool ctrlHeld, bool shiftHeld);

// The menu item whose command a page key runs, or empty when it runs none.
// Esc is not in the table (the window that passed it closes). In a text
// field a key of 30 or above runs a command only when it is the program's
// there (PageElement::commandKeyInField). The first matching row
// decides: its command runs only while its menu and its item are available
// (shown and enabled); when they are not, no later row is tried.
QString shortcutCommand(qint32 keycode, Qt::KeyboardModifiers modifiers, const PageElement &srcObj,
                        const std::function<bool(const QString &name)> &available);

// Whether a command runs from a window of the item's own that stands over a
// test or a note (a dialog, the exhibit): the window holds the screen behind
// it, so only the commands that act on its own item or open the help or
// print run; those that move to another item, end, pause or leave the
// screen behind do not.
bool runsOverHeldScreen(const QString &item);

// Whether a command acts on the item of the screen that shows one (the
// test, a note, the presentation, the content review): the rows of the
// Items menu and the related questions.
bool actsOnItem(const QString &item);
