/*
 * Keeps one function-local static slot per test screen and returns it by reference, so callers can
 * fill, test or empty it.
 */
#include "study/studyhooks.h"

namespace studyhooks {

std::function<void()> &showTestWindow()
{
    static std::function<void()> slot;
    return slot;
}

std::function<void()> &showTestOptions()
{
    static std::function<void()> slot;
    return slot;
}

void reset()
{
    showTestWindow() = nullptr;
    showTestOptions() = nullptr;
}

} // namespace studyhooks
