#pragma once
// The seam of the content layer that the modules answer: a study note shows
// the interactive question it holds, read with a fresh facade. Called by the
// program's wiring (wireProgram); tests that render notes with modules call
// it too.

void wireModulesSeams();
