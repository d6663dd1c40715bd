#pragma once
// Where the package model acts on the windows above it. The program's wiring
// (wireProgram) fills these when it starts; tests fill them with fakes. Each
// default does nothing (or answers false).

#include <QString>
#include <QStringList>
#include <functional>

namespace contenthooks {
// Sets the menus and the toolbar for the open package (gclsMenu.resetMenus).
std::function<void()> &resetMenus();
// Loads the catalogue window without showing it and rebuilds its catalogue
// (w_catalog.refreash_catalog).
std::function<void()> &refreshCatalog();
// Caption of the main window's web-site menu item (m_orvanta).
std::function<void(const QString &)> &setWebMenuCaption();
// The editor flag of the document scripts (gclsEditor.IsEditor).
std::function<bool()> &isEditor();

// Names of the content layer's seams still empty, the page-template seams of
// notemarkup.h included; a new seam is added here too, so that the wiring
// test notices when nothing fills it.
QStringList unfilled();

void reset();
} // namespace contenthooks
