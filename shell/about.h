#pragma once
// The about window: what engine and package are running.

#include "shell/pagedialog.h"

class About : public PageDialog
{
    Q_OBJECT
public:
    explicit About(main_mdi *owner);

protected:
    QString buildPage() override;
    void changeEvent(QEvent *event) override;
};
