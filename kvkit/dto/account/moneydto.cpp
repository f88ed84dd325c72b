#include "dto/account/moneydto.h"

#include "dto/account/accountcoding.h"

#include <QLocale>

#include <utility>

namespace kv {

MoneyDTO::MoneyDTO(std::int64_t value, std::int16_t scale, QString code)
    : value(value), scale(scale), code(std::move(code))
{
}

Decimal MoneyDTO::unscaledValue() const
{
    return unscaleValue(value, scale);
}

QString MoneyDTO::displayValue() const
{
    return currencySymbol() + display(unscaledValue());
}

QString MoneyDTO::currencySymbol() const
{
    return QStringLiteral("$");
}

Decimal MoneyDTO::unscaleValue(std::int64_t scaledAmount, std::int16_t scale)
{
    // A whole mantissa with `scale` places is already rounded to `scale` places; negating a
    // 16-bit scale in 32 bits is safe for -32768 too.
    return Decimal(scaledAmount, -std::int32_t(scale));
}

std::optional<std::int64_t> MoneyDTO::scaleValue(const Decimal &unscaledAmount, std::int16_t scale)
{
    return unscaledAmount.truncatedInt64(scale);
}

QString MoneyDTO::display(const Decimal &amount)
{
    // One formatter for the process, fixed at first use.
    static const QLocale locale;
    if (const auto whole = amount.truncatedInt64())
        return locale.toString(static_cast<qlonglong>(*whole));
    // Beyond 64 bits: group the digits by threes with the locale's separator.
    const QString digits = amount.wholePartDigits();
    const bool negative = digits.startsWith(u'-');
    const QStringView magnitude = QStringView(digits).mid(negative ? 1 : 0);
    const QString separator = locale.groupSeparator();
    QString out;
    out.reserve(magnitude.size() + magnitude.size() / 3 * separator.size() + 2);
    if (negative)
        out += locale.negativeSign();
    for (qsizetype i = 0; i < magnitude.size(); ++i) {
        if (i > 0 && (magnitude.size() - i) % 3 == 0)
            out += separator;
        out += magnitude[i];
    }
    return out;
}

const json::Fields<MoneyDTO> &MoneyDTO::jsonFields()
{
    static const json::Fields<MoneyDTO> fields("MoneyDTO",
        {
            json::required("value", &MoneyDTO::value),
            json::required<accountcoding::Int16Codec>("scale", &MoneyDTO::scale),
            json::required("code", &MoneyDTO::code),
        });
    return fields;
}

} // namespace kv
