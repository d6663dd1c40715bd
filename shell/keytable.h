#pragma once
// The keyboard shortcuts of the pages: each row a key with its modifier, and
// the menu and menu item that gate it and whose command it runs.

#include <QList>
#include <QString>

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
const KeyRow *matchKey(qint32 keycode, bool ctrlHeld, bool shiftHeld);
