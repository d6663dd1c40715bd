#pragma once
// The preferences dialog: the page globalOption.html with one control per
// user preference. It fills them from the preferences when it opens; "ok"
// and "apply" store them and bring the screen behind up to date, "reset"
// puts the reset values into the page only, "close", "cancel" and Esc store
// nothing.

#include "shell/pagedialog.h"

class QComboBox;
class QGroupBox;

class global_opt : public PageDialog
{
    Q_OBJECT
public:
    explicit global_opt(main_mdi *owner);

    // Never shown: the theme folders, whose selection is stored as the theme.
    QGroupBox *templateFrame = nullptr;
    QComboBox *lb_template = nullptr;

    // The page's controls into the preferences, then stored.
    void readOptionsPage();
    void resetOptionsPage();
    void closeOptions();
    void confirmOptions();
    void applyOptions();

protected:
    QString buildPage() override;
    void pageLoaded() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void changeEvent(QEvent *event) override;

private:
    void fillThemes();
};
