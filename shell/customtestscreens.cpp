/*
 * Keeps two callbacks, one without arguments and one taking a session id, and runs each on
 * request, reporting false while its slot is empty.
 */
#include "shell/customtestscreens.h"

namespace {

// Built on first use, so registering works even during static initialisation.
std::function<void()> &dialogSlot()
{
    static std::function<void()> show;
    return show;
}

std::function<void(qint32)> &handoverSlot()
{
    static std::function<void(qint32)> handover;
    return handover;
}

} // namespace

void registerCreateATest(std::function<void()> show) { dialogSlot() = std::move(show); }

bool showCreateATest()
{
    // A copy: the dialog may be registered anew while it is open.
    const std::function<void()> show = dialogSlot();
    if (!show)
        return false;
    show();
    return true;
}

bool hasCreateATest() { return bool(dialogSlot()); }

void registerCustomTestHandover(std::function<void(qint32 sessionId)> handover)
{
    handoverSlot() = std::move(handover);
}

bool handOverCustomTest(qint32 sessionId)
{
    // Copied as in showCreateATest, so a handover that registers or resets the slot does not
    // destroy itself while running.
    const std::function<void(qint32)> handover = handoverSlot();
    if (!handover)
        return false;
    handover(sessionId);
    return true;
}

bool hasCustomTestHandover() { return bool(handoverSlot()); }

void resetCustomTestScreens()
{
    dialogSlot() = nullptr;
    handoverSlot() = nullptr;
}
