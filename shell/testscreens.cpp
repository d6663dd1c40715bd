/*
 * Owns the single TestScreens object; replacing or resetting it destroys it, so fetch the pointer
 * anew each time.
 */
#include "shell/testscreens.h"

namespace {

std::unique_ptr<TestScreens> &slot()
{
    static std::unique_ptr<TestScreens> screens;
    return screens;
}

} // namespace

TestScreens *testScreens()
{
    return slot().get();
}

void registerTestScreens(std::unique_ptr<TestScreens> screens)
{
    slot() = std::move(screens);
}

void resetTestScreens()
{
    slot().reset();
}
