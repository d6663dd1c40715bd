/*
 * Relays a page's key signals to the main window and maps key codes to its item commands. The
 * modal check runs per key event, so a dialog opened after connecting still blocks keys. Unmapped
 * codes return false.
 */
#include "shell/pagekeys.h"

#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/mdichild.h"

#include <QApplication>
#include <QPointer>

void forwardPageKeys(wb *page, QWidget *window, main_mdi *owner)
{
    if (!owner)
        return;
    // With window as the context object, Qt drops the connection once window is destroyed.
    QObject::connect(page, &wb::KeyDown, window, [window, owner](qint32 keycode, const PageElement &srcObj) {
        if (!modalOver(window))
            owner->webKeyDn(keycode, srcObj, window);
    });
    QObject::connect(page, &wb::KeyUp, window, [window, owner](qint32 keycode, const PageElement &srcObj) {
        if (!modalOver(window))
            owner->webKeyUp(keycode, srcObj, window);
    });
}

bool modalOver(const QWidget *window)
{
    // A modal dialog's own page keeps its keys, since window() then yields that same dialog.
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != window->window();
}

bool itemKey(main_mdi &mainWindow, qint32 keycode)
{
    switch (keycode) {
    case 78:
    case 32: mainWindow.m_next_Click(); return true;
    case 36: mainWindow.m_first_Click(); return true;
    case 80: mainWindow.m_previous_Click(); return true;
    case 35: mainWindow.m_last_Click(); return true;
    case 79: mainWindow.m_mycomment_Click(); return true;
    case 84: mainWindow.m_tag_Click(); return true;
    case 191: mainWindow.m_keyboard_Click(); return true;
    case 83: mainWindow.m_parlwise_Click(); return true;
    default: return false;
    }
}

bool flipBookmark(MdiChild *window)
{
    // Turns null if window is deleted while checked() waits; the raw pointer would dangle.
    QPointer<MdiChild> self(window);
    const bool on = window->wb1->checked(QStringLiteral("bookmark"));
    if (!self)
        return false;
    window->wb1->setChecked(QStringLiteral("bookmark"), !on);
    return true;
}
