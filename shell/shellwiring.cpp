#include "shell/shellwiring.h"

#include "content/contenthooks.h"
#include "core/hooks.h"
#include "shell/catalogscreens.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/menuhost.h"
#include "shell/splash.h"

namespace {

// The main window's menus, toolbar and status bar while the window exists;
// without it every read finds nothing and every write is skipped.
class MainWindowHost final : public MenuHost
{
public:
    QAction *menuControl(const QString &name) const override
    {
        main_mdi *window = main_mdi::instance();
        return window ? window->menuControl(name) : nullptr;
    }
    QAction *toolbarButton(const QString &key) const override
    {
        main_mdi *window = main_mdi::instance();
        return window ? window->toolbarButton(key) : nullptr;
    }
    void setToolbarHideAll() override
    {
        if (main_mdi *window = main_mdi::instance())
            window->setToolbarHideAll();
    }
    void setToolbarSize() override
    {
        if (main_mdi *window = main_mdi::instance())
            window->setToolbarSize();
    }
    void setToolbarStripVisible(bool visible) override
    {
        if (main_mdi *window = main_mdi::instance())
            window->setToolbarStripVisible(visible);
    }
    void setStatusText(int panel, const QString &text) override
    {
        if (main_mdi *window = main_mdi::instance())
            window->setStatusText(panel, text);
    }
};

} // namespace

void wireShellSeams()
{
    static MainWindowHost host;
    clsMenu::setHost(&host);
    hooks::unloadSplash() = [] {
        main_mdi *window = main_mdi::instance();
        if (splash *s = window ? window->splashWindow() : nullptr)
            s->unloadMe();
    };
    contenthooks::resetMenus() = [] { gclsMenu().resetMenus(); };
    contenthooks::refreshCatalog() = [] {
        // A loaded package list is refreshed; a new one reads the list when it loads.
        if (CatalogScreens *screens = catalogScreens())
            screens->refreshCatalog();
    };
    contenthooks::setWebMenuCaption() = [](const QString &caption) {
        gclsMenu().menucaption(QStringLiteral("m_orvanta"), caption);
    };
}
