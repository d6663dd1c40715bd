#pragma once
// Fills the content layer's template seams with the real page templates and
// the template store's module script. The program calls it once at start-up;
// tests that render content call it too.

void installRenderHooks();
