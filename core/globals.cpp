/*
 * Hands out references to file-private strings, so a value assigned by one caller is what later
 * callers read.
 */
#include "core/globals.h"

#include "core/buildsettings.h"

namespace {
QString g_appPath;
QString g_dataFolder;
QString g_siteURL = buildsettings::defaultSiteURL();
}

QString &appPath() { return g_appPath; }
QString &dataFolder() { return g_dataFolder; }
QString &siteURL() { return g_siteURL; }

void resetSharedState()
{
    g_appPath.clear();
    g_dataFolder.clear();
    g_siteURL = buildsettings::defaultSiteURL();
}
