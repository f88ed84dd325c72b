#pragma once

#include "dto/account/decimal.h"
#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/** An amount of money: `value` is the amount times 10^`scale`. Shared and fixed (MoneyDTOPtr). */
struct MoneyDTO {
    std::int64_t value = 0;
    std::int16_t scale = 0;
    QString code;

    MoneyDTO() = default;
    MoneyDTO(std::int64_t value, std::int16_t scale, QString code);

    /** The exact amount. */
    [[nodiscard]] Decimal unscaledValue() const;
    /** "$" and the whole amount with grouping (fraction dropped towards zero), whatever the code. */
    [[nodiscard]] QString displayValue() const;
    [[nodiscard]] QString currencySymbol() const;

    /** scaledAmount × 10^(−scale), exact. */
    [[nodiscard]] static Decimal unscaleValue(std::int64_t scaledAmount, std::int16_t scale);
    /** unscaledAmount × 10^scale with the fraction dropped; nothing when it does not fit 64 bits. */
    [[nodiscard]] static std::optional<std::int64_t> scaleValue(const Decimal &unscaledAmount, std::int16_t scale);
    /** The whole part with the device locale's grouping, no fraction, rounded towards zero. */
    [[nodiscard]] static QString display(const Decimal &amount);

    static const json::Fields<MoneyDTO> &jsonFields();
};

using MoneyDTOPtr = std::shared_ptr<const MoneyDTO>;

} // namespace kv
