#include "shell/environment.h"

#include "core/buildsettings.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/clsxml.h"
#include "core/files.h"
#include "core/globals.h"
#include "platform/messagebox.h"
#include "render/clseditor.h"
#include "shell/catalogscreens.h"
#include "shell/shellstate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kUserData = QStringLiteral("userData.ovp");
const QString kUserDataTemplate = QStringLiteral("userDataTemplate.ovp");
const QString kWorkgroup = QStringLiteral("drillpack.ovs");
const QString kTestFile = QStringLiteral("testingaccess.txt");

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

QString stripLineBreaks(QString text)
{
    while (!text.isEmpty() && (text.front() == u'\r' || text.front() == u'\n'))
        text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == u'\r' || text.back() == u'\n'))
        text.chop(1);
    return text;
}

// A start-up copy that fails is passed over, but not in silence: the data
// folder keeps an older copy, or none.
void reportFailedCopy(const QString &source, const QString &target)
{
    qWarning("Could not copy %s to %s", qPrintable(source), qPrintable(target));
}

// copyIfNewer tells a failed copy from one that was not needed only by
// what it leaves: a target that is still missing or older than the source.
void seed(const QString &source, const QString &target)
{
    if (copyIfNewer(source, target) || !fileExists(source))
        return;
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (!to.isFile() || from.lastModified().toSecsSinceEpoch() > to.lastModified().toSecsSinceEpoch())
        reportFailedCopy(source, target);
}

void showWriteDenied(const QString &local)
{
    platform::messageBox(QStringLiteral("Write Permission Deined! Quizmill Require Access to ") + local
                             + QStringLiteral("/orvanta folder to successfully run the application."),
                         48);
}

} // namespace

namespace environment {

QStringList seededFiles()
{
    return {QStringLiteral("quizmill.js"), kWorkgroup, kUserData, kUserDataTemplate,
            QStringLiteral("whatsnew.xml"), QStringLiteral("vote.xml"), QStringLiteral("tips.xml")};
}

WriteTest writeTest(const QString &folder, bool keepFile)
{
    const QString file = folder + QLatin1Char('/') + kTestFile;
    const QString written = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    saveTextFile(file, written, false);
    if (!fileExists(file))
        return WriteTest::NotWritten;
    // readTextFile gives the lines joined by line breaks; only the text counts.
    const QString readBack = stripLineBreaks(readTextFile(file));
    if (!keepFile)
        QFile::remove(file);
    return readBack == written ? WriteTest::Passed : WriteTest::ReadBackDiffers;
}

void createUserDatabase(const QString &folder)
{
    const QString userData = folder + QLatin1Char('/') + kUserData;
    const QString userTemplate = folder + QLatin1Char('/') + kUserDataTemplate;
    // Whatever stands at the user database's place (a damaged file, a link)
    // is the user's data: only a place holding nothing gets the template.
    const QFileInfo place(userData);
    if (place.exists() || place.isSymLink())
        return;
    if (fileExists(userTemplate) && !copyFile(userTemplate, userData))
        reportFailedCopy(userTemplate, userData);
}

QString siteAddress()
{
    QString url = qEnvironmentVariable("QUIZMILL_SITE_URL").trimmed();
    if (url.isEmpty())
        url = buildsettings::defaultSiteURL();
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

} // namespace environment

void initEnvironment()
{
    initEnvironment(QCoreApplication::applicationDirPath());
}

void initEnvironment(const QString &programFolder)
{
    appPath() = withoutTrailingSlash(programFolder);

    const QString local = getSpecialFolderPath(28);
    if (local.isEmpty()) {
        dataFolder() = appPath();
    } else {
        // The platform's data folder may not exist yet for a new user; it is
        // made as the platform says (private to the user).
        if (!folderExists(local) && QDir().mkpath(local))
            QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString maker = local + QStringLiteral("/Orvanta");
        const QString data = maker + QStringLiteral("/Quizmill");
        const QString download = data + QStringLiteral("/download");
        createFolder(maker);
        createFolder(data);
        createFolder(download);
        if (!folderExists(download)) {
            dataFolder() = appPath();
        } else {
            dataFolder() = data;
            if (environment::writeTest(download) == environment::WriteTest::Passed) {
                for (const QString &name : environment::seededFiles()) {
                    const QString source = appPath() + QLatin1Char('/') + name;
                    const QString target = data + QLatin1Char('/') + name;
                    // The user's own database is never replaced by the shipped one.
                    if (name == kUserData) {
                        if (!fileExists(target) && fileExists(source) && !copyFile(source, target))
                            reportFailedCopy(source, target);
                        continue;
                    }
                    seed(source, target);
                }
            } else {
                // Going on in a folder that cannot be written would lose the
                // user's work: use the program folder when that one can be.
                showWriteDenied(local);
                if (environment::writeTest(appPath(), false) == environment::WriteTest::Passed)
                    dataFolder() = appPath();
            }
        }
    }

    gclsEditor().GetEditor(0);
    gclsOptions().GetOption();
    siteURL() = environment::siteAddress();
    isNotesOpen() = false;
    gclsTipsXML().openxml(QStringLiteral("tips"), dataFolder());
    gclsWhatsNewXML().openxml(QStringLiteral("whatsnew"), dataFolder());
    // The help (Help > Contents) is found by showHelp beside the program.

    environment::createUserDatabase(dataFolder());

    const QString workgroup = dataFolder() + QLatin1Char('/') + kWorkgroup;
    setSystemDatabase(fileExists(workgroup) ? workgroup : appPath() + QLatin1Char('/') + kWorkgroup);

    // A package install or a download that a crash cut short ends before
    // any package opens.
    if (CatalogScreens *screens = catalogScreens())
        screens->finishInterruptedInstalls();
}
