/*
 * Opens web pages, mail addresses and local files with the system's default programs, starts
 * program files, keeps windows on top and tells the connection state. The opening functions check
 * their target first and then pass a URL to deliver, which calls the installed handler or
 * QDesktopServices and queues a message when nothing opened. Handlers live in function-local
 * statics shared by the whole process and are read and replaced without a lock. An empty handler
 * means the system's own way is used.
 */
#include "platform/shell.h"

#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QProcess>
#include <QSet>
#include <QUrlQuery>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The static is built on first use, so a handler can be set even while other globals are still
// being initialised. The reference lets the setter assign in place.
ShellOpenHandler &openHandler()
{
    static ShellOpenHandler handler;
    return handler;
}

ConnectionStateHandler &stateHandler()
{
    static ConnectionStateHandler handler;
    return handler;
}

StartProgramHandler &startHandler()
{
    static StartProgramHandler handler;
    return handler;
}

// Says that nothing opened the address. Later, not at once: the caller may be
// the browser engine deciding on a navigation, where no dialog may run. The
// address stands on a line of its own, so it is never taken for markup.
void reportNotOpened(const QUrl &url)
{
    // The text is put in by a single arg call, which does not scan what it inserted, so a sequence
    // such as %20 in the address stays as it is.
    const QString text = url.isLocalFile()
        ? QStringLiteral("No program could be started to show this file:\n\n%1\n\nPlease open it yourself.")
              .arg(QDir::toNativeSeparators(url.toLocalFile()))
        : QStringLiteral("No web browser could be started for this address:\n\n%1\n\nPlease open it in a web "
                         "browser yourself.")
              .arg(url.toString(QUrl::FullyEncoded));
    const QString title = QStringLiteral("Open Link");
    // The queued call runs from the application's event loop, after this function has returned, so
    // the lambda holds copies of both strings. Without an application object there is no loop to
    // wait for and the message is shown at once.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [text, title] { messageBox(text, 48, title); }, Qt::QueuedConnection);
    else
        messageBox(text, 48, title);
}

bool deliver(const QUrl &url, int showCommand)
{
    const ShellOpenHandler &h = openHandler();
    // A handler that returns false leads to the same message as a failed system call.
    const bool opened = h ? h(url, showCommand) : QDesktopServices::openUrl(url);
    if (!opened)
        reportNotOpened(url);
    return opened;
}

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Two or more letters before ":" make a scheme; anything else is a path.
bool hasScheme(const QString &target)
{
    const qsizetype colon = target.indexOf(u':');
    if (colon < 2)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = target.at(i);
        // A slash before the colon ends the scheme idea, so "./notes:1.txt" is a path. Plain
        // "notes:1.txt" counts as having a scheme.
        if (!(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'))
            return false;
    }
    return target.at(0).isLetter();
}

} // namespace

bool isProgramFile(const QString &path)
{
    // Entries are in lower case and without the dot, because the lookup lower-cases the suffix
    // first.
    static const QSet<QString> programSuffixes = {
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("msi"), QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("vbs"),
        QStringLiteral("vbe"), QStringLiteral("js"), QStringLiteral("jse"), QStringLiteral("wsf"),
        QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("lnk"), QStringLiteral("sh"),
        QStringLiteral("bash"), QStringLiteral("csh"), QStringLiteral("zsh"), QStringLiteral("py"),
        QStringLiteral("pl"), QStringLiteral("rb"), QStringLiteral("jar"), QStringLiteral("desktop"),
        QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("appimage"), QStringLiteral("app"),
        QStringLiteral("command"), QStringLiteral("deb"), QStringLiteral("rpm"), QStringLiteral("hta"),
        QStringLiteral("cpl"), QStringLiteral("reg"), QStringLiteral("url")};
    const QFileInfo info(path);
    // Only the part after the last dot counts, so "a.txt.sh" is a program. The file need not exist
    // for this answer.
    if (programSuffixes.contains(info.suffix().toLower()))
        return true;
    // Finds programs whose suffix tells nothing, by the right to execute them.
    return info.exists() && info.isExecutable();
}

bool openWebPage(const QUrl &url)
{
    // A refused address gives false without a message; the message comes only from deliver.
    if (!isWebUrl(url))
        return false;
    return deliver(url, 1);
}

bool openMailAddress(const QUrl &url)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return false;
    // No line of a header of its own in an address or the subject; the body
    // may have lines.
    const auto plain = [](const QString &text, bool lines) {
        // Refuses control characters; with lines set, tab, CR and LF pass.
        for (const QChar c : text) {
            if ((c.unicode() < 0x20 && !(lines && (c == u'\n' || c == u'\r' || c == u'\t'))) || c.unicode() == 0x7f)
                return false;
        }
        return true;
    };
    // Decoded before the check, so that %0A is seen as the line feed it stands for.
    const QString to = url.path(QUrl::FullyDecoded);
    if (!plain(to, false))
        return false;
    QUrlQuery kept;
    const QUrlQuery query(url);
    // The query is built anew from known fields instead of being edited: "subject=Hi&attach=x"
    // becomes "subject=Hi". An unknown field is dropped, but a control character in a kept one
    // refuses the whole address.
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        const QString key = item.first.toLower();
        const bool body = key == QLatin1String("body");
        if (!body && key != QLatin1String("subject") && key != QLatin1String("cc") && key != QLatin1String("bcc"))
            continue;
        if (!plain(item.second, body))
            return false;
        // addQueryItem expects text that is already escaped. The percent sign goes first, or the %
        // of a fresh %26 would be escaped again: "5% & up" becomes "5%25 %26 up". A plus is
        // escaped because many readers of a query take it for a space.
        kept.addQueryItem(key,
                          QString(item.second)
                              .replace(u'%', QLatin1String("%25"))
                              .replace(u'&', QLatin1String("%26"))
                              .replace(u'+', QLatin1String("%2B")));
    }
    // A copy, subject or body alone is enough; an address left with nothing is refused.
    if (to.isEmpty() && kept.isEmpty())
        return false;
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(to);
    if (!kept.isEmpty())
        mail.setQuery(kept);
    return deliver(mail, 1);
}

bool openLocalFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || isProgramFile(path))
        return false;
    // A file URL carries no working directory, so a relative path is made absolute first.
    return deliver(QUrl::fromLocalFile(info.absoluteFilePath()), 1);
}

int shellOpen(const QString &target, int showCommand)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return ShellFileNotFound;
    if (hasScheme(t)) {
        // Strict mode makes a malformed address invalid instead of repairing it, and isWebUrl then
        // refuses it.
        const QUrl url(t, QUrl::StrictMode);
        if (!isWebUrl(url))
            return ShellAccessDenied;
        return deliver(url, showCommand) ? ShellOk : ShellNoAssociation;
    }
    const QFileInfo info(t);
    if (!info.isFile())
        return ShellFileNotFound;
    if (isProgramFile(t))
        return ShellAccessDenied;
    return deliver(QUrl::fromLocalFile(info.absoluteFilePath()), showCommand) ? ShellOk : ShellNoAssociation;
}

bool startProgram(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // The handler is called before the permissions are touched, so a replaced starter leaves the
    // file as it was.
    if (const StartProgramHandler &h = startHandler())
        return h(info.absoluteFilePath());
    // Adds the owner's execute right to the rights already there; without it Unix systems would
    // not start the file. The path goes in as the program with an empty argument list, so spaces
    // in it split nothing.
    QFile::setPermissions(info.absoluteFilePath(), QFile::permissions(info.absoluteFilePath()) | QFileDevice::ExeOwner);
    return QProcess::startDetached(info.absoluteFilePath(), {});
}

void setStartProgramHandler(StartProgramHandler handler)
{
    startHandler() = std::move(handler);
}

void setShellOpenHandler(ShellOpenHandler handler)
{
    openHandler() = std::move(handler);
}

void setWindowOnTop(QWidget *window, bool onTop)
{
    if (!window)
        return;
    // Stacking belongs to the top-level window, so a child widget may be passed too.
    QWidget *w = window->window();
    Qt::WindowFlags flags = w->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    // Told straight to the native window: setWindowFlags would hide it and a
    // new show would move and activate it.
    w->overrideWindowFlags(flags);
    // There is no handle until the native window is created; until then the flags stored in the
    // widget are enough.
    if (QWindow *handle = w->windowHandle())
        handle->setFlags(flags);
}

void setWindowOnTop(QWindow *window, bool onTop)
{
    if (window)
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

namespace {

bool systemConnectedState(qint16 &flags)
{
    // When the state cannot be told, it counts as connected: 0x02 | 0x40 = 0x42.
    const qint16 unknown = ConnectionLan | ConnectionConfigured;
    if (!QCoreApplication::instance()) {
        flags = unknown;
        return true;
    }
    // Loading is tried once per process, so a system without a backend does not pay for it on each
    // call.
    static bool tried = false;
    if (!QNetworkInformation::instance() && !tried) {
        tried = true;
        QNetworkInformation::loadDefaultBackend();
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info) {
        flags = unknown;
        return true;
    }
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        flags = ConnectionOffline | ConnectionConfigured;
        return false;
    case QNetworkInformation::Reachability::Unknown:
        flags = unknown;
        return true;
    default:
        break;
    }
    flags = ConnectionConfigured;
    // Reached for every other reachability, even one limited to the local network. Cellular gives
    // 0x41; any other medium, an unknown one included, gives 0x42.
    flags |= info->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? ConnectionModem
                                                                                     : ConnectionLan;
    return true;
}

} // namespace

bool connectedState(qint16 &flags)
{
    if (const ConnectionStateHandler &h = stateHandler())
        return h(flags);
    return systemConnectedState(flags);
}

void setConnectionStateHandler(ConnectionStateHandler handler)
{
    stateHandler() = std::move(handler);
}

} // namespace platform
