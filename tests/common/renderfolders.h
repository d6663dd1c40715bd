#pragma once
// The render layer on fresh folders under one root: settings kept there, the
// content and render seams wired, a workgroup file, and an empty program
// folder with its Default theme and a data folder, for the test to fill.

#include "content/contentwiring.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "render/layerreset.h"
#include "render/renderwiring.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"

#include <QDir>
#include <QString>

namespace fixture {

inline bool useRenderFolders(const QString &root)
{
    const QDir dir(root);
    useRegistryIn(root, true);
    resetRenderLayer();
    wireContentSeams();
    wireRenderSeams();
    if (!useWorkgroup(dir.filePath(QStringLiteral("drillpack.ovs"))))
        return false;
    QDir(dir.filePath(QStringLiteral("app"))).removeRecursively();
    if (!QDir().mkpath(dir.filePath(QStringLiteral("app/themes/Default"))) || !QDir().mkpath(dir.filePath(QStringLiteral("data"))))
        return false;
    appPath() = dir.filePath(QStringLiteral("app"));
    dataFolder() = dir.filePath(QStringLiteral("data"));
    gclsOptions().Theme_path = dir.filePath(QStringLiteral("app/themes/Default/"));
    return true;
}

} // namespace fixture
