/*
 * Keeps the replaceable functions and the splash flag behind reference accessors; currentPackage
 * gives empty facts while no function is set.
 */
#include "core/hooks.h"

namespace hooks {
namespace {
std::function<PackageFacts()> g_packageFacts;
bool g_isSplashLoaded = false;
std::function<void()> g_unloadSplash;
} // namespace

std::function<PackageFacts()> &packageFacts() { return g_packageFacts; }

PackageFacts currentPackage() { return g_packageFacts ? g_packageFacts() : PackageFacts{}; }

bool &isSplashLoaded() { return g_isSplashLoaded; }
std::function<void()> &unloadSplash() { return g_unloadSplash; }

// The splash flag is plain state with a usable start value, so it is not reported.
QStringList unfilled()
{
    QStringList names;
    if (!g_packageFacts)
        names << QStringLiteral("hooks::packageFacts");
    if (!g_unloadSplash)
        names << QStringLiteral("hooks::unloadSplash");
    return names;
}

void reset()
{
    g_packageFacts = nullptr;
    g_isSplashLoaded = false;
    g_unloadSplash = nullptr;
}
} // namespace hooks
