#pragma once
// Numbers from text and from field values, read the same way everywhere.
//
// A whole number is the nearest one, a half going to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2), as the Jet conversions do. A
// value that is not a finite number, or whose rounded value does not fit the
// target type, gives nothing: no NaN, infinity or out-of-range double ever
// reaches a cast.

#include <QString>
#include <QVariant>

#include <concepts>
#include <limits>
#include <optional>

namespace platform {

// The nearest whole number as a double, halves to the even one, whatever the
// floating-point rounding mode. NaN and the infinities come back as they are.
double roundHalfEven(double value);

// A text as a number in the C form ("-1.5", "1e3"), blanks around it allowed.
// Nothing for empty text, anything else beside the number, NaN or infinity.
std::optional<double> numberOf(const QString &text);
// A value as a number: nothing for Null; a text is read as above; true is -1
// and false 0; other values by their own conversion (nothing when they have
// none, or it is not finite).
std::optional<double> numberOf(const QVariant &value);

// value rounded (halves to even) when the result lies in low..high.
std::optional<qint64> wholeNumber(double value, qint64 low, qint64 high);

template <std::integral T>
std::optional<T> wholeNumber(double value)
{
    static_assert(sizeof(T) <= sizeof(qint64) && !std::same_as<T, bool>, "a whole-number type of up to 64 bits");
    // An unsigned 64-bit target is limited to the signed range.
    constexpr qint64 high = std::numeric_limits<T>::max() > std::numeric_limits<qint64>::max()
        ? std::numeric_limits<qint64>::max()
        : qint64(std::numeric_limits<T>::max());
    const std::optional<qint64> n = wholeNumber(value, qint64(std::numeric_limits<T>::min()), high);
    if (!n)
        return std::nullopt;
    return T(*n);
}

template <std::integral T>
std::optional<T> wholeNumber(const QString &text)
{
    const std::optional<double> d = numberOf(text);
    return d ? wholeNumber<T>(*d) : std::nullopt;
}

template <std::integral T>
std::optional<T> wholeNumber(const QVariant &value)
{
    const std::optional<double> d = numberOf(value);
    return d ? wholeNumber<T>(*d) : std::nullopt;
}

} // namespace platform
