#include "platform/numbers.h"

#include <cmath>

namespace platform {

double roundHalfEven(double value)
{
    const double r = std::round(value); // halves away from zero
    if (std::fabs(r - value) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return r;
}

std::optional<double> numberOf(const QString &text)
{
    // Most numbers read are short runs of digits (ids, kinds, flags): read
    // those directly; anything else goes through the full conversion.
    if (!text.isEmpty() && text.size() <= 15) {
        qint64 whole = 0;
        bool digits = true;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            whole = whole * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return double(whole);
    }
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<double> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar: return numberOf(value.toString());
    default: break;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint64> wholeNumber(double value, qint64 low, qint64 high)
{
    const double r = roundHalfEven(value);
    // -2^63 is the lowest qint64 and 2^63 the first double above the highest;
    // NaN fails both tests.
    if (!(r >= -0x1p63 && r < 0x1p63))
        return std::nullopt;
    const qint64 n = static_cast<qint64>(r);
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

} // namespace platform
