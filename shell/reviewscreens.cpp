/*
 * Owns the one registered review implementation; registering another destroys it, invalidating
 * pointers handed out.
 */
#include "shell/reviewscreens.h"

namespace {
std::unique_ptr<ReviewScreens> g_screens;
} // namespace

ReviewScreens *reviewScreens()
{
    return g_screens.get();
}

void registerReviewScreens(std::unique_ptr<ReviewScreens> screens)
{
    g_screens = std::move(screens);
}
