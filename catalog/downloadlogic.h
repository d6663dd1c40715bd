#pragma once
// The download manager's logic, without its window: the version decision
// over the site's download-path page, the transfer of a package or an engine
// update into a private folder of the data folder (streamed, with progress,
// cancel and stop), its signature check, and the installation of a package
// archive (unpacked with the archive checks into the package folder and
// registered). The verified private copy is exactly what is installed, or,
// for an engine update, what is handed to the system at exit.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QFile;
class QLockFile;
class QThread;

namespace platform {
class HttpClient;
class HttpRequest;
struct HttpResponse;
} // namespace platform

// The four values of the download-path page's script.
struct DownloadPathInfo
{
    QString DownloadHost;
    QString DPFile;
    QString DPVersion;
    QString QMVersion;
    bool found = false; // the page defined at least one of them
};

// Reads `var Name = "value";` (or 'value') for the four names; nothing of
// the page runs.
DownloadPathInfo parseDownloadPath(const QByteArray &html);

struct VersionInputs
{
    QString downloadName;   // as asked for
    QString downloadKind;   // "dp", "qm", "th"
    QString openCode;       // the open package's code ("" when none)
    QString openVersion;    // its VersionNo
    QString engineVersion;  // the running engine's version text
    int engineRevision = 0; // the running program's revision number
    QString downloadHost;   // in force before the decision
    DownloadPathInfo page;
};

struct VersionDecision
{
    QString downloadName;
    QString downloadKind;
    QString downloadHost;
    QString message; // the message line
    bool start = false;
    bool engineUpdateOffered = false;
};

VersionDecision decideVersion(const VersionInputs &in);

// The message of a download the site does not have (it answered that the
// file is not there).
QString notOfferedText(const QString &kind, const QString &name);

// The installer's file name for a kind: a package or theme archive, or the
// engine's update program.
QString installerExtension(const QString &kind);

// One transfer: the file, then its signature, into a private folder
// (download/get-<id>, held by the lock file download/get-<id>.lock while the
// job lives); then the check. Deletes nothing it still uses when cancelled
// from any handler.
class DownloadJob : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Transferring, Verifying, Verified, Failed, Cancelled };

    explicit DownloadJob(QObject *parent = nullptr);
    ~DownloadJob() override;

    // Least size of an installer, by its Content-Length.
    static constexpr qint64 kMinimumBytes = 10240;

    // Fetches folderUrl + name + extension and its ".sig". name must be a
    // plain code.
    void start(const QUrl &folderUrl, const QString &name, const QString &kind);
    // Stops the transfer; the partial file is removed.
    void cancel();

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Transferring || m_state == State::Verifying; }
    // The verified file (State::Verified).
    QString filePath() const { return m_filePath; }
    QString fileName() const { return m_fileName; }
    QString kind() const { return m_kind; }
    QUrl fileUrl() const { return m_fileUrl; }
    // The folder stays after the job (an engine update waits for the exit),
    // marked with the running engine's version: the start-up keeps it until
    // another engine runs.
    void keepFolder();

Q_SIGNALS:
    void progress(int percent);
    // Verified, or failed with a message for the user; cancelled ends
    // quietly (finished with an empty message).
    void verified(const QString &path);
    void failed(const QString &message);
    void cancelled();

private:
    void onFile(const platform::HttpResponse &response);
    void onSignature(const platform::HttpResponse &response);
    void fail(const QString &message);
    void removeFiles();

    platform::HttpClient *m_client;
    QPointer<platform::HttpRequest> m_request;
    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
    bool m_keep = false;
    std::unique_ptr<QFile> m_file;
    State m_state = State::Idle;
    QString m_filePath;
    QString m_fileName;
    QString m_name;
    QString m_kind;
    QUrl m_fileUrl;
};

struct InstallResult
{
    bool ok = false;
    QString message;     // for the user when it failed
    QString packagePath; // the package file installed
};

// Unpacks a verified package archive into the package folder of the data
// folder (<data>/Drillpacks/<code>/), replacing an older copy only when the
// new one is complete, and registers it (name, path, version). A journal
// (Drillpacks/.install.journal) is on the disk before the installed copy is
// moved, so that an install cut short at any point, by a failure or by the
// end of the process, ends with the old or the new copy in place and
// registered; one Quizmill at a time installs (Drillpacks/.install.lock).
// While the journal of an install that could not be finished stands, a new
// install is refused and the journal kept.
InstallResult installPackage(const QString &archivePath, const QString &code);

struct InstallRun;

// installPackage for a window: the unpack, the long part, runs on a thread
// of its own while the window's events go on; the steps before and after it
// run on the thread that started the install, as installPackage takes them.
// An install that ends before its unpack (refused) finishes within start.
class PackageInstall : public QObject
{
    Q_OBJECT
public:
    explicit PackageInstall(QObject *parent = nullptr);
    // Waits for an unpack under way; an install not finished leaves nothing.
    ~PackageInstall() override;

    // Nothing happens while an install runs.
    void start(const QString &archivePath, const QString &code);
    bool isRunning() const { return m_run != nullptr; }

Q_SIGNALS:
    void finished(const InstallResult &result);

private:
    void onUnpacked();

    std::unique_ptr<InstallRun> m_run;
    QThread *m_thread = nullptr;
};

// The folder installed packages go to.
QString packagesFolder();

// At start-up, before any package opens: finishes or rolls back an install
// that was cut short, and removes what interrupted installs (.install-*,
// .old-* once the package is whole) and transfers (download/get-*) left. An
// install or a transfer that another running Quizmill holds is left alone,
// and so is the newest engine update kept for the exit while the engine
// that fetched it still runs.
void recoverInterruptedInstalls();

// Test seam: called with each step's name ("unpack", "journal", "aside",
// "place", "register", "sync", "clear", "tidy") before the install takes it;
// false makes the step fail. "unpack" comes on the thread that unpacks.
// Empty (every step runs) unless a test fills it.
std::function<bool(const QString &step)> &installStepHook();
