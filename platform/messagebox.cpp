/*
 * Shows a modal message box and reports which button ended it. messageBox() asks the one stored
 * handler first and falls back to standardBox() while none is set, so the checks for a window
 * system and the right thread apply to the standard box alone. Buttons, icon and default button
 * are all unpacked from the one style number.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <cstdio>

namespace platform {

namespace {

MessageBoxHandler &handler()
{
    static MessageBoxHandler h;
    return h;
}

int standardBox(const QString &text, int style, const QString &title)
{
    // The cast also gives null for a plain QCoreApplication, and widgets may be used only on the
    // application's own thread.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        // No box can be shown: say it on the console; no button was pressed.
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return 0;
    }
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? defaultMessageTitle() : title);
    box.setText(text);
    // Icon, buttons and default sit in separate bits: 292 (256 + 32 + 4) gives the question icon,
    // Yes/No, and No as default.
    switch (style & 0xF0) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const int buttons = style & 0x0F;
    if (buttons == 4) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        box.setDefaultButton((style & 256) ? no : yes);
        // Escape or closing the box counts as No.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? IDYES : IDNO;
    }
    if (buttons == 1) {
        QPushButton *ok = box.addButton(QMessageBox::Ok);
        QPushButton *cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton((style & 256) ? cancel : ok);
        box.exec();
        return box.clickedButton() == ok ? IDOK : IDCANCEL;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

} // namespace

int messageBox(const QString &text, int style, const QString &title)
{
    if (handler())
        return handler()(text, style, title);
    return standardBox(text, style, title);
}

void setMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

QString defaultMessageTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Quizmill") : name;
}

} // namespace platform
