/*
 * Keeps the one registered CatalogScreens in an owning static; registering another destroys the
 * one before, and pointers handed out earlier become invalid.
 */
#include "shell/catalogscreens.h"

namespace {

std::unique_ptr<CatalogScreens> &registered()
{
    static std::unique_ptr<CatalogScreens> screens;
    return screens;
}

} // namespace

CatalogScreens *catalogScreens()
{
    return registered().get();
}

void registerCatalogScreens(std::unique_ptr<CatalogScreens> screens)
{
    registered() = std::move(screens);
}

void resetCatalogScreens()
{
    registered().reset();
}
