#pragma once
// The stand-in for the system shell: web addresses go to the system browser,
// local files to their default program, nothing else. Tests replace the
// opener to record what would be opened.

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;
class QWindow;

namespace platform {

// Results as the system shell gives them: above 32 means success.
enum ShellResult {
    ShellFileNotFound = 2,
    ShellAccessDenied = 5,
    ShellNoAssociation = 31,
    ShellOk = 42
};

// "open" on a target: an http/https address, or the path of a local file
// (never a program, a script or another URL scheme). When nothing opens a
// checked target, a message (through the message-box seam, a moment later)
// names it, so the user can open it by hand.
int shellOpen(const QString &target, int showCommand = 1);
// Just the browser: http and https addresses only.
bool openWebPage(const QUrl &url);
// Just the mail program: a mailto: address, opened in its safe form (the
// addresses, a subject, a body and copies; no other header, such as one
// that would attach a file).
bool openMailAddress(const QUrl &url);
// Just a local file with its default program; programs are refused.
bool openLocalFile(const QString &path);
// True for files the shell refuses to open (programs, scripts, launchers).
bool isProgramFile(const QString &path);

// Receives every checked address (http/https, mailto:, or file: for local
// files).
using ShellOpenHandler = std::function<bool(const QUrl &url, int showCommand)>;
// An empty handler restores the system's (QDesktopServices).
void setShellOpenHandler(ShellOpenHandler handler);

// Starts a program file as a process of its own, without waiting for it
// (an engine update after its signature was checked). Tests replace the
// starter to record what would start.
bool startProgram(const QString &path);
using StartProgramHandler = std::function<bool(const QString &path)>;
// An empty handler restores the system's.
void setStartProgramHandler(StartProgramHandler handler);

// Window stacking: keeps the window above others or releases it, without
// moving, resizing or activating it.
void setWindowOnTop(QWidget *window, bool onTop);
void setWindowOnTop(QWindow *window, bool onTop);

// Connection state flags, as the system reports them.
enum ConnectionFlags : qint16 {
    ConnectionModem = 0x01,
    ConnectionLan = 0x02,
    ConnectionProxy = 0x04,
    ConnectionOffline = 0x20,
    ConnectionConfigured = 0x40
};
// True when the system reports a connection (or cannot tell).
bool connectedState(qint16 &flags);
using ConnectionStateHandler = std::function<bool(qint16 &flags)>;
// An empty handler restores the system's.
void setConnectionStateHandler(ConnectionStateHandler handler);

} // namespace platform
