#pragma once
// What the menu-state manager works on: the main window's menu items and
// toolbar buttons, the toolbar strip and the status bar. The main window is
// the host in the program; tests give one of their own.

#include <QString>

class QAction;

class MenuHost
{
public:
    virtual ~MenuHost() = default;
    // A menu item or top-level menu by control name, any letter case; null
    // when there is none.
    virtual QAction *menuControl(const QString &name) const = 0;
    // A toolbar button by key, any letter case; null when there is none.
    virtual QAction *toolbarButton(const QString &key) const = 0;
    // Hides every button, then shows the separator sep1.
    virtual void setToolbarHideAll() = 0;
    // Fits the toolbars to the buttons now visible.
    virtual void setToolbarSize() = 0;
    // Shows or hides the strip that holds the toolbar (tb).
    virtual void setToolbarStripVisible(bool visible) = 0;
    // Panels 1 to 5 of the status bar.
    virtual void setStatusText(int panel, const QString &text) = 0;
};
