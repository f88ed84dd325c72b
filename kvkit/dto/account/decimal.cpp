/*
 * Parses, normalizes, prints and compares decimal numbers held as a signed 64-bit mantissa and a
 * power-of-ten exponent. Arithmetic runs on the unsigned magnitude with the sign kept apart,
 * because the lowest 64-bit integer has no positive counterpart. Stored values may carry trailing
 * zeros, so toString() and both comparison operators go through normalized() first, while
 * wholePartDigits() and truncatedInt64() work on the stored pair directly.
 */
#include "dto/account/decimal.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kv {

namespace {

// For -5 the cast gives 2^64 - 5, and 0 minus that wraps round to 5.
std::uint64_t magnitude(std::int64_t v)
{
    // Two's complement negation in unsigned arithmetic: defined for INT64_MIN too.
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// Digits of a whole number in a (possibly huge) power-of-ten form, as text.
QString digitsOf(std::uint64_t v)
{
    return QString::number(static_cast<qulonglong>(v));
}

// Compares |a| and |b| given as digit strings without leading zeros.
int compareDigitStrings(const QString &a, const QString &b)
{
    // With no leading zeros the longer string is the larger number ("100" beats "99"), and at
    // equal length character order is numeric order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

Decimal::Decimal(std::int64_t mantissa, std::int32_t exponent) : m_mantissa(mantissa), m_exponent(exponent)
{
    // normalized() raises m_exponent without passing through here, so its loop has to keep the
    // upper bound itself.
    if (exponent > maxExponent || exponent < -maxExponent)
        throw std::out_of_range("decimal exponent out of range");
}

std::optional<Decimal> Decimal::fromString(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The sign is applied only at the end: "-12.50" gathers mag 1250 and exponent -2, then becomes
    // mantissa -1250.
    std::uint64_t mag = 0;
    std::int64_t exponent = 0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // A second point fails this test, falls through to the digit check and is refused there.
        if (c == u'.' && !sawPoint) {
            sawPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        sawDigit = true;
        const unsigned digit = unsigned(c.unicode() - u'0');
        // Counted before zeros are skipped, so "0.05" yields 5 with exponent -2.
        if (sawPoint)
            --exponent;
        if (mag == 0 && digit == 0)
            continue; // leading zeros cost no precision
        // Tests before multiplying, since unsigned overflow would wrap silently. Trailing zeros
        // count as digits here, so 1 followed by twenty zeros is refused.
        if (mag > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt; // more digits than 64 bits hold
        mag = mag * 10 + digit;
        if (exponent < -maxExponent)
            return std::nullopt;
    }
    // Skipped zeros bypass the exponent check inside the loop, so a long "0.000…" is caught here;
    // this also keeps the constructor below from throwing.
    if (!sawDigit || exponent < -maxExponent)
        return std::nullopt;
    constexpr std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    // The negative side reaches one further: -9223372036854775808 is accepted, its positive twin
    // is not.
    if (mag > limit + (negative ? 1 : 0))
        return std::nullopt;
    const std::int64_t mantissa = negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
    return Decimal(mantissa, std::int32_t(exponent));
}

Decimal Decimal::normalized() const
{
    // Zero divides by 10 forever, so the loop would push its exponent up to maxExponent; returning
    // early gives every zero the same form.
    if (m_mantissa == 0)
        return Decimal();
    Decimal d = *this;
    while (d.m_mantissa % 10 == 0 && d.m_exponent < maxExponent) {
        d.m_mantissa /= 10;
        ++d.m_exponent;
    }
    return d;
}

QString Decimal::toString() const
{
    const Decimal n = normalized();
    QString digits = digitsOf(magnitude(n.m_mantissa));
    if (n.m_exponent >= 0) {
        if (n.m_mantissa != 0)
            digits += QString(n.m_exponent, u'0');
    } else {
        const qsizetype fraction = -qsizetype(n.m_exponent);
        // Pads so that one digit stays before the point: 5 × 10^-3 has fraction 3, becomes "0005",
        // then "0.005".
        if (digits.size() <= fraction)
            digits.prepend(QString(fraction - digits.size() + 1, u'0'));
        digits.insert(digits.size() - fraction, u'.');
    }
    if (n.m_mantissa < 0)
        digits.prepend(u'-');
    return digits;
}

QString Decimal::wholePartDigits() const
{
    const std::uint64_t mag = magnitude(m_mantissa);
    QString digits;
    if (m_exponent >= 0) {
        digits = digitsOf(mag);
        if (mag != 0)
            digits += QString(m_exponent, u'0');
    } else {
        // -1999 × 10^-2 goes 1999, 199, 19 and ends as "-19".
        std::uint64_t whole = mag;
        // 10^20 exceeds every 64-bit magnitude, so longer fractions leave nothing whole.
        for (std::int32_t e = m_exponent; e < 0 && whole != 0; ++e)
            whole /= 10;
        digits = digitsOf(whole);
    }
    if (m_mantissa < 0 && digits != u"0")
        digits.prepend(u'-');
    return digits;
}

std::optional<std::int64_t> Decimal::truncatedInt64(std::int64_t powerOfTen) const
{
    // Clamping keeps the sum from overflowing. It cannot change the result: at ±262144 the sum is
    // still at least 196608 from zero, far past what 64 bits can hold or retain.
    const std::int64_t e = std::int64_t(m_exponent)
        + std::clamp<std::int64_t>(powerOfTen, -4 * std::int64_t(maxExponent), 4 * std::int64_t(maxExponent));
    std::uint64_t mag = magnitude(m_mantissa);
    if (e < 0) {
        for (std::int64_t i = e; i < 0 && mag != 0; ++i)
            mag /= 10;
    } else if (mag != 0) {
        // A nonzero magnitude leaves this loop within about twenty rounds, by overflow if e is
        // large; zero is kept out because it would spin e times for nothing.
        for (std::int64_t i = 0; i < e; ++i) {
            if (mag > std::numeric_limits<std::uint64_t>::max() / 10)
                return std::nullopt;
            mag *= 10;
        }
    }
    constexpr std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (m_mantissa < 0) {
        if (mag > limit + 1)
            return std::nullopt;
        return static_cast<std::int64_t>(0 - mag);
    }
    if (mag > limit)
        return std::nullopt;
    return static_cast<std::int64_t>(mag);
}

bool operator==(const Decimal &a, const Decimal &b)
{
    // Equal values share one normalized pair: 25 × 10^-1 and 250 × 10^-2 both give (25, -1).
    const Decimal x = a.normalized();
    const Decimal y = b.normalized();
    return x.m_mantissa == y.m_mantissa && x.m_exponent == y.m_exponent;
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    const int signA = a.m_mantissa < 0 ? -1 : (a.m_mantissa > 0 ? 1 : 0);
    const int signB = b.m_mantissa < 0 ? -1 : (b.m_mantissa > 0 ? 1 : 0);
    if (signA != signB)
        return signA <=> signB;
    if (signA == 0)
        return std::strong_ordering::equal;
    // Same sign: compare magnitudes as digit strings aligned to the smaller exponent.
    const Decimal x = a.normalized();
    const Decimal y = b.normalized();
    // For 2.5 and 30 the pairs are (25, -1) and (3, 1), so e is -1 and the strings are "25" and
    // "300". Padding text avoids the overflow that scaling the mantissas could cause.
    const std::int32_t e = std::min(x.m_exponent, y.m_exponent);
    QString dx = digitsOf(magnitude(x.m_mantissa)) + QString(x.m_exponent - e, u'0');
    QString dy = digitsOf(magnitude(y.m_mantissa)) + QString(y.m_exponent - e, u'0');
    // Among negatives the larger magnitude is the smaller value, so the sign flips the result: for
    // -3 and -2, 1 becomes -1.
    const int c = compareDigitStrings(dx, dy) * signA;
    return c < 0 ? std::strong_ordering::less : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace kv
