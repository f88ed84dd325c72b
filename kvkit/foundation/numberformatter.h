#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace kv {

/**
 * Formats numbers as text with a locale's decimal, currency or percent style (a fraction: 0.25 is 25 %). One object
 * may be used from several threads.
 */
class NumberFormatter {
public:
    enum class Style { decimal, currency, percent };

    /** A new formatter of the style in the locale (the device locale when empty). */
    [[nodiscard]] static NumberFormatter withStyle(Style style, const QString &localeId = {});

    NumberFormatter(const NumberFormatter &other);
    NumberFormatter &operator=(const NumberFormatter &other);
    NumberFormatter(NumberFormatter &&other) noexcept;
    NumberFormatter &operator=(NumberFormatter &&other) noexcept;
    ~NumberFormatter();

    /** The text of the value; empty for a value no text can show (not a number). */
    [[nodiscard]] QString string(double value) const;
    /** The value of a text that matches the style as a whole. */
    [[nodiscard]] std::optional<double> number(const QString &text) const;

    [[nodiscard]] bool usesGroupingSeparator() const;
    void setUsesGroupingSeparator(bool on);
    [[nodiscard]] QString localeIdentifier() const;
    /** Exactly this many fraction digits, fewer never and more never. */
    void setFractionDigits(int digits);
    /** At least `minimum` and at most `maximum` fraction digits: 12.5 reads 12.5 with 0 and 2, 40 reads 40. */
    void setFractionDigits(int minimum, int maximum);

private:
    struct Impl;
    explicit NumberFormatter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace kv
