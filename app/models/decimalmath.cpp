/*
 * Does decimal arithmetic on mantissa and exponent pairs in 128-bit integers, so that intermediate
 * results have room beyond a 64-bit mantissa. Sums and differences go through decimalMathAdd,
 * which brings both operands to one exponent; quotients use long division. Both end in
 * decimalMathFit, which shortens the mantissa and checks the exponent range. The conversions at
 * the end mostly go through text, which keeps the decimal digits as written.
 */
#include "models/decimalmath.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <limits>
#include <algorithm>

namespace kv::older {

namespace {

using Wide = __int128;

constexpr Wide decimalMathInt64Max = Wide(std::numeric_limits<std::int64_t>::max());

Wide decimalMathPowerOfTen(int power)
{
    Wide p = 1;
    for (int i = 0; i < power; ++i)
        p *= 10;
    return p;
}

Wide decimalMathMagnitude(Wide v)
{
    return v < 0 ? -v : v;
}

// One digit less, rounded half away from zero.
Wide decimalMathDropDigit(Wide v)
{
    // Division truncates toward zero, so the remainder's size decides the rounding: -125 gives -12
    // with remainder 5, and becomes -13.
    const Wide quotient = v / 10;
    const Wide remainder = decimalMathMagnitude(v % 10);
    if (remainder >= 5)
        return v < 0 ? quotient - 1 : quotient + 1;
    return quotient;
}

// Brings a wide mantissa into a Decimal, dropping digits past what 64 bits hold.
std::optional<Decimal> decimalMathFit(Wide mantissa, long long exponent)
{
    // Each dropped digit raises the exponent by one, which keeps the value's scale. The range
    // check must follow, since this loop can push the exponent past the limit.
    while (decimalMathMagnitude(mantissa) > decimalMathInt64Max) {
        mantissa = decimalMathDropDigit(mantissa);
        ++exponent;
    }
    if (exponent > Decimal::maxExponent || exponent < -Decimal::maxExponent)
        return std::nullopt;
    return Decimal(std::int64_t(mantissa), std::int32_t(exponent)).normalized();
}

std::optional<Decimal> decimalMathAdd(Wide a, long long aExponent, Wide b, long long bExponent)
{
    Wide fine = aExponent <= bExponent ? a : b;
    long long fineExponent = std::min(aExponent, bExponent);
    const Wide coarse = aExponent <= bExponent ? b : a;
    const long long coarseExponent = std::max(aExponent, bExponent);
    // A 64-bit mantissa times 10^19 still fits 128 bits; finer digits than that cannot count.
    while (coarseExponent - fineExponent > 19) {
        fine = decimalMathDropDigit(fine);
        ++fineExponent;
    }
    // For 1.5 + 0.25 the pairs are 15 at -1 and 25 at -2. The coarser 15 becomes 150, and the sum
    // is 175 at -2, or 1.75.
    const Wide aligned = coarse * decimalMathPowerOfTen(int(coarseExponent - fineExponent));
    return decimalMathFit(aligned + fine, fineExponent);
}

} // namespace

std::optional<Decimal> decimalSum(const Decimal &a, const Decimal &b)
{
    return decimalMathAdd(a.mantissa(), a.exponent(), b.mantissa(), b.exponent());
}

std::optional<Decimal> decimalDifference(const Decimal &a, const Decimal &b)
{
    // Widened before negating, because the smallest 64-bit integer has no positive counterpart in
    // 64 bits.
    return decimalMathAdd(a.mantissa(), a.exponent(), -Wide(b.mantissa()), b.exponent());
}

std::optional<Decimal> decimalDifference(const std::optional<Decimal> &a, const std::optional<Decimal> &b)
{
    if (!a || !b)
        return std::nullopt;
    return decimalDifference(*a, *b);
}

std::optional<Decimal> decimalQuotient(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return std::nullopt;
    const bool negative = (a.mantissa() < 0) != (b.mantissa() < 0);
    Wide numerator = decimalMathMagnitude(a.mantissa());
    const Wide denominator = decimalMathMagnitude(b.mantissa());
    long long exponent = (long long)a.exponent() - b.exponent();
    // Widen the numerator until the quotient carries 18 digits or divides exactly.
    constexpr Wide eighteenDigits = Wide(100000000000000000LL);
    // 1 ÷ 4 stops at 100 ÷ 4 = 25 with exponent -2; 1 ÷ 3 goes on to eighteen threes with exponent
    // -18. The numerator stays below about 10^37, well inside 128 bits, because the quotient is
    // under 10^17 before each step.
    while (numerator % denominator != 0 && numerator / denominator < eighteenDigits) {
        numerator *= 10;
        --exponent;
    }
    Wide quotient = numerator / denominator;
    // Works on magnitudes, so a half rounds away from zero once the sign is put back. 2 ÷ 3 ends
    // in 7 this way.
    if (2 * (numerator % denominator) >= denominator)
        ++quotient;
    return decimalMathFit(negative ? -quotient : quotient, exponent);
}

std::optional<Decimal> decimalScaled(const Decimal &a, int power)
{
    // Just the exponent moves: 125 at -1 with power -2 becomes 125 at -3, so 12.5 turns into
    // 0.125. The wider type keeps the addition from overflowing.
    const long long exponent = (long long)a.exponent() + power;
    if (exponent > Decimal::maxExponent || exponent < -Decimal::maxExponent)
        return std::nullopt;
    return Decimal(a.mantissa(), std::int32_t(exponent));
}

double decimalToDouble(const Decimal &a)
{
    return a.toString().toDouble();
}

std::optional<Decimal> decimalFromFixedDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The largest finite double needs 309 digits before the point, so sign, point and six decimals
    // still fit.
    char text[512];
    const int length = std::snprintf(text, sizeof text, "%f", value);
    if (length <= 0 || length >= int(sizeof text))
        return std::nullopt;
    return Decimal::fromString(QString::fromLatin1(text, length));
}

std::optional<Decimal> decimalFromShortestDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return Decimal::fromString(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

std::optional<Decimal> decimalFromJSON(const JSONValue *value)
{
    if (!value)
        return std::nullopt;
    switch (value->type()) {
    case JSONValue::Type::integer:
        return Decimal(value->toInteger(), 0);
    // Unsigned values can exceed a signed 64-bit mantissa, so they go through text instead of a
    // cast.
    case JSONValue::Type::unsignedInteger:
        return Decimal::fromString(QString::number(value->toUnsigned()));
    case JSONValue::Type::floating:
        return decimalFromShortestDouble(value->toDouble());
    case JSONValue::Type::string:
        return Decimal::fromString(value->toString().trimmed());
    default:
        return std::nullopt;
    }
}

} // namespace kv::older
