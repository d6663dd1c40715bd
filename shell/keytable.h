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
// Esc is not in the table (the window that passed it closes). A key of 30
// or above typed in a text field runs nothing. The first matching row
// decides: its command runs only while its menu and its item are available
// (shown and enabled); when they are not, no later row is tried.
QString shortcutCommand(qint32 keycode, Qt::KeyboardModifiers modifiers, const PageElement &srcObj,
                        const std::function<bool(const QString &name)> &available);
