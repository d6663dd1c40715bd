#pragma once
// The seams of the core that the content layer answers: the open package's
// facts come from gclsPaper(). Called by the program's wiring (wireProgram);
// tests of the content layer call it for the program's own answers.

void wireContentSeams();
