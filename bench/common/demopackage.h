#pragma once
// The demo package built from its sources (the schema and the demo's SQL
// text, as the build makes it), with a benchmark's own rows run after them.
// Needs QM_SOURCE_DIR, the project's folder.

#include "core/credentials.h"
#include "platform/dao/builder.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace bench {

inline QString sourceText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// False (and the reason on stderr) when the file cannot be built.
inline bool buildDemoPackage(const QString &path, const QStringList &rows)
{
    const QString data = QStringLiteral(QM_SOURCE_DIR "/data/");
    QStringList texts = {sourceText(data + QStringLiteral("schema/package.sql"))};
    const QDir demo(data + QStringLiteral("demo"));
    for (const QString &file : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        texts << sourceText(demo.filePath(file));
    texts << rows;
    QString error;
    if (!dao::buildDatabase(path, credentials::databasePassword(), texts, &error)) {
        std::fprintf(stderr, "the demo package: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

} // namespace bench
