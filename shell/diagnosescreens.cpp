/*
 * Owns the registered object; replacing it destroys the old one, invalidating pointers already
 * handed out.
 */
#include "shell/diagnosescreens.h"

namespace {
std::unique_ptr<DiagnoseScreens> g_screens;
} // namespace

DiagnoseScreens *diagnoseScreens()
{
    return g_screens.get();
}

void setDiagnoseScreens(std::unique_ptr<DiagnoseScreens> screens)
{
    g_screens = std::move(screens);
}
