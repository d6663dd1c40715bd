#pragma once
// The seams of the content layer that the render layer answers: note and
// show-me texts are rendered with the real page templates and the template
// store's module script, and the package model reads the editor flag. Called by the program's wiring (wireProgram); tests
// that render content call it too.

void wireRenderSeams();
