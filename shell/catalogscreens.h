#pragma once
// How the main window reaches the start page, the package catalogue and the
// download manager without knowing them: the window layer that builds them
// registers one implementation at start-up. Until one is registered, the
// main window shows no start page and its package-list and update commands
// do nothing.

#include <QString>

#include <memory>

class MdiChild;

class CatalogScreens
{
public:
    virtual ~CatalogScreens() = default;

    // ---- the start page ("whatsnew") -------------------------------------
    // The start page window; with load, loaded (built and shown) when it is
    // not loaded. Null while it is not loaded and load is false.
    virtual MdiChild *startPage(bool load) = 0;
    // A new start page whose browser control is started, with no page yet:
    // the main window's load opens the databases meanwhile, then calls
    // loadStartPage.
    virtual MdiChild *prepareStartPage() = 0;
    virtual void loadStartPage(MdiChild *page) = 0;
    // Builds the loaded start page again (after the preferences changed).
    virtual void loadcover() = 0;

    // ---- the package catalogue ("w_catalog") -------------------------------
    virtual MdiChild *catalogWindow(bool load) = 0;
    // Reads the installed packages again into a loaded catalogue window.
    virtual void refreshCatalog() = 0;

    // ---- the download manager ----------------------------------------------
    // Shows it modally for the installer dname of kind dtype ("DP", "QM").
    virtual void showDownloadManager(const QString &dname, const QString &dtype) = 0;
    // At start-up, before any package opens: finishes or rolls back a
    // package install that was cut short and removes what interrupted
    // installs and downloads left in the data folder.
    virtual void finishInterruptedInstalls() = 0;
};

// The registered screens; null while none is.
CatalogScreens *catalogScreens();
void registerCatalogScreens(std::unique_ptr<CatalogScreens> screens);
// Forgets the registered screens (tests).
void resetCatalogScreens();
