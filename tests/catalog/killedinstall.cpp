// Installs a package archive and ends itself with SIGKILL as the install
// reaches the named step, as a crash or a kill -9 would; tst_install then
// runs the start-up's recovery over what it left.
// Arguments: data folder, registry folder, workgroup file, archive, package
// code, step.

#include "catalog/downloadlogic.h"
#include "core/clsdb.h"
#include "core/globals.h"
#include "platform/registrystore.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 7)
        return 2;
    dataFolder() = args.at(1);
    platform::registry::setLocations(args.at(2) + QStringLiteral("/user.ini"),
                                     args.at(2) + QStringLiteral("/system.ini"));
    setSystemDatabase(args.at(3));
    const QString stopAt = args.at(6);
    installStepHook() = [stopAt](const QString &step) {
        if (step == stopAt)
            std::raise(SIGKILL);
        return true;
    };
    return installPackage(args.at(4), args.at(5)).ok ? 0 : 1;
}
