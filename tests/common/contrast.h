#pragma once
// The contrast of two colours as the accessibility rules count it (1 to 21),
// and the colours a page's computed style gives as text.

#include <QColor>
#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace fixture {

inline double relativeLuminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// "rgb(r, g, b)" or "rgba(r, g, b, a)" of a computed style; invalid otherwise.
inline QColor cssColour(const QString &text)
{
    static const QRegularExpression rgb(QStringLiteral("rgba?\\(\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch m = rgb.match(text);
    return m.hasMatch() ? QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QColor();
}

} // namespace fixture
