#pragma once
// A text of at least the size given, made of one unit over and over.

#include <QString>

namespace bench {

inline QString repeated(const QString &unit, qsizetype size)
{
    QString out;
    out.reserve(size + unit.size());
    while (out.size() < size)
        out += unit;
    return out;
}

} // namespace bench
