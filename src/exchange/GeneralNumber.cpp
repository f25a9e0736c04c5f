#include "exchange/GeneralNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int significantDigits = 15;
// From here on a number shows in scientific form, unless it is whole and
// below 2^53, where every whole number is exact and shows in full.
constexpr double largeBound = 1e15;
constexpr double exactWholeBound = 9007199254740992.0;
// Below this a number shows plainly only while it needs at most
// `mostPlaces` digits after the point and its exponent is above
// `smallestPlainExponent`.
constexpr double smallBound = 1e-4;
constexpr int mostPlaces = 16;
constexpr int smallestPlainExponent = -10;

QString scientific(const QString& digits, int exponent)
{
    QString shown = digits.left(1);
    if (digits.size() > 1)
        shown += QLatin1Char('.') + digits.mid(1);
    // Calc writes a positive exponent with three digits at least and a
    // negative one with two.
    return shown
        + QStringLiteral("E%1%2")
              .arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
              .arg(std::abs(exponent), exponent < 0 ? 2 : 3, 10, QLatin1Char('0'));
}

QString plain(const QString& digits, int exponent)
{
    if (exponent < 0)
        return QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    if (digits.size() <= exponent + 1)
        return digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    return digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
}

}

QString generalNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (value == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= largeBound && magnitude < exactWholeBound && std::floor(magnitude) == magnitude)
        return QString::number(qint64(value));
    // "d.dddddddddddddde±x": the digits rounded once, and the exponent after
    // that rounding (9.9999999999999999 is 1e+01).
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, magnitude);
    // Near the largest double, 15 digits round past it; all 17 are shown.
    if (std::isinf(std::strtod(buffer, nullptr)))
        std::snprintf(buffer, sizeof buffer, "%.*e", 16, magnitude);
    const char* exponentMark = std::strchr(buffer, 'e');
    const int exponent = std::atoi(exponentMark + 1);
    QString digits = QString::fromLatin1(buffer, int(exponentMark - buffer)).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    bool plainly = magnitude < largeBound;
    if (magnitude < smallBound)
        plainly = exponent > smallestPlainExponent && -exponent - 1 + digits.size() <= mostPlaces;
    const QString shown = plainly ? plain(digits, exponent) : scientific(digits, exponent);
    return value < 0 ? QLatin1Char('-') + shown : shown;
}
