#pragma once
// The one place where the program fills the seams through which a lower
// layer acts on a higher one. main() calls wireProgram() once, before the
// main window is made; GUI tests and benchmarks that run the program call it
// too (after the top layer's reset, resetCatalogLayer()).
//
// A new layer that answers seams of the layers below adds its
// <layer>/<layer>wiring.{h,cpp} with one wire<Layer>Seams() and calls it from
// wireProgram(), lowest layer first; a new seam is listed in its holder's
// unfilled() so that unfilledSeams() names it until something fills it.

#include <QStringList>

void wireProgram();

// Names of the seams still empty; empty after wireProgram().
QStringList unfilledSeams();
