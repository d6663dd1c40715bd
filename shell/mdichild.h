#pragma once
// A full-size screen of the main window: a frameless child that fills the
// client area and holds one browser control, wb1. Its page commands that it
// does not handle itself go to the main window's dispatcher, and its keys to
// the main window's key handling.

#include "render/wbelement.h"

#include <QString>
#include <QWidget>

class main_mdi;
class wb;

class MdiChild : public QWidget
{
    Q_OBJECT
public:
    // name: the window's name (Forms, closeAllForms); caption: its caption.
    MdiChild(const QString &name, const QString &caption, main_mdi *owner);
    ~MdiChild() override;

    wb *wb1 = nullptr;

    main_mdi *owner() const { return m_owner; }
    // Fits the window to the main window's client area.
    virtual void resizeme();
    // Shows the window in front of the other screens.
    void showInFront();

    // The main window's caption while this screen is in front; empty: the
    // screen leaves the caption as it stands (a test keeps the caption of
    // its start). Set, it is shown at once when the screen is in front.
    QString mainCaption() const { return m_mainCaption; }
    void setMainCaption(const QString &caption);

    // The main window tells when the window comes to the front or leaves it.
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // The main window tells too, after Form_Activate: a page whose process
    // died while the window was away is built again (once the handler that
    // showed the window and any wait for a page are over, and only while the
    // window is still in front and no other page was written meanwhile).
    void renewClosedPage();

    // The window's own keys: true when the key did something here (it goes
    // on to the main window's keys in any case).
    virtual bool localKey(qint32 keycode, const PageElement &srcObj);

    // Whether the window is the screen in front: the main window's active
    // screen, with no modal window over it. Only then do its page's keys
    // count: a key that reaches a screen behind (the page still had the
    // focus, or took it while hidden) does nothing.
    bool inFront() const;

    // Whether the window stands over the screen behind it without taking
    // its place: the menus stay that screen's, and the keys of its items
    // do not reach it from here.
    virtual bool standsOverScreen() const { return false; }

protected:
    // Made on first use: building a browser control takes a moment.
    wb *browser();
    // The page's events to the handlers below (its keys while in front).
    void connectPage();
    virtual void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj);
    virtual void wb1_KeyDown(qint32 keycode, const PageElement &srcObj);
    virtual void wb1_KeyUp(qint32 keycode, const PageElement &srcObj);
    virtual void wb1_DocumentComplete(const QString &url) { Q_UNUSED(url) }
    // Builds the window's page again, in a fresh page process. By default
    // the control writes its last page again as it was written; a window
    // whose page holds more than that (state written into it later, or
    // what the user did there) builds it from its own data.
    virtual void buildPageAgain();
    void hideEvent(QHideEvent *event) override;
    // For a screen that is going: the start page comes back (built afresh
    // when it was closed) unless another screen took its place or the
    // program is ending. Never inside another screen's loading: only once
    // no page waits.
    void returnToStartPage();

private:
    main_mdi *m_owner;
    QString m_mainCaption;
};
