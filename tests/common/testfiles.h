#pragma once
// Files for tests: reading and writing whole files, the shipped schema
// scripts, and file times.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

namespace fixture {

// The bytes of a file; empty when it cannot be read.
inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text (UTF-8) of a file; empty when it cannot be read.
inline QString readText(const QString &path)
{
    return QString::fromUtf8(readBytes(path));
}

// One of the shipped schema scripts, by file name.
inline QString readSchema(const QString &name)
{
    return readText(QStringLiteral(QM_TEST_DATA_DIR "/schema/") + name);
}

// The demo package's SQL text, a file a row, in the order they run.
inline QStringList readDemoRows()
{
    QStringList rows;
    QDir demo(QStringLiteral(QM_TEST_DATA_DIR "/demo"));
    for (const QString &file : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        rows.append(readText(demo.filePath(file)));
    return rows;
}

// Replaces the file's content; the test fails when it cannot be written.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// As writeBytes, with the text as UTF-8 and the missing folders made first.
inline void writeText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeBytes(path, text.toUtf8());
}

inline void setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Copies every file below from to the same place below to; false at the
// first file that could not be copied.
inline bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

} // namespace fixture
