#pragma once
// The content layer back to a fresh start (tests): the core layer first,
// then the open package, the annotation store and the content seams.

void resetContentLayer();
