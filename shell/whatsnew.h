#pragma once
// The start page: the home screen of the open package (or, with none open, a
// page that leads to the installed packages). Commands of the page that it
// does not handle go to the main window.

#include "shell/mdichild.h"

class whatsnew : public MdiChild
{
    Q_OBJECT
public:
    explicit whatsnew(main_mdi *owner);

    // The template of the page.
    static QString templateName();
    // The page of the open package, built from the template.
    static QString buildPage();

    // Starts the browser control without a page yet.
    void prepare();
    void Form_Load();
    // Builds the page again and shows it.
    void loadcover();
    // Opens another package by path or code; keeps the previous one when
    // that fails. Then rebuilds the page.
    void openDrillpack(const QString &path);
    void nextTip();
    void previousTip();
    void Form_Activate() override;

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void wb1_KeyDown(qint32 keycode, const PageElement &srcObj) override;
    void wb1_KeyUp(qint32 keycode, const PageElement &srcObj) override;

private:
    void showTip(const QString &text);
};
