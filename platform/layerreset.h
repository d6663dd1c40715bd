#pragma once
// The platform layer's state back to how a fresh process has it (tests).
//
// Every layer has one such reset, in <layer>/layerreset.h, that resets the
// layers it builds on first and then its own global instances, caches and
// seams. What a test chose for its surroundings (the settings files, the
// message-box and system-browser handlers) is left as it is.

void resetPlatformLayer();
