/*
 * Shows the package catalogue as a page in a browser control and carries out the commands clicked
 * on it. The catalogue, the selected category and the search text live in one static state shared
 * by all windows, so they survive a window being closed until resetState. Loading refreshes the
 * catalogue from the registry and the installed folders and then builds the page; choosing a
 * category or searching changes the shared state and builds it again through loadpage.
 */
#include "catalog/w_catalog.h"

#include "catalog/whatsnew.h"
#include "catalog/whatsnewpages.h"
#include "content/clspaper.h"
#include "core/clsregistry.h"
#include "core/files.h"
#include "render/wb.h"
#include "shell/catalogscreens.h"
#include "shell/main_mdi.h"

#include <QAction>
#include <QPointer>

#include <memory>

namespace {

struct State
{
    std::unique_ptr<clsDrillpackCatalog> catalog;
    QString selected;
    QString search;
};

State &state()
{
    static State s;
    return s;
}

// The element's live value wins; its Value attribute is read only when that is empty.
QString elementValue(const PageElement &e)
{
    return e.value.isEmpty() ? e.attribute(QStringLiteral("Value")) : e.value;
}

} // namespace

// The browser control outlives the window: it waits hidden on the main
// window for the next catalogue window, which shows its page in it without
// starting a control again.
w_catalog::w_catalog(main_mdi *owner)
    : KeptBrowserChild(QStringLiteral("w_catalog"), QStringLiteral("Drillpacks"), owner, QStringLiteral("w_catalog"))
{
    adoptWaitingBrowser();
}

// Gives null without an owner, and also when the form found under that name is of another class.
w_catalog *w_catalog::of(main_mdi *owner)
{
    return owner ? qobject_cast<w_catalog *>(owner->forms().find(QStringLiteral("w_catalog"))) : nullptr;
}

// Created on first use. The reference must not be kept across resetState, which destroys the
// object behind it.
clsDrillpackCatalog &w_catalog::catalog()
{
    if (!state().catalog)
        state().catalog = std::make_unique<clsDrillpackCatalog>();
    return *state().catalog;
}

QString &w_catalog::selectedCategory()
{
    return state().selected;
}

QString &w_catalog::searchText()
{
    return state().search;
}

void w_catalog::resetState()
{
    state() = State();
    dropWaitingBrowser(QStringLiteral("w_catalog"));
}

// Returns the text held in the installed lists, not the code passed in, or an empty string if
// nothing matches. Folders are searched before the registry, so a package in both opens by its
// folder entry: column 1 is compared and column 0 returned. Case is ignored.
QString w_catalog::installedTarget(const QString &code)
{
    if (code.isEmpty() || !clsPaper::isPackageCode(code))
        return QString();
    const Table folders = listInstalledDrillpacks();
    for (const QVariantList &row : folders) {
        if (row.value(1).toString().compare(code, Qt::CaseInsensitive) == 0)
            return row.value(0).toString();
    }
    const clsRegistry::Table registered =
        gclsRegistry().GetAllRegSettings(QStringLiteral("Software"), QStringLiteral("Orvanta/Database"));
    for (const QStringList &row : registered) {
        if (row.value(0).compare(code, Qt::CaseInsensitive) == 0)
            return row.value(0);
    }
    return QString();
}

void w_catalog::refreash_catalog()
{
    const clsRegistry::Table registered =
        gclsRegistry().GetAllRegSettings(QStringLiteral("Software"), QStringLiteral("Orvanta/Database"));
    const Table folders = listInstalledDrillpacks(QString());
    catalog().addDataDrillpack(registered, folders);
}

// Builds the page from the shared state as it stands, so callers change the category or the search
// text first. A call made while a page is being built does nothing.
void w_catalog::loadpage()
{
    // A page written by the window raises no DocumentComplete, and one that
    // arrives while the page is being built is not followed by another.
    if (m_building)
        return;
    m_building = true;
    // The window may be destroyed while the browser takes the page; the guard then turns null, and
    // no member may be touched after that.
    QPointer<w_catalog> self(this);
    const QString html = HtmlDrillpackCatalog(catalog(), selectedCategory(), searchText());
    ++m_pagesBuilt;
    browser()->setdocument(html);
    if (!self)
        return;
    m_building = false;
    resizeme();
}

void w_catalog::ok_Click()
{
    if (owner())
        owner()->forms().unload(this);
}

// When the page has no search box the previous search text stays and is searched again.
void w_catalog::callActionSearch()
{
    if (wb1 && wb1->exists(QStringLiteral("searchbox")))
        searchText() = wb1->value(QStringLiteral("searchbox"));
    selectedCategory() = QStringLiteral("9Search");
    loadpage();
}

void w_catalog::callActionCategory(const QString &code)
{
    selectedCategory() = code;
    loadpage();
}

// The catalogue is refreshed before the page, which is built from it.
void w_catalog::Form_Load()
{
    resizeme();
    refreash_catalog();
    loadpage();
}

// Hides the whole toolbar first and then brings back the close button alone, so the buttons of the
// window active before do not stay.
void w_catalog::Form_Activate()
{
    if (main_mdi *mainWindow = owner()) {
        mainWindow->setToolbarHideAll();
        if (QAction *close = mainWindow->toolbarButton(QStringLiteral("close"))) {
            close->setText(QStringLiteral("    Close    "));
            close->setVisible(true);
        }
        mainWindow->setToolbarSize();
        mainWindow->setToolbarStripVisible(true);
    }
    resizeme();
}

void w_catalog::wb1_DocumentComplete(const QString &url)
{
    Q_UNUSED(url)
    loadpage();
}

// Handles the catalogue's own commands and passes the rest to the base class. Values come from the
// clicked element and are checked as package codes before a package is opened or downloaded.
void w_catalog::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("opendrillpack")) {
        // Only a package of the installed list opens: a page never names a file.
        const QString target = installedTarget(elementValue(objWithFunc).trimmed());
        if (target.isEmpty() || !owner())
            return;
        // Opening goes through the start page window; if there is none, the click has no effect.
        if (auto *home = qobject_cast<whatsnew *>(catalogScreens() ? catalogScreens()->startPage(true) : nullptr))
            home->openDrillpack(target);
    } else if (funcName == QLatin1String("downloaddrillpack")) {
        const QString code = elementValue(objWithFunc).trimmed();
        if (!code.isEmpty() && clsPaper::isPackageCode(code) && catalogScreens())
            catalogScreens()->showDownloadManager(code, QStringLiteral("dp"));
    } else if (funcName == QLatin1String("starttest") || funcName == QLatin1String("close")) {
        ok_Click();
    } else if (funcName == QLatin1String("category")) {
        callActionCategory(objWithFunc.attribute(QStringLiteral("code")));
    } else if (funcName == QLatin1String("search")) {
        callActionSearch();
    } else {
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
    }
}

// True tells the caller that the key was used up; any other key or element is left to it.
bool w_catalog::localKey(qint32 keycode, const PageElement &srcObj)
{
    // The key on the page's own search box, where the user typed (a form's
    // Enter clicks its button, which is no command of the user's).
    if (keycode != 13 || srcObj.id != QLatin1String("searchbox"))
        return false;
    callActionSearch();
    return true;
}
