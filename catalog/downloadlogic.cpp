#include "catalog/downloadlogic.h"

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsregistry.h"
#include "core/downloadtrust.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/archive.h"
#include "platform/httpclient.h"
#include "platform/registrystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QUuid>

#include <optional>

namespace {

// "1.0.57" -> 57; the last two characters without dots, 0 when no number.
int tailNumber(const QString &version)
{
    QString tail = version.right(2);
    tail.remove(u'.');
    bool ok = false;
    const int n = tail.toInt(&ok);
    return ok ? n : 0;
}

QString unescapeJs(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        if (n == u'u' && i + 4 < text.size()) {
            bool ok = false;
            const ushort code = text.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 4;
                continue;
            }
        }
        if (n == u'n')
            out += u'\n';
        else if (n == u't')
            out += u'\t';
        else
            out += n;
    }
    return out;
}

const QString kKeptMark = QStringLiteral(".kept");

QString downloadsFolder()
{
    return dataFolder() + QStringLiteral("/download");
}

// A lock file taken at once; null while a running process holds it. A lock
// of a process that has ended is taken over, whatever its age.
std::unique_ptr<QLockFile> heldLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

DownloadPathInfo parseDownloadPath(const QByteArray &html)
{
    DownloadPathInfo info;
    const QString text = QString::fromUtf8(html);
    auto read = [&](const char *name, QString &field) {
        const QRegularExpression re(QStringLiteral("(?:^|[\\s;{(])(?:var\\s+|let\\s+|const\\s+)?%1\\s*=\\s*"
                                                   "(?:\"((?:[^\"\\\\\\n]|\\\\.)*)\"|'((?:[^'\\\\\\n]|\\\\.)*)')")
                                        .arg(QLatin1String(name)));
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            return;
        field = unescapeJs(m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
        info.found = true;
    };
    read("DownloadHost", info.DownloadHost);
    read("DPFile", info.DPFile);
    read("DPVersion", info.DPVersion);
    read("QMVersion", info.QMVersion);
    return info;
}

VersionDecision decideVersion(const VersionInputs &in)
{
    clsMessage &messages = gclsMessage();
    VersionDecision d;
    d.downloadName = in.downloadName;
    d.downloadKind = in.downloadKind;
    d.downloadHost = in.downloadHost;
    const QString dp = in.page.DPVersion;
    const QString qm = in.page.QMVersion;
    const bool engineNewer = isNewerVersion(in.engineVersion, qm);
    const bool packageNewer = isNewerVersion(in.openVersion, dp);
    d.engineUpdateOffered = engineNewer;
    // Only the open package's own update turns into the engine update; a
    // package asked for from the catalogue stays what was asked for.
    const bool ownUpdate = in.downloadKind == QLatin1String("dp") && !in.openCode.isEmpty()
        && in.downloadName == in.openCode;
    if (engineNewer && !packageNewer && ownUpdate) {
        d.downloadKind = QStringLiteral("qm");
        d.downloadName = QStringLiteral("OrvantaQuizmillUpdate");
    }
    if (d.downloadKind == QLatin1String("dp")) {
        if (d.downloadName != in.openCode) {
            d.start = true;
        } else if (dp.size() <= 3) {
            d.message = messages.msg(5009);
        } else if (packageNewer) {
            d.message = messages.msg(5004).replace(QStringLiteral("%{vno}%"), dp);
            d.start = true;
            const int r = tailNumber(dp);
            if (r > 0 && r != in.engineRevision) {
                d.message += messages.msg(5005);
                d.start = false;
            }
        } else {
            d.message = messages.msg(5006);
        }
    } else {
        if (qm.size() <= 3) {
            d.message = messages.msg(5009);
        } else if (engineNewer) {
            d.message = messages.msg(5004).replace(QStringLiteral("%{vno}%"), qm);
            d.start = true;
            const int p = tailNumber(in.openVersion);
            const int a = in.engineRevision % 100;
            if (p > 0 && p < a) {
                d.message += messages.msg(5007);
                d.start = false;
            }
        } else {
            d.message = messages.msg(5006);
        }
    }
    // The host the page names is taken only when it is one of the maker's.
    const QString host = in.page.DownloadHost.trimmed();
    if (host.size() > 3 && isDownloadHost(QUrl(host)))
        d.downloadHost = host;
    return d;
}

QString notOfferedText(const QString &kind, const QString &name)
{
    if (kind == QLatin1String("qm"))
        return QStringLiteral("This Quizmill update is not offered for download: the site does not have it.");
    if (kind == QLatin1String("th"))
        return QStringLiteral("The theme %1 is not offered for download: the site does not have it.").arg(name);
    return QStringLiteral("The Drillpack %1 is not offered for download: the site does not have it.").arg(name);
}

QString installerExtension(const QString &kind)
{
    if (kind == QLatin1String("qm"))
        return QStringLiteral(".run");
    if (kind == QLatin1String("th"))
        return QStringLiteral(".qmtheme");
    return QStringLiteral(".qmpkg");
}

// ---- the transfer -----------------------------------------------------------

DownloadJob::DownloadJob(QObject *parent) : QObject(parent), m_client(new platform::HttpClient(this)) {}

DownloadJob::~DownloadJob()
{
    if (m_request) {
        m_request->disconnect(this);
        m_request->cancel();
    }
    removeFiles();
}

void DownloadJob::keepFolder()
{
    if (m_folder.isEmpty())
        return;
    QFile mark(m_folder + u'/' + kKeptMark);
    if (mark.open(QIODevice::WriteOnly))
        mark.write(getEngineVersion().toUtf8());
    m_keep = true;
}

void DownloadJob::start(const QUrl &folderUrl, const QString &name, const QString &kind)
{
    if (isRunning())
        return;
    removeFiles();
    m_name = name;
    m_kind = kind;
    m_fileName = name + installerExtension(kind);
    m_filePath.clear();
    m_state = State::Transferring;
    QString folder = folderUrl.toString();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    m_fileUrl = QUrl(folder).resolved(QUrl(QString::fromUtf8(QUrl::toPercentEncoding(m_fileName))));
    // A name that is no plain code is never a file name.
    if (name.isEmpty() || !clsPaper::isPackageCode(name) || !isDownloadHost(m_fileUrl)) {
        fail(QStringLiteral("Unable to download. Try Again"));
        return;
    }
    const QString downloads = downloadsFolder();
    QDir().mkpath(downloads);
    // The lock comes before the folder: a start-up that sees the folder
    // finds it held.
    const QString transfer = downloads + QStringLiteral("/get-") + QUuid::createUuid().toString(QUuid::Id128);
    m_lock = heldLock(transfer + QStringLiteral(".lock"));
    if (!m_lock || !QDir().mkdir(transfer)) {
        fail(QStringLiteral("Unable to download. Try Again"));
        return;
    }
    m_folder = transfer;
    m_keep = false;
    m_filePath = m_folder + u'/' + m_fileName;
    m_file = std::make_unique<QFile>(m_filePath);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        fail(QStringLiteral("Unable to download. Try Again"));
        return;
    }
    platform::HttpOptions options;
    options.sink = m_file.get();
    options.timeoutMs = 60 * 60 * 1000;
    options.idleTimeoutMs = 60000;
    options.maxBytes = qint64(4) * 1024 * 1024 * 1024;
    m_request = m_client->get(m_fileUrl, options);
    connect(m_request, &platform::HttpRequest::progress, this, [this](qint64 received, qint64 total) {
        // The bar shows the installer coming in, not a page that says it
        // is not there.
        if (m_request && m_request->response().status != 200)
            return;
        if (total > 0)
            Q_EMIT progress(int(qMin<qint64>(100, received * 100 / total)));
    });
    connect(m_request, &platform::HttpRequest::finished, this, &DownloadJob::onFile);
}

void DownloadJob::onFile(const platform::HttpResponse &response)
{
    if (m_state != State::Transferring)
        return;
    if (m_file)
        m_file->close();
    if (response.error == platform::HttpResponse::Error::Cancelled)
        return;
    // The site has no such file: trying again changes nothing.
    if (response.ok() && (response.status == 404 || response.status == 410)) {
        fail(notOfferedText(m_kind, m_name));
        return;
    }
    bool numeric = false;
    const qint64 length = response.header("Content-Length").trimmed().toLongLong(&numeric);
    if (!response.ok() || response.status != 200 || !numeric || length < kMinimumBytes || response.received != length) {
        fail(QStringLiteral("Unable to download. Try Again"));
        return;
    }
    Q_EMIT progress(100);
    m_state = State::Verifying;
    platform::HttpOptions options;
    options.maxBytes = 4096;
    m_request = m_client->get(QUrl(m_fileUrl.toString() + QStringLiteral(".sig")), options);
    connect(m_request, &platform::HttpRequest::finished, this, &DownloadJob::onSignature);
}

void DownloadJob::onSignature(const platform::HttpResponse &response)
{
    if (m_state != State::Verifying)
        return;
    if (response.error == platform::HttpResponse::Error::Cancelled)
        return;
    QFile sig(signaturePathOf(m_filePath));
    if (response.ok() && response.status == 200 && sig.open(QIODevice::WriteOnly))
        sig.write(response.body);
    sig.close();
    const platform::signing::Verdict verdict = verifyDownload(m_filePath, m_fileName, m_kind, m_fileUrl);
    if (verdict != platform::signing::Verdict::Good) {
        fail(refusalText(verdict));
        return;
    }
    m_state = State::Verified;
    Q_EMIT verified(m_filePath);
}

void DownloadJob::cancel()
{
    if (!isRunning())
        return;
    m_state = State::Cancelled;
    if (m_request)
        m_request->cancel();
    removeFiles();
    Q_EMIT cancelled();
}

void DownloadJob::fail(const QString &message)
{
    m_state = State::Failed;
    if (m_request)
        m_request->cancel();
    removeFiles();
    Q_EMIT failed(message);
}

void DownloadJob::removeFiles()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    if (!m_folder.isEmpty() && !m_keep)
        QDir(m_folder).removeRecursively();
    m_folder.clear();
    m_keep = false;
    m_lock.reset();
}

// ---- installing a package ---------------------------------------------------

QString packagesFolder()
{
    return dataFolder() + QStringLiteral("/Drillpacks");
}

std::function<bool(const QString &step)> &installStepHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

namespace {

const QString kJournal = QStringLiteral(".install.journal");
const QString kInstallLock = QStringLiteral(".install.lock");
const QString kStagingPrefix = QStringLiteral(".install-");
const QString kAsidePrefix = QStringLiteral(".old-");
const QString kDatabaseKey = QStringLiteral("Orvanta/Database");

bool step(const char *name)
{
    const auto &hook = installStepHook();
    return !hook || hook(QString::fromLatin1(name));
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

bool syncPackages()
{
    return platform::archive::syncToDisk(packagesFolder());
}

// The settings file is replaced by a rename: its folder's list of names
// holds the new file only once synced.
bool syncSettings()
{
    return platform::archive::syncToDisk(QFileInfo(platform::registry::userFile()).absolutePath());
}

struct Registration
{
    QString name; // the package list's entry; empty: not listed
    QString path;
    QString version;
    bool operator==(const Registration &) const = default;
};

Registration registrationOf(const QString &code)
{
    const clsRegistry &reg = gclsRegistry();
    const QString main = QStringLiteral("Software");
    const QString key = kDatabaseKey + u'/' + code;
    return {reg.GetRegSetting(main, kDatabaseKey, code), reg.GetRegSetting(main, key, QStringLiteral("path")),
            reg.GetRegSetting(main, key, QStringLiteral("versionno"))};
}

// The name comes last: the package list shows a code only once its path and
// version are there.
bool registerPackage(const QString &code, const Registration &r)
{
    const clsRegistry &reg = gclsRegistry();
    const QString main = QStringLiteral("Software");
    const QString key = kDatabaseKey + u'/' + code;
    return reg.SaveRegSetting(main, key, QStringLiteral("path"), r.path)
        && reg.SaveRegSetting(main, key, QStringLiteral("versionno"), r.version)
        && (r.name.isEmpty() || reg.SaveRegSetting(main, kDatabaseKey, code, r.name));
}

// One install as its journal keeps it: the folders of the package folder it
// uses (the new copy waits in staging/code, the installed one moves to
// aside) and the registrations before and after.
struct Journal
{
    QString code;
    QString staging;
    QString aside;
    Registration before;
    Registration after;
};

QString journalPath()
{
    return packagesFolder() + u'/' + kJournal;
}

QJsonObject toJson(const Registration &r)
{
    return {{QStringLiteral("name"), r.name}, {QStringLiteral("path"), r.path}, {QStringLiteral("version"), r.version}};
}

Registration registrationFrom(const QJsonValue &v)
{
    const QJsonObject o = v.toObject();
    return {o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("path")).toString(),
            o.value(QStringLiteral("version")).toString()};
}

// On the disk, name and all, before anything installed moves.
bool writeJournal(const Journal &j)
{
    const QJsonObject o{{QStringLiteral("code"), j.code},
                        {QStringLiteral("staging"), j.staging},
                        {QStringLiteral("aside"), j.aside},
                        {QStringLiteral("before"), toJson(j.before)},
                        {QStringLiteral("after"), toJson(j.after)}};
    const QByteArray bytes = QJsonDocument(o).toJson();
    QSaveFile file(journalPath());
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit() && syncPackages();
}

// The code of an aside copy's name (.old-<code>-<id>); empty for any other name.
QString asideCode(const QString &name)
{
    static const QRegularExpression aside(QStringLiteral("^\\.old-(.+)-[0-9a-f]{32}$"));
    const QString code = aside.match(name).captured(1);
    return clsPaper::isPackageCode(code) ? code : QString();
}

// Only folder names of the install's own making are taken from the file.
std::optional<Journal> readJournal()
{
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    Journal j;
    j.code = o.value(QStringLiteral("code")).toString();
    j.staging = o.value(QStringLiteral("staging")).toString();
    j.aside = o.value(QStringLiteral("aside")).toString();
    j.before = registrationFrom(o.value(QStringLiteral("before")));
    j.after = registrationFrom(o.value(QStringLiteral("after")));
    static const QRegularExpression staging(QStringLiteral("^\\.install-[0-9a-f]{32}$"));
    if (j.code.isEmpty() || asideCode(j.aside) != j.code || !staging.match(j.staging).hasMatch())
        return std::nullopt;
    return j;
}

// Brings an install to one of its two ends. The new copy is installed once
// it stands in the package's place (its staging copy gone) and is
// registered; otherwise the old copy and its registration come back. The
// journal goes only when one end is reached, then the copy not used.
// True: the new copy is installed.
bool settle(const Journal &j)
{
    const QString root = packagesFolder();
    const QString target = root + u'/' + j.code;
    const QString staging = root + u'/' + j.staging;
    const QString aside = root + u'/' + j.aside;
    const bool placed = !QFileInfo::exists(staging + u'/' + j.code) && QFileInfo(target).isDir();
    const bool installed = placed && step("register") && registerPackage(j.code, j.after);
    if (!installed) {
        if (placed && !(QDir().mkpath(staging) && QDir().rename(target, staging + u'/' + j.code) && syncPackages()))
            return false;
        if (!QFileInfo::exists(target) && QFileInfo::exists(aside) && !(QDir().rename(aside, target) && syncPackages()))
            return false;
        if (registrationOf(j.code) != j.before && !registerPackage(j.code, j.before))
            return false;
    }
    // The registration is on the disk, name and all, before the journal that
    // would undo it goes.
    if (!step("sync") || !syncSettings())
        return installed;
    if (!step("clear") || !QFile::remove(journalPath()))
        return installed;
    if (step("tidy")) {
        QDir(aside).removeRecursively();
        QDir(staging).removeRecursively();
    }
    return installed;
}

// Under the install lock: the journal's install ends, then what interrupted
// installs left goes. False while a journal stands: its install could not
// end now and keeps everything for the next try.
bool settleInterrupted()
{
    if (QFileInfo::exists(journalPath())) {
        if (const std::optional<Journal> journal = readJournal())
            settle(*journal);
        else
            QFile::remove(journalPath());
        if (QFileInfo::exists(journalPath()))
            return false;
    }
    const QString root = packagesFolder();
    const QDir dir(root);
    const QDir::Filters folders = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString &name : dir.entryList({kStagingPrefix + u'*'}, folders))
        QDir(dir.filePath(name)).removeRecursively();
    // An aside copy goes once its package is whole; where the package is
    // missing (an install cut short without a journal), the newest copy
    // goes back to its place.
    for (const QString &name : dir.entryList({kAsidePrefix + u'*'}, folders, QDir::Time)) {
        const QString code = asideCode(name);
        if (code.isEmpty())
            continue;
        const QString target = root + u'/' + code;
        if (!QFileInfo::exists(target)) {
            if (QDir().rename(dir.filePath(name), target))
                syncPackages();
        } else if (QFileInfo(target + u'/' + code + QStringLiteral(".ovp")).isFile()) {
            QDir(dir.filePath(name)).removeRecursively();
        }
    }
    return true;
}

QString archiveRefusal(platform::archive::Result result)
{
    using platform::archive::Result;
    switch (result) {
    case Result::TooManyEntries:
    case Result::TooLarge:
    case Result::TooInflated:
        return QStringLiteral(" The Drillpack archive is too large when unpacked.");
    case Result::WriteFailed:
        return QStringLiteral(" The Drillpack cannot be written to the disk.");
    default:
        return QStringLiteral(" The Drillpack archive is damaged or holds files outside its folder.");
    }
}

// Transfers no running process holds are leftovers, except the newest
// engine update kept for the exit while the engine that fetched it runs:
// the update may still be at work, or be run by hand.
void removeStaleTransfers()
{
    const QDir dir(downloadsFolder());
    bool keptOne = false;
    for (const QString &name :
         dir.entryList({QStringLiteral("get-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time)) {
        const QString folder = dir.filePath(name);
        const std::unique_ptr<QLockFile> lock = heldLock(folder + QStringLiteral(".lock"));
        if (!lock)
            continue;
        QFile mark(folder + u'/' + kKeptMark);
        if (!keptOne && mark.open(QIODevice::ReadOnly) && mark.readAll() == getEngineVersion().toUtf8()) {
            keptOne = true;
            continue;
        }
        QDir(folder).removeRecursively();
    }
    // Lock files whose transfer is gone: taken and let go, they are removed.
    for (const QString &name : dir.entryList({QStringLiteral("get-*.lock")}, QDir::Files | QDir::Hidden)) {
        if (!QFileInfo::exists(dir.filePath(name.chopped(5))))
            heldLock(dir.filePath(name));
    }
}

} // namespace

// One install, from taking the lock to its end.
struct InstallRun
{
    QString archivePath;
    QString code;
    std::unique_ptr<QLockFile> lock;
    Journal j;
    bool unpackStepFailed = false;
    platform::archive::Outcome unpacked;
    InstallResult result;
};

namespace {

const QString kUnable = QStringLiteral("Unable to Install.");

QString stagingOf(const InstallRun &run)
{
    return packagesFolder() + u'/' + run.j.staging;
}

// Until the journal is written a failure removes the staging folder (a kill
// leaves it to the start-up).
InstallResult refuse(InstallRun &run, const QString &why)
{
    if (!run.j.staging.isEmpty())
        QDir(stagingOf(run)).removeRecursively();
    run.result.message = kUnable + why;
    return run.result;
}

// Up to the unpack: the lock, an earlier install's end, the staging folder.
// False when the install has ended already (run.result tells how).
bool beginInstall(InstallRun &run)
{
    run.result.message = kUnable;
    if (run.code.isEmpty() || !clsPaper::isPackageCode(run.code))
        return false;
    const QString root = packagesFolder();
    QDir().mkpath(root);
    run.lock = heldLock(root + u'/' + kInstallLock);
    if (!run.lock) {
        run.result.message = kUnable + QStringLiteral(" Another Quizmill is installing a Drillpack; try again later.");
        return false;
    }
    // An install cut short before this one ends first: one journal at a
    // time, and one that stands is never written over.
    if (!settleInterrupted()) {
        run.result.message = kUnable
            + QStringLiteral(" An earlier Drillpack install could not be finished. Check that the disk has free "
                             "space and that the folder %1 can be written, then start Quizmill again.")
                  .arg(QDir::toNativeSeparators(root));
        return false;
    }
    run.j.code = run.code;
    run.j.staging = kStagingPrefix + newId();
    run.j.aside = kAsidePrefix + run.code + u'-' + newId();
    if (!QDir().mkdir(stagingOf(run))) {
        refuse(run, QString());
        return false;
    }
    return true;
}

// The long part, on any thread: it writes only into the staging folder.
void unpackInstall(InstallRun &run)
{
    run.unpackStepFailed = !step("unpack");
    if (!run.unpackStepFailed)
        run.unpacked = platform::archive::extract(run.archivePath, stagingOf(run), run.code);
}

// From the unpacked copy on: its check, the journal, the moves, the
// registration.
InstallResult finishInstall(InstallRun &run)
{
    if (run.unpackStepFailed)
        return refuse(run, QString());
    if (!run.unpacked.ok())
        return refuse(run, archiveRefusal(run.unpacked.result));
    const QString &code = run.code;
    Journal &j = run.j;
    const QString root = packagesFolder();
    const QString staged = stagingOf(run) + u'/' + code;
    const QString stagedFile = staged + u'/' + code + QStringLiteral(".ovp");
    if (!QFileInfo(stagedFile).isFile())
        return refuse(run, QStringLiteral(" The archive holds no Drillpack ") + code + u'.');
    // The package must be the one asked for: its own code, a name and a version.
    {
        clsDB db;
        db.dbPath = stagedFile;
        if (!db.connectdrillpack(true))
            return refuse(run, QString());
        dao::RecordsetPtr paper;
        const bool own = db.getData(QStringLiteral("SELECT paper_code, Name, VersionNo FROM Paper;"), paper) > 0
            && paper && valueText(paper->Fields(QStringLiteral("paper_code"))) == code;
        if (own) {
            j.after.name = valueText(paper->Fields(QStringLiteral("Name")));
            j.after.version = valueText(paper->Fields(QStringLiteral("VersionNo")));
            paper->Close();
        }
        db.CloseDatabase();
        if (!own)
            return refuse(run, QStringLiteral(" The file is not the Drillpack ") + code + u'.');
    }
    const QString target = root + u'/' + code;
    j.after.path = target + u'/' + code + QStringLiteral(".ovp");
    j.before = registrationOf(code);
    if (!step("journal") || !writeJournal(j))
        return refuse(run, QString());

    // The new copy takes the old one's place only once it is complete; from
    // here the journal tells how far it got.
    const bool moved = step("aside")
        && (!QFileInfo::exists(target) || (QDir().rename(target, root + u'/' + j.aside) && syncPackages()))
        && step("place") && QDir().rename(staged, target) && syncPackages();
    if (!settle(j)) {
        if (!moved)
            run.result.message = kUnable + QStringLiteral(" The installed copy cannot be replaced.");
        return run.result;
    }
    run.result.message.clear();
    run.result.packagePath = j.after.path;
    run.result.ok = true;
    return run.result;
}

} // namespace

InstallResult installPackage(const QString &archivePath, const QString &code)
{
    InstallRun run;
    run.archivePath = archivePath;
    run.code = code;
    if (!beginInstall(run))
        return run.result;
    unpackInstall(run);
    return finishInstall(run);
}

PackageInstall::PackageInstall(QObject *parent) : QObject(parent) {}

PackageInstall::~PackageInstall()
{
    // An unpack under way ends first; its staging copy, with no journal yet,
    // goes with it.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    if (m_run)
        refuse(*m_run, QString());
}

void PackageInstall::start(const QString &archivePath, const QString &code)
{
    if (isRunning())
        return;
    auto run = std::make_unique<InstallRun>();
    run->archivePath = archivePath;
    run->code = code;
    if (!beginInstall(*run)) {
        Q_EMIT finished(run->result);
        return;
    }
    m_run = std::move(run);
    m_thread = QThread::create([run = m_run.get()] { unpackInstall(*run); });
    connect(m_thread, &QThread::finished, this, &PackageInstall::onUnpacked);
    m_thread->start();
}

void PackageInstall::onUnpacked()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    const InstallResult result = finishInstall(*m_run);
    m_run.reset(); // the lock goes
    Q_EMIT finished(result);
}

void recoverInterruptedInstalls()
{
    // Another Quizmill that installs now holds the lock: its install is its own.
    if (QFileInfo(packagesFolder()).isDir()) {
        if (const std::unique_ptr<QLockFile> lock = heldLock(packagesFolder() + u'/' + kInstallLock))
            settleInterrupted();
    }
    removeStaleTransfers();
}
