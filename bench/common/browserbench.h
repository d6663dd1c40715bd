#pragma once
// What the benchmarks with browser windows share: the process set up before
// its QApplication, and the program's files copied where a run may change them.

#include "platform/process.h"
#include "render/wb.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <unistd.h>

namespace bench {

// Before the QApplication: the process keeps its memory as the program's
// does; our page scheme registered; without a display the windows are
// offscreen, and as root the engine's sandbox must be off; the windows share
// one GL context.
inline void prepareBrowserProcess()
{
    platform::keepLargeBlocks();
    wb::registerScheme();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Every file under `from` copied to the same place under `to`.
inline void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

} // namespace bench
