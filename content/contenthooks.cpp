/*
 * Holds four replaceable callbacks through which this layer reaches the windows above it. Each
 * accessor returns a reference to its slot, so the same call serves to fill, test or invoke it. A
 * slot starts empty, and invoking an empty std::function throws, so it has to be tested first.
 */
#include "content/contenthooks.h"

#include "content/notemarkup.h"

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

QStringList unfilled()
{
    QStringList names;
    if (!g_resetMenus)
        names << QStringLiteral("contenthooks::resetMenus");
    if (!g_refreshCatalog)
        names << QStringLiteral("contenthooks::refreshCatalog");
    if (!g_setWebMenuCaption)
        names << QStringLiteral("contenthooks::setWebMenuCaption");
    if (!g_isEditor)
        names << QStringLiteral("contenthooks::isEditor");
    // The slot is only tested for being filled here; the factory is not run.
    if (!contenttemplates::factory())
        names << QStringLiteral("contenttemplates::factory");
    if (!contenttemplates::moduleScript())
        names << QStringLiteral("contenttemplates::moduleScript");
    if (!contenttemplates::noteModule())
        names << QStringLiteral("contenttemplates::noteModule");
    return names;
}

void reset()
{
    // Clears this file's own slots only; the template seams listed in unfilled() are emptied by
    // contenttemplates::reset().
    g_resetMenus = nullptr;
    g_refreshCatalog = nullptr;
    g_setWebMenuCaption = nullptr;
    g_isEditor = nullptr;
}
} // namespace contenthooks
