#pragma once
// The community layer back to a fresh start (tests): the shell's reset first,
// which also forgets the registered web posts and review window.

void resetCommunityLayer();
