/*
 * Drives the dialog that asks the site which package or engine version to fetch, transfers it, and
 * installs it or leaves it to be started once the program has closed. An optional version query
 * passes its answer through onQuery to takeAction, which may rewrite the name, kind and host and
 * press the start button itself. startDownload then hands the address to the DownloadJob, whose
 * signals lead to onVerified or onFailed; a verified drillpack goes on to the PackageInstall and
 * ends in onInstalled. The text in buttonText doubles as the transfer state, and queryState is 0
 * only while a version answer may still be acted on. The dialog can end only once m_closing is
 * set, since done() turns other attempts into close_Click.
 */
#include "catalog/downloadmanager.h"

#include "content/clspaper.h"
#include "core/buildsettings.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/clsxml.h"
#include "core/downloadtrust.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/httpclient.h"
#include "platform/messagebox.h"
#include "render/clstemplate.h"
#include "render/wb.h"
#include "shell/main_mdi.h"

#include <QCloseEvent>
#include <QDir>
#include <QResizeEvent>

namespace {

// These two texts are also compared with buttonText to tell whether a click starts or stops, so a
// change of wording must go through the constants.
const QString kStart = QStringLiteral("Start Download");
const QString kStop = QStringLiteral("Stop");

// Encodes a value for use in an address: "a&b" becomes "a%26b", so the ampersand can't begin
// another parameter. The encoded bytes are plain ASCII, so fromLatin1 loses nothing.
QString query(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

downloadManager::downloadManager(main_mdi *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_owner(owner),
      m_http(new platform::HttpClient(this)), m_job(new DownloadJob(this)), m_install(new PackageInstall(this))
{
    setObjectName(QStringLiteral("downloadManager"));
    setWindowTitle(QStringLiteral("Download Manager"));
    setModal(true);
    resize(560, 320);
    wb1 = new wb(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    wb1->setGeometry(0, 0, width(), height());
    connect(wb1, &wb::Click, this, &downloadManager::wb1_Click);
    // Key code 27 (Esc) closes the dialog here and isn't passed on; other keys go to the main
    // window along with this dialog as their source.
    connect(wb1, &wb::KeyDown, this, [this](qint32 keycode, const PageElement &srcObj) {
        if (keycode == 27)
            close_Click();
        else if (m_owner)
            m_owner->webKeyDn(keycode, srcObj, this);
    });
    connect(wb1, &wb::KeyUp, this, [this](qint32 keycode, const PageElement &srcObj) {
        if (m_owner)
            m_owner->webKeyUp(keycode, srcObj, this);
    });
    connect(m_job, &DownloadJob::progress, this, &downloadManager::setProgress);
    connect(m_job, &DownloadJob::verified, this, &downloadManager::onVerified);
    connect(m_job, &DownloadJob::failed, this, &downloadManager::onFailed);
    connect(m_install, &PackageInstall::finished, this, &downloadManager::onInstalled);
    // Runs for a stop from the button and for one from close_Click alike. It restores the page to
    // its starting state, so the same dialog can start another transfer.
    connect(m_job, &DownloadJob::cancelled, this, [this] {
        messageLine = QStringLiteral("The download was stopped.");
        statusLine.clear();
        setButton(kStart);
        setProgress(0);
        showLines();
        Q_EMIT downloadEnded();
    });
    if (m_owner)
        m_owner->forms().load(this);
}

downloadManager::~downloadManager()
{
    m_http->detach(this);
    // An unpack under way ends before the transfer's folder, which holds
    // the archive, goes with the job.
    m_install->disconnect(this);
    // Deleted here by hand because QObject would otherwise remove the children after this body, in
    // an order that needn't put the install before the job. The disconnect comes first so that a
    // finished signal can't reach onInstalled while the dialog is being destroyed.
    delete m_install;
}

void downloadManager::Form_Load()
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("downloadmanager.html"));
    page.setFont();
    wb1->setdocument(page.GenerateOutputToString());
    wb1->setChecked(QStringLiteral("ck_closewhenfinihsed"), gclsOptions().autoCloseDownload != 0);
    fileExtension = QStringLiteral(".exe");
    downloadFolder = QStringLiteral("drillpack");
    // Trailing slashes go here and again in startDownload, which adds exactly one before the
    // folder name.
    QString site = siteURL();
    while (site.endsWith(u'/'))
        site.chop(1);
    downloadHost = site;
    qint16 second = 1;
    // An address from the news replaces the site as host only if it's longer than 3 characters and
    // isDownloadHost accepts it; otherwise the site stays in force.
    const QString fromNews = gclsWhatsNewXML().getWhatsNewURL(QString(), QStringLiteral("download"), second);
    if (fromNews.size() > 3 && isDownloadHost(QUrl(fromNews)))
        downloadHost = fromNews;
    statusLine = QStringLiteral("Click on the Start Download button to Start");
    buttonText = kStart;
    showLines();
    setButton(kStart);
}

// The kind is lower-cased once here, because later comparisons use "dp", "qm" and "th" exactly. An
// unknown kind leaves nameLine as it was. The version query runs only when other is true; without
// it the download waits for the button.
void downloadManager::SetOptions(const QString &dname, const QString &dtype, bool other)
{
    downloadName = dname;
    downloadKind = dtype.toLower();
    fileExtension = installerExtension(downloadKind);
    clsMessage &messages = gclsMessage();
    if (downloadKind == QLatin1String("dp"))
        nameLine = messages.msg(5000) + QStringLiteral(" Orvanta Drillpack ") + downloadName;
    else if (downloadKind == QLatin1String("qm"))
        nameLine = messages.msg(5000) + QStringLiteral(" Orvanta Quizmill ");
    else if (downloadKind == QLatin1String("th"))
        nameLine = messages.msg(5000) + QStringLiteral(" Theme: ") + downloadName;
    setWindowTitle(nameLine.trimmed());
    showLines();
    if (other)
        queryVersion();
}

bool downloadManager::isQueryRunning() const
{
    return m_query && m_query->isRunning();
}

void downloadManager::queryVersion()
{
    // A new query replaces the one under way: their answers never overlap.
    if (m_query)
        m_query->cancel();
    // Zero lets onQuery act on the answer. takeAction and startDownload_Click set it to 1, after
    // which a late answer is dropped.
    queryState = 0;
    messageLine = gclsMessage().msg(5001);
    setProgress(0);
    showLines();
    // resolved() replaces whatever follows the last slash of the base path: "/a/" gives
    // "/a/downloadpath.php", but "/a" gives "/downloadpath.php". The site address must therefore
    // end in a slash to keep its last folder.
    QUrl url = QUrl(siteURL()).resolved(QUrl(QStringLiteral("downloadpath.php")));
    url.setQuery(QStringLiteral("fname=") + query(downloadName) + QStringLiteral("&ftype=") + query(downloadKind),
                 QUrl::StrictMode);
    platform::HttpOptions options;
    options.timeoutMs = 30000;
    options.maxBytes = 256 * 1024;
    m_query = m_http->get(url, options);
    connect(m_query, &platform::HttpRequest::finished, this, &downloadManager::onQuery);
}

// An answer that is turned away leaves queryState at 0 and the name, kind and host unchanged, so
// the user can still start the download by hand.
void downloadManager::onQuery(const platform::HttpResponse &response)
{
    // Only a page of the site itself is read; an error page or another
    // host's page leaves the message line as it is.
    if (queryState != 0 || !response.ok() || response.status != 200 || !isSiteAddress(response.url))
        return;
    const DownloadPathInfo page = parseDownloadPath(response.body);
    if (!page.found)
        return;
    takeAction(page);
}

void downloadManager::takeAction(const DownloadPathInfo &page)
{
    VersionInputs in;
    in.downloadName = downloadName;
    in.downloadKind = downloadKind;
    const clsPaper &paper = gclsPaper();
    // The code of the paper is passed only while it is connected; an empty code tells
    // decideVersion that no package is open.
    in.openCode = paper.isConnected ? paper.Drillpack_Code : QString();
    in.openVersion = paper.VersionNo;
    in.engineVersion = getEngineVersion();
    in.engineRevision = buildsettings::engineRevision();
    in.downloadHost = downloadHost;
    in.page = page;
    const VersionDecision d = decideVersion(in);
    downloadName = d.downloadName;
    downloadKind = d.downloadKind;
    // The decision may have changed the kind, and the extension has to follow it before a start
    // builds the file's address.
    fileExtension = installerExtension(downloadKind);
    downloadHost = d.downloadHost;
    engineUpdateOffered = d.engineUpdateOffered;
    // An empty message normally leaves the current line standing. If the decision changed the
    // name, the line is replaced even by an empty message, since the old text belonged to the
    // earlier name.
    if (!d.message.isEmpty() || d.downloadName != in.downloadName)
        messageLine = d.message;
    queryState = 1;
    showLines();
    Q_EMIT versionDecided();
    if (d.start)
        startDownload_Click();
}

bool downloadManager::isInstalling() const
{
    return m_install->isRunning();
}

// One button both starts and stops, and buttonText decides which. A stop needs a Yes from the
// user; if the text says Stop but no job is running, the button is simply set back to Start.
void downloadManager::startDownload_Click()
{
    // The installed copy is being replaced: neither a second transfer nor a
    // second install starts meanwhile.
    if (isInstalling())
        return;
    isCancelled = false;
    if (buttonText != kStop) {
        isInstalled = false;
        // Set before startDownload, which can fail before it returns: onFailed then puts Start
        // back, and a later call here would overwrite that.
        setButton(kStop);
        if (m_query)
            m_query->cancel();
        // With the query cancelled and the state at 1, no version answer can change the name, kind
        // or host while the transfer uses them.
        queryState = 1;
        startDownload();
        return;
    }
    if (m_job->isRunning()) {
        if (gclsMessage().showMessage(9029, QStringLiteral("Stop Download")) == platform::IDYES) {
            isCancelled = true;
            m_job->cancel();
            setButton(kStart);
        }
        return;
    }
    setButton(kStart);
}

void downloadManager::startDownload()
{
    setProgress(0);
    QString host = downloadHost;
    // A host ending in "//" loses both slashes and gets one back, so the address has a single
    // slash before the folder.
    while (host.endsWith(u'/'))
        host.chop(1);
    downloadUrl = host + u'/' + downloadFolder + u'/';
    statusLine = downloadUrl + downloadName + fileExtension;
    // Nothing is fetched that no trusted key could pass (the development
    // key for a site elsewhere); the check after the transfer stays.
    if (!isTrustedKeyInForce(QUrl(downloadUrl))) {
        onFailed(refusalText(platform::signing::Verdict::NoKey));
        return;
    }
    clsMessage &messages = gclsMessage();
    if (downloadKind == QLatin1String("dp"))
        nameLine = messages.msg(5002) + QStringLiteral(" Drillpack: ") + downloadName;
    else if (downloadKind == QLatin1String("qm"))
        nameLine = messages.msg(5002) + QStringLiteral(" Quizmill: ") + downloadName;
    else if (downloadKind == QLatin1String("th"))
        nameLine = messages.msg(5002) + QStringLiteral(" Theme: ") + downloadName;
    // 5507 is the text getInetStateText gives for state 7.
    messageLine = messages.msg(5500 + 7);
    showLines();
    m_job->start(QUrl(downloadUrl), downloadName, downloadKind);
}

// Serves both a failed job and the refusal in startDownload before any transfer. The status line
// is left alone, so the address that was tried stays visible.
void downloadManager::onFailed(const QString &message)
{
    messageLine = message;
    // Nothing of the file was kept.
    setProgress(0);
    setButton(kStart);
    showLines();
    Q_EMIT downloadEnded();
}

void downloadManager::onVerified(const QString &path)
{
    messageLine = QStringLiteral("Installing: ") + m_job->fileName();
    // The spaces make buttonText differ from kStop, while setButton trims them for display. The
    // page still reads Stop, but the text no longer counts as a running transfer.
    setButton(QStringLiteral(" Stop "));
    showLines();
    if (downloadKind == QLatin1String("dp")) {
        // The unpack takes its time: the window keeps answering meanwhile.
        m_install->start(path, downloadName);
        return;
    }
    if (downloadKind == QLatin1String("qm")) {
        // The verified copy stays where only this program writes until the
        // program has closed and starts it.
        m_job->keepFolder();
        isInstalled = true;
        m_installerToStart = path;
        platform::messageBox(QStringLiteral("Installing Quizmill. Quizmill closes now and the update starts.\r\n")
                                 + QDir::toNativeSeparators(path),
                             clsMessage::StyleInfo, QStringLiteral("Download Manager"));
    } else {
        messageLine = QStringLiteral("Unable to Install.");
        statusLine = m_job->fileName();
        setButton(kStart);
        showLines();
        Q_EMIT downloadEnded();
        return;
    }
    Q_EMIT downloadEnded();
    // Must precede accept(), which goes through done(): without the flag, done() would call
    // close_Click instead of ending the dialog.
    m_closing = true;
    accept();
}

// A failed install keeps the dialog open with the reason and the file's name, and the button
// returns to Start for another try. Only success records the package name and closes the dialog.
void downloadManager::onInstalled(const InstallResult &installed)
{
    if (!installed.ok) {
        messageLine = installed.message;
        statusLine = m_job->fileName();
        setButton(kStart);
        showLines();
        Q_EMIT downloadEnded();
        return;
    }
    isInstalled = true;
    m_installedPackage = downloadName;
    platform::messageBox(QStringLiteral("The Drillpack %1 is installed and opens now.").arg(downloadName),
                         clsMessage::StyleInfo, QStringLiteral("Download Manager"));
    Q_EMIT downloadEnded();
    m_closing = true;
    accept();
}

void downloadManager::close_Click()
{
    // The dialog stays until the install under way has ended.
    if (isInstalling())
        return;
    isCancelled = false;
    // Any answer but Yes keeps the dialog and the transfer going, though the check box is still
    // saved. After a Yes the job is cancelled before the dialog closes.
    if (m_job->isRunning() || buttonText == kStop) {
        if (gclsMessage().showMessage(9029, QStringLiteral("Stop Download")) != platform::IDYES) {
            saveCloseOption();
            return;
        }
        isCancelled = true;
        m_job->cancel();
    }
    saveCloseOption();
    if (m_query)
        m_query->cancel();
    // Without the flag, reject() would come back here through done() and never end the dialog.
    m_closing = true;
    reject();
}

void downloadManager::saveCloseOption()
{
    // An engine update leaves the stored setting alone. For other kinds the box is stored as -1 or
    // 0, and Form_Load treats any nonzero value as checked.
    if (downloadKind == QLatin1String("qm") || !wb1)
        return;
    gclsOptions().autoCloseDownload = wb1->checked(QStringLiteral("ck_closewhenfinihsed")) ? -1 : 0;
    gclsOptions().saveOption();
}

void downloadManager::manual_Click()
{
    // Built from the site address, not from downloadHost, so a host taken from the news or the
    // version decision has no effect here. The site address must end in a slash for the folder
    // name to join correctly.
    shellOpen(siteURL() + QStringLiteral("drillpack/") + query(downloadName) + fileExtension, 1);
}

// States 0 to 12 map to messages 5500 to 5512, so state 3 gives 5503; a state outside that range
// gives 5550.
QString downloadManager::getInetStateText(int state)
{
    if (state >= 0 && state <= 12)
        return gclsMessage().msg(5500 + state);
    return gclsMessage().msg(5550);
}

// Command names are matched without regard to case. A command that isn't the dialog's own goes to
// the main window with its original spelling.
void downloadManager::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    const QString command = funcName.toLower();
    if (command == QLatin1String("closewhenfinish")) {
        gclsOptions().autoCloseDownload = objWithFunc.checked ? -1 : 0;
        gclsOptions().saveOption();
    } else if (command == QLatin1String("start")) {
        startDownload_Click();
    } else if (command == QLatin1String("close")) {
        close_Click();
    } else if (command == QLatin1String("manual")) {
        manual_Click();
    } else if (m_owner) {
        m_owner->wb1_Click(funcName, objWithFunc, srcObj);
    }
}

void downloadManager::showLines()
{
    if (!wb1)
        return;
    wb1->setProperty(QStringLiteral("lb_name"), QStringLiteral("textContent"), nameLine);
    wb1->setProperty(QStringLiteral("lb_msg"), QStringLiteral("textContent"), messageLine);
    wb1->setProperty(QStringLiteral("lb_status"), QStringLiteral("textContent"), statusLine);
}

void downloadManager::setButton(const QString &text)
{
    // The text is kept untrimmed because the click and close handlers compare it exactly; only the
    // page gets the trimmed form.
    buttonText = text;
    if (wb1)
        wb1->setProperty(QStringLiteral("cb_download"), QStringLiteral("textContent"), text.trimmed());
}

void downloadManager::setProgress(int percent)
{
    // Out-of-range values are clamped, so 150 shows as 100 and -5 as 0. The bar's width, its aria
    // value and the text all use this one number, which is kept even without a page.
    progressValue = qBound(0, percent, 100);
    if (!wb1)
        return;
    wb1->setStyle(QStringLiteral("progressfill"), QStringLiteral("width"), QString::number(progressValue) + u'%');
    wb1->setAttribute(QStringLiteral("ProgressBar1"), QStringLiteral("aria-valuenow"), QString::number(progressValue));
    wb1->setProperty(QStringLiteral("progresstext"), QStringLiteral("textContent"),
                     QString::number(progressValue) + u'%');
}

void downloadManager::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // The window's close box asks as the Close button does.
    event->ignore();
    close_Click();
}

// QDialog's accept() and reject() both arrive here, which makes this the one gate for ending the
// dialog. The main window's form list drops the dialog only when it has really ended.
void downloadManager::done(int result)
{
    // Esc and the close box come here too: they ask as Close does.
    if (!m_closing) {
        close_Click();
        return;
    }
    QDialog::done(result);
    if (m_owner)
        m_owner->forms().forget(this);
}

void downloadManager::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (wb1)
        wb1->setGeometry(0, 0, width(), height());
}
