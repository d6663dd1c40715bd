#pragma once
// The catalogue layer's part of the program's wiring: registers the start
// page, the package catalogue and the download manager with the main window,
// and the start-up's recovery of interrupted package installs.

void installCatalogScreens();
