/*
 * Reads whole numbers from text and writes them back as query text, so no other characters get
 * through.
 */
#include "study/studyids.h"

#include "platform/numbers.h"

#include <QStringList>

namespace studyids {

std::optional<qint32> parse(const QString &text)
{
    return platform::wholeNumber<qint32>(text);
}

QList<qint32> parseList(const QString &text)
{
    QList<qint32> ids;
    // "3,x,7" gives 3 and 7; repeated ids stay in the list.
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
