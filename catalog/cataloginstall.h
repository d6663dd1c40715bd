#pragma once
// The catalogue layer's part of the program's wiring: registers the start
// page, the package catalogue and the download manager with the main window.

void installCatalogScreens();
