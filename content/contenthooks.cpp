#include "content/contenthooks.h"

namespace contenthooks {
namespace {
std::function<void()> g_resetMenus;
std::function<void()> g_refreshCatalog;
std::function<void(const QString &)> g_setWebMenuCaption;
std::function<bool()> g_isEditor;
} // namespace

std::function<void()> &resetMenus() { return g_resetMenus; }
std::function<void()> &refreshCatalog() { return g_refreshCatalog; }
std::function<void(const QString &)> &setWebMenuCaption() { return g_setWebMenuCaption; }
std::function<bool()> &isEditor() { return g_isEditor; }

void reset()
{
    g_resetMenus = nullptr;
    g_refreshCatalog = nullptr;
    g_setWebMenuCaption = nullptr;
    g_isEditor = nullptr;
}
} // namespace contenthooks
