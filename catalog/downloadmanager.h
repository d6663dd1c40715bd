#pragma once
// The download manager: a modal dialog that asks the site which versions are
// offered, decides whether an update is there (switching to the engine
// update only for the open package's own update), and fetches the package
// or the engine update with progress, stop and close. A package is verified
// and installed by the program itself (the dialog answering while it
// unpacks, Start and Close doing nothing until the install ends), then
// opened; an engine update is verified and handed to the main window, which
// starts it as it closes.

#include "catalog/downloadlogic.h"
#include "render/wbelement.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class main_mdi;
class wb;
namespace platform {
class HttpClient;
class HttpRequest;
struct HttpResponse;
} // namespace platform

class downloadManager : public QDialog
{
    Q_OBJECT
public:
    explicit downloadManager(main_mdi *owner);
    ~downloadManager() override;

    wb *wb1 = nullptr;

    // Dialog fields.
    QString downloadName;
    QString downloadKind;
    QString fileExtension;
    QString downloadHost;
    QString downloadFolder;
    QString downloadUrl;
    qint16 queryState = 0;
    bool engineUpdateOffered = false;
    bool isInstalled = false;
    bool isCancelled = false;

    // The dialog's lines and button, as shown on its page.
    QString nameLine;
    QString messageLine;
    QString statusLine;
    QString buttonText;
    int progressValue = 0;

    void Form_Load();
    void SetOptions(const QString &dname, const QString &dtype, bool other);
    void queryVersion();
    void takeAction(const DownloadPathInfo &page);
    // The Start Download / Stop button, and the Close button.
    void startDownload_Click();
    void close_Click();
    void manual_Click();

    DownloadJob *job() const { return m_job; }
    // A downloaded package is being installed.
    bool isInstalling() const;
    bool isQueryRunning() const;
    // What the caller does once the dialog has closed: open the installed
    // package, or hand the engine update over.
    QString installedPackage() const { return m_installedPackage; }
    QString installerToStart() const { return m_installerToStart; }

    static QString getInetStateText(int state);

Q_SIGNALS:
    void versionDecided();
    void downloadEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj);
    void onQuery(const platform::HttpResponse &response);
    void startDownload();
    void onVerified(const QString &path);
    void onFailed(const QString &message);
    void onInstalled(const InstallResult &installed);
    void showLines();
    void setButton(const QString &text);
    void setProgress(int percent);
    void saveCloseOption();

    main_mdi *m_owner;
    platform::HttpClient *m_http;
    QPointer<platform::HttpRequest> m_query;
    DownloadJob *m_job;
    PackageInstall *m_install;
    QString m_installedPackage;
    QString m_installerToStart;
    bool m_closing = false;
};
