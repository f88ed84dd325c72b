#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace kv {

/**
 * An exact decimal number, mantissa × 10^exponent, for money: no binary floating point
 * touches an amount. Comparison is by value (2.5 equals 2.50).
 */
class Decimal {
public:
    /** Exponents beyond this are refused, so every text form stays of a sane size. */
    static constexpr std::int32_t maxExponent = 1 << 16;

    constexpr Decimal() = default;
    /** Throws std::out_of_range when |exponent| exceeds maxExponent. */
    Decimal(std::int64_t mantissa, std::int32_t exponent);

    /** Plain decimal notation: optional sign, digits, optional "." and fraction digits; nothing for any other text or too many digits. */
    [[nodiscard]] static std::optional<Decimal> fromString(QStringView text);

    [[nodiscard]] std::int64_t mantissa() const { return m_mantissa; }
    [[nodiscard]] std::int32_t exponent() const { return m_exponent; }
    [[nodiscard]] bool isZero() const { return m_mantissa == 0; }
    [[nodiscard]] bool isNegative() const { return m_mantissa < 0; }

    /** The same value with trailing zeros moved into the exponent (zero has exponent 0). */
    [[nodiscard]] Decimal normalized() const;

    /** Exact plain text, no exponent and no trailing fraction zeros: "123.45", "-2.5", "1500", "0". */
    [[nodiscard]] QString toString() const;

    /** The whole part as signed decimal digits (fraction dropped, towards zero): "-2" for -2.5, "0" for -0.5. */
    [[nodiscard]] QString wholePartDigits() const;

    /**
     * value × 10^powerOfTen with the fraction dropped (towards zero); nothing when the result
     * does not fit a signed 64-bit integer.
     */
    [[nodiscard]] std::optional<std::int64_t> truncatedInt64(std::int64_t powerOfTen = 0) const;

    friend bool operator==(const Decimal &a, const Decimal &b);
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);

private:
    std::int64_t m_mantissa = 0;
    std::int32_t m_exponent = 0;
};

} // namespace kv
