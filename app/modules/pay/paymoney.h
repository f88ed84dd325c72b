#pragma once

#include "dto/account/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace kv {

class EstimatedPayDTO;

/** An amount in the currency's smallest unit as currency units: 1250 with 2 fraction digits is 12.5, exactly. */
[[nodiscard]] Decimal unscaledPay(std::int64_t scaledAmount, int fractionDigits);

/** The sum of the entries' scaled amounts; none when it does not fit (the figures are then unknown). */
[[nodiscard]] std::optional<std::int64_t> sumOfAmounts(std::span<const EstimatedPayDTO> entries);

/** The exact sum; none when it does not fit. */
[[nodiscard]] std::optional<Decimal> sumOfDecimals(std::span<const Decimal> amounts);

/**
 * The amount in the platform's currency format for the ISO code, in the locale (the device's when empty):
 * "$12.50" in "en_US", "CA$12.50" for "CAD" there. The decimal goes to ICU as text: no binary
 * floating point touches it.
 */
[[nodiscard]] QString formatCurrency(const Decimal &amount, const QString &currencyCode, const QString &localeId = {});

} // namespace kv
