#pragma once
// The menu bar and the navigation toolbar of the main window, built from the
// menu tree and the button table, with lookups by control name and by key.

#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// Enabled and Visible of a menu item or button are independent here, as the
// menu states need them; a hidden QAction reports itself disabled, so the
// state set last is kept beside it.
void setControlEnabled(QAction *control, bool enabled);
bool isControlEnabled(const QAction *control);

class MainMenus
{
public:
    // Builds both; the owner takes the widgets into its layout.
    explicit MainMenus(QWidget *parent);

    QMenuBar *menuBar() const { return m_menuBar; }
    QToolBar *toolbar() const { return m_toolbar; }

    // A menu item, a separator or a top-level menu (its menu action) by
    // control name, without regard to case; null when there is none.
    QAction *control(const QString &name) const;
    // A toolbar button (or the separator sep1) by key, without regard to case.
    QAction *button(const QString &key) const;
    // The key of a button; empty for an action that is not one.
    QString keyOf(const QAction *button) const;
    QMenu *topMenu(const QString &name) const;

    QList<QAction *> buttons() const { return m_buttons; }
    // Every control name in tree order (top-level menus before their items).
    QStringList controlNames() const { return m_controlNames; }

private:
    void buildMenus(QWidget *parent);
    void buildToolbar(QWidget *parent);

    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolbar = nullptr;
    QHash<QString, QAction *> m_controls; // lower-case name
    QHash<QString, QMenu *> m_menus;      // lower-case name
    QHash<QString, QAction *> m_buttonByKey;
    QList<QAction *> m_buttons;
    QStringList m_controlNames;
};
