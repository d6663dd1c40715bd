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

void reset()
{
    g_packageFacts = nullptr;
    g_isSplashLoaded = false;
    g_unloadSplash = nullptr;
}
} // namespace hooks
