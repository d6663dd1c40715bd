#pragma once
// Where the main window opens: always inside the screen's free area (the
// screen without task bars and docks), so that its menus and status bar can
// be seen at any display scale. Its normal placement is kept in the settings
// the way window positions are kept (gclsWinPos, under the name "main").

#include <QRect>

// Most of the area, centred: the place without a stored one.
QRect defaultPlacement(const QRect &area);

// wanted moved, and shrunk where it is too large, so that it lies inside
// area; a size below the smallest usable one (or none) grows to it.
QRect fitInside(const QRect &wanted, const QRect &area);

// The stored placement fitted inside area, or the default placement.
QRect mainWindowPlacement(const QRect &area);

// Keeps the placement for the next start.
void saveMainWindowPlacement(const QRect &placement);
