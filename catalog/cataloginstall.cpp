/*
 * Connects the CatalogScreens interface to the concrete start page, catalogue and download
 * windows. The registered object holds no state: windows are looked up when a call needs them.
 * startPage and catalogWindow reuse a window that is found and create one only when asked to load,
 * while the refresh calls do nothing without an existing window. A finished download leads on to
 * an upgrade or to opening the package on the start page.
 */
#include "catalog/cataloginstall.h"

#include "catalog/downloadlogic.h"
#include "catalog/downloadmanager.h"
#include "catalog/w_catalog.h"
#include "catalog/whatsnew.h"
#include "shell/catalogscreens.h"
#include "shell/main_mdi.h"

#include <QPointer>

namespace {

class Screens : public CatalogScreens
{
public:
    MdiChild *startPage(bool load) override
    {
        main_mdi *mainWindow = main_mdi::instance();
        if (whatsnew *home = whatsnew::of(mainWindow))
            return home;
        if (!load || !mainWindow)
            return nullptr;
        // The QPointer turns null if the window is deleted during Form_Load; the page is then not
        // shown and the caller gets null.
        QPointer<whatsnew> home = new whatsnew(mainWindow);
        home->Form_Load();
        if (home)
            home->showInFront();
        return home;
    }

    // Unlike startPage, this creates a page without looking for an existing one, and leaves
    // Form_Load and showInFront to loadStartPage.
    MdiChild *prepareStartPage() override
    {
        main_mdi *mainWindow = main_mdi::instance();
        if (!mainWindow)
            return nullptr;
        auto *home = new whatsnew(mainWindow);
        home->prepare();
        return home;
    }

    void loadStartPage(MdiChild *page) override
    {
        QPointer<whatsnew> home = qobject_cast<whatsnew *>(page);
        if (!home)
            return;
        home->Form_Load();
        if (home)
            home->showInFront();
    }

    void loadcover() override
    {
        if (whatsnew *home = whatsnew::of(main_mdi::instance()))
            home->loadcover();
    }

    MdiChild *catalogWindow(bool load) override
    {
        main_mdi *mainWindow = main_mdi::instance();
        if (w_catalog *catalog = w_catalog::of(mainWindow))
            return catalog;
        if (!load || !mainWindow)
            return nullptr;
        QPointer<w_catalog> catalog = new w_catalog(mainWindow);
        catalog->Form_Load();
        if (catalog)
            catalog->showInFront();
        return catalog;
    }

    void refreshCatalog() override
    {
        if (w_catalog *catalog = w_catalog::of(main_mdi::instance()))
            catalog->refreash_catalog();
    }

    void showDownloadManager(const QString &dname, const QString &dtype) override
    {
        main_mdi *mainWindow = main_mdi::instance();
        if (!mainWindow)
            return;
        QPointer<downloadManager> dialog = new downloadManager(mainWindow);
        dialog->Form_Load();
        if (dialog)
            dialog->SetOptions(dname, dtype, true);
        if (dialog)
            dialog->exec();
        // The dialog may be deleted during one of the calls above, so it is tested again after
        // each before it is used.
        if (!dialog)
            return;
        // Both results are copied out before the dialog is given up, so the upgrade or the start
        // page runs without it.
        const QString package = dialog->installedPackage();
        const QString installer = dialog->installerToStart();
        dialog->deleteLater();
        // The installer takes precedence: when both are set, the package is not opened.
        if (!installer.isEmpty()) {
            mainWindow->upgradeQuizmill(installer);
        } else if (!package.isEmpty()) {
            if (auto *home = qobject_cast<whatsnew *>(startPage(true)))
                home->openDrillpack(package);
        }
    }

    void finishInterruptedInstalls() override { recoverInterruptedInstalls(); }
};

} // namespace

void installCatalogScreens()
{
    registerCatalogScreens(std::make_unique<Screens>());
}
