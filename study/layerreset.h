#pragma once
// The study layer back to a fresh start (tests): the shell first (which
// forgets the registered study screens), then the roads to the test screens,
// the study guide and the presentation's slide table.

void resetStudyLayer();
