#pragma once
// The share-services dialog: the page socialoption.html with one element per
// share service. A click chooses or drops a service; the choice is a comma
// list in the order chosen, stored on "ok" and "apply". "reset" marks the
// default list on the page only; "close", "cancel" and Esc store nothing.

#include "shell/pagedialog.h"

class Social : public PageDialog
{
    Q_OBJECT
public:
    explicit Social(main_mdi *owner);

    // The working choice while the dialog is open.
    QString selectedServices;

    // Marks the chosen services on the page (and unmarks the others).
    void markSelectedServices();
    // Chooses or drops the service of the clicked element.
    void toggleService(const PageElement &service);
    void saveSocialSelection();
    void closeSocial();
    void confirmSocial();
    void applySocial();

    // The list after the service id was dropped: every entry equal to it
    // goes, the others keep their order.
    static QString withoutService(const QString &list, const QString &id);

protected:
    QString buildPage() override;
    void pageLoaded() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void changeEvent(QEvent *event) override;
};
