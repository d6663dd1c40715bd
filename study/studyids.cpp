#include "study/studyids.h"

#include <QStringList>

namespace studyids {

std::optional<qint32> parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (i == 0 && (c == u'-' || c == u'+') && t.size() > 1)
            continue;
        return std::nullopt;
    }
    bool ok = false;
    const qint32 n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QList<qint32> parseList(const QString &text)
{
    QList<qint32> ids;
    for (const QString &part : text.split(u',')) {
        if (const auto id = parse(part))
            ids.append(*id);
    }
    return ids;
}

QString inList(const QList<qint32> &ids)
{
    if (ids.isEmpty())
        return QStringLiteral("0");
    QStringList parts;
    parts.reserve(ids.size());
    for (const qint32 id : ids)
        parts.append(QString::number(id));
    return parts.join(u',');
}

} // namespace studyids
