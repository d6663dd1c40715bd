#pragma once
// The one seam through which every message box of the program goes. The
// program shows a QMessageBox; tests install a handler that answers.
//
// style: the platform's flag encoding (buttons 0 OK, 4 Yes/No; icons 16 stop,
// 32 question, 48 warning, 64 information; 256 makes the second button the
// default). Result: OK 1, Cancel 2, Yes 6, No 7; 0 when no box could be shown
// (no window system, or a call from another thread than the program's).

#include <QString>
#include <functional>

namespace platform {

enum MessageResult { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

using MessageBoxHandler = std::function<int(const QString &text, int style, const QString &title)>;

// Shows a modal box. An empty title gives the application's default caption.
int messageBox(const QString &text, int style = 0, const QString &title = QString());

// Replace the handler (tests); an empty handler restores the standard one.
void setMessageBoxHandler(MessageBoxHandler handler);

// The caption used when no title is given.
QString defaultMessageTitle();

} // namespace platform
