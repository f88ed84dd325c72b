#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

namespace kv {

/**
 * The calculated controls' number: an exact base-10 decimal of up to 38 significant digits with an
 * explicit not-a-number state, so a formula's result is the one a person works out on paper (0.1 + 0.2
 * is 0.3). A result with more digits is rounded half away from zero; one beyond the type's range is
 * not a number, one too small to hold is zero.
 */
class TLDecimal {
public:
    static constexpr int significantDigits = 38;
    static constexpr int maxExponent = 127;
    static constexpr int minExponent = -128;

    /** Zero. */
    TLDecimal();

    [[nodiscard]] static TLDecimal notANumber();
    [[nodiscard]] static TLDecimal fromInteger(long long value);
    /**
     * Plain decimal text with "." as the separator whatever the locale: an optional "-", digits and at
     * most one "." with digits on at least one side. Anything else (the empty text, "1.2.3") is not a number.
     */
    [[nodiscard]] static TLDecimal fromString(QStringView text);
    /** The decimal of the double's shortest text; not a number for an infinite or NaN double. */
    [[nodiscard]] static TLDecimal fromDouble(double value);

    [[nodiscard]] bool isNaN() const { return m_nan; }
    [[nodiscard]] bool isZero() const { return !m_nan && m_digits == "0"; }
    [[nodiscard]] bool isNegative() const { return m_negative; }

    [[nodiscard]] TLDecimal operator+(const TLDecimal &other) const;
    [[nodiscard]] TLDecimal operator-(const TLDecimal &other) const;
    [[nodiscard]] TLDecimal operator*(const TLDecimal &other) const;
    /** Not a number for a zero divisor. */
    [[nodiscard]] TLDecimal operator/(const TLDecimal &other) const;
    /** This raised to a whole power; not a number for a negative power or a result beyond the range. */
    [[nodiscard]] TLDecimal power(long long exponent) const;
    /** The whole part, the fraction dropped towards zero; none when not a number or beyond a long long. */
    [[nodiscard]] std::optional<long long> truncatedInteger() const;

    /** Plain text without exponent or trailing fraction zeros ("2.5", "-6", "0"); "NaN" when not a number. */
    [[nodiscard]] QString toString() const;
    [[nodiscard]] double toDouble() const;

    /** Same value (2.5 equals 2.50); not-a-number equals only itself. */
    bool operator==(const TLDecimal &other) const;

private:
    TLDecimal(bool negative, std::string digits, int exponent);
    /** Drops leading zeros, rounds to the significant digits, moves trailing zeros into the exponent, checks the range. */
    void normalize();

    bool m_nan = false;
    bool m_negative = false;
    /** The coefficient's decimal digits, most significant first, without leading zeros ("0" for zero). */
    std::string m_digits = "0";
    /** value = coefficient × 10^exponent. */
    int m_exponent = 0;
};

} // namespace kv
