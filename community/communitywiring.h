#pragma once
// The seams of the shell that the community layer answers: the web posts of
// ratings, feedback and discussion entries, and the content-review window.
// Called by the program's wiring (wireProgram).

void wireCommunitySeams();
