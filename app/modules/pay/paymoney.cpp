/*
 * Converts, adds and formats pay amounts without binary floating point. Amounts are integers with
 * a decimal exponent; both sums check for overflow and return nothing instead of a wrapped figure,
 * and formatting hands ICU the decimal text.
 */
#include "paymoney.h"

#include "dto/pay/estimatedpaydto.h"
#include "foundation/deviceenvironment.h"

#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace kv {

Decimal unscaledPay(std::int64_t scaledAmount, int fractionDigits)
{
    // The digits become a negative exponent, so nothing is divided or rounded; with 0 fraction
    // digits, 1250 stays 1250.
    return Decimal(scaledAmount, -fractionDigits);
}

std::optional<std::int64_t> sumOfAmounts(std::span<const EstimatedPayDTO> entries)
{
    std::int64_t total = 0;
    for (const EstimatedPayDTO &entry : entries) {
        // The running total is checked at each step, so the result can be none even if later
        // negative entries would bring it back into range.
        if (__builtin_add_overflow(total, entry.amount(), &total))
            return std::nullopt;
    }
    return total;
}

std::optional<Decimal> sumOfDecimals(std::span<const Decimal> amounts)
{
    // Finds the finest exponent, never above 0, so that all amounts can be added as integers on
    // one scale. For 12.5 (125, exponent -1) and 3 (exponent 0) it is -1: 3 becomes 30, and 155 at
    // -1 is 15.5. An empty list gives 0.
    std::int32_t exponent = 0;
    for (const Decimal &amount : amounts)
        exponent = std::min(exponent, amount.exponent());
    std::int64_t total = 0;
    for (const Decimal &amount : amounts) {
        std::int64_t scaled = amount.mantissa();
        for (std::int32_t e = amount.exponent(); e > exponent; --e)
            if (__builtin_mul_overflow(scaled, 10, &scaled))
                return std::nullopt;
        if (__builtin_add_overflow(total, scaled, &total))
            return std::nullopt;
    }
    return Decimal(total, exponent);
}

QString formatCurrency(const Decimal &amount, const QString &currencyCode, const QString &localeId)
{
    const QString locale = localeId.isEmpty() ? DeviceEnvironment::current()->localeId : localeId;
    UErrorCode status = U_ZERO_ERROR;
    const std::u16string code = currencyCode.toStdU16String();
    const icu::CurrencyUnit unit(code.c_str(), status);
    const std::string digits = amount.toString().toStdString();
    // A currency code ICU rejects gives the bare decimal text without a symbol, as does a
    // formatting failure below.
    if (U_FAILURE(status))
        return amount.toString();
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icu::Locale(locale.toUtf8().constData()))
                                        .unit(unit)
                                        .formatDecimal(icu::StringPiece(digits), status)
                                        .toString(status);
    if (U_FAILURE(status))
        return amount.toString();
    // The length is passed because ICU's buffer need not end in a null; QString copies the
    // characters before the local text goes away.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace kv
