#pragma once
// The exit page: shown by the first exit request when the package has a link
// to more tests (otherwise a page of what the package offers); "ok" ends the
// program, "close" and Esc return to the screen behind.

#include "shell/mdichild.h"

class w_exit : public MdiChild
{
    Q_OBJECT
public:
    explicit w_exit(main_mdi *owner);

    void Form_Load();
    void confirmExit();
    void cancelExit();
    void Form_Deactivate() override;
    bool standsOverScreen() const override { return true; }

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void wb1_KeyDown(qint32 keycode, const PageElement &srcObj) override;
};
