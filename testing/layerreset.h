#pragma once
// The test screens back to a fresh start (tests): the shell they build on,
// which forgets the registered screens. The windows themselves belong to the
// main window and go with it.

void resetTestingLayer();
