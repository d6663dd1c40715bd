#pragma once
// Fills the seams through which the layers below reach the modules: the
// study notes render the interactive question a note holds. The program's
// wiring calls it once; tests that render notes with modules call it too.

void installModuleHooks();
// Empties those seams again (tests).
void resetModuleHooks();
