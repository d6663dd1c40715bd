#pragma once
// The profile dialog: the user's name and e-mail address, checked, kept as
// the local profile and, until a sign-up has succeeded, signed up on the
// maker's site. Modeless over the main window. "register" checks and saves;
// "close" and Esc close it without saving or sending anything; other page
// commands go to the main window's dispatcher, and no keyboard shortcut of
// the main window acts from it.

#include "shell/pagedialog.h"

class frm_register_guest : public PageDialog
{
    Q_OBJECT
public:
    explicit frm_register_guest(main_mdi *owner);

    // The dialog of the main window, made and shown, or brought to the front.
    static frm_register_guest *showProfile(main_mdi *owner);
    // Builds and shows the page, and fits the dialog to it.
    void loadpage();
    // The page's fields checked and kept; false when a check failed (its
    // message is in the page and the dialog stays open).
    bool registerProfile();

protected:
    QString buildPage() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    void showError(const QString &html);
    void wb1_KeyUp(qint32 keycode);
};

// Whether the profile type is the code of a sign-up that succeeded: a
// number other than 0.
bool isSignedUp(const QString &utype);
