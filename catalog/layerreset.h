#pragma once
// The catalogue layer back to a fresh start (tests): the shell first, then
// the registration of its screens, the run's catalogue and selection, the
// first-activation flag of the start page.

void resetCatalogLayer();
