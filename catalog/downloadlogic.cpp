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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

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
    if (m_state != State::Verified)
        removeFiles();
}

void DownloadJob::keepFolder()
{
    if (m_folder)
        m_folder->setAutoRemove(false);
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
    const QString downloads = dataFolder() + QStringLiteral("/download");
    QDir().mkpath(downloads);
    m_folder = std::make_unique<QTemporaryDir>(downloads + QStringLiteral("/get-XXXXXX"));
    if (!m_folder->isValid()) {
        fail(QStringLiteral("Unable to download. Try Again"));
        return;
    }
    m_filePath = m_folder->filePath(m_fileName);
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
    if (m_folder) {
        m_folder->setAutoRemove(true);
        m_folder.reset();
    }
}

// ---- installing a package ---------------------------------------------------

QString packagesFolder()
{
    return dataFolder() + QStringLiteral("/Drillpacks");
}

InstallResult installPackage(const QString &archivePath, const QString &code)
{
    InstallResult result;
    const QString unable = QStringLiteral("Unable to Install.");
    if (code.isEmpty() || !clsPaper::isPackageCode(code)) {
        result.message = unable;
        return result;
    }
    const QString root = packagesFolder();
    QDir().mkpath(root);
    QTemporaryDir staging(root + QStringLiteral("/.install-XXXXXX"));
    if (!staging.isValid()) {
        result.message = unable;
        return result;
    }
    const platform::archive::Outcome unpacked = platform::archive::extract(archivePath, staging.path(), code);
    if (!unpacked.ok()) {
        result.message = unable + QStringLiteral(" The Drillpack archive is damaged or holds files outside its folder.");
        return result;
    }
    const QString stagedFile = staging.filePath(code + u'/' + code + QStringLiteral(".ovp"));
    if (!QFileInfo(stagedFile).isFile()) {
        result.message = unable + QStringLiteral(" The archive holds no Drillpack ") + code + u'.';
        return result;
    }
    // The package must be the one asked for: its own code, a name and a version.
    QString name;
    QString version;
    {
        clsDB db;
        db.dbPath = stagedFile;
        if (!db.connectdrillpack(true)) {
            result.message = unable;
            return result;
        }
        dao::RecordsetPtr paper;
        if (db.getData(QStringLiteral("SELECT paper_code, Name, VersionNo FROM Paper;"), paper) <= 0 || !paper
            || valueText(paper->Fields(QStringLiteral("paper_code"))) != code) {
            db.CloseDatabase();
            result.message = unable + QStringLiteral(" The file is not the Drillpack ") + code + u'.';
            return result;
        }
        name = valueText(paper->Fields(QStringLiteral("Name")));
        version = valueText(paper->Fields(QStringLiteral("VersionNo")));
        paper->Close();
        db.CloseDatabase();
    }
    // The new copy takes the old one's place only once it is complete.
    const QString target = root + u'/' + code;
    const QString aside = root + QStringLiteral("/.old-") + code + u'-' + QUuid::createUuid().toString(QUuid::Id128);
    const bool hadOld = QFileInfo::exists(target);
    if (hadOld && !QDir().rename(target, aside)) {
        result.message = unable + QStringLiteral(" The installed copy cannot be replaced.");
        return result;
    }
    if (!QDir().rename(staging.filePath(code), target)) {
        if (hadOld)
            QDir().rename(aside, target);
        result.message = unable;
        return result;
    }
    if (hadOld)
        QDir(aside).removeRecursively();

    result.packagePath = target + u'/' + code + QStringLiteral(".ovp");
    clsRegistry &reg = gclsRegistry();
    const QString main = QStringLiteral("Software");
    const QString key = QStringLiteral("Orvanta/Database/") + code;
    reg.SaveRegSetting(main, QStringLiteral("Orvanta/Database"), code, name, HKEY_CURRENT_USER);
    reg.SaveRegSetting(main, key, QStringLiteral("path"), result.packagePath, HKEY_CURRENT_USER);
    reg.SaveRegSetting(main, key, QStringLiteral("versionno"), version, HKEY_CURRENT_USER);
    result.ok = true;
    return result;
}
