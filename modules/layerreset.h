#pragma once
// The modules layer back to a fresh start (tests): the render layer first.
// The modules keep nothing of their own between facades; the seam they
// answer is emptied with the content layer's seams.

void resetModulesLayer();
