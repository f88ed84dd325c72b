#pragma once

#include "dto/account/decimal.h"
#include "models/jsonvalue.h"

#include <optional>

namespace kv::older {

/**
 * Arithmetic on the kit's exact decimals for the report figures. Results keep up to 18 significant
 * digits (what a Decimal's mantissa holds); a result with more is rounded half away from zero, and
 * one that cannot be held at all is none.
 */
[[nodiscard]] std::optional<Decimal> decimalSum(const Decimal &a, const Decimal &b);
[[nodiscard]] std::optional<Decimal> decimalDifference(const Decimal &a, const Decimal &b);
/** a ÷ b; none when b is zero. */
[[nodiscard]] std::optional<Decimal> decimalQuotient(const Decimal &a, const Decimal &b);
/** a × 10^power, exactly. */
[[nodiscard]] std::optional<Decimal> decimalScaled(const Decimal &a, int power);
/** The nearest double. */
[[nodiscard]] double decimalToDouble(const Decimal &a);
/** The double written with six fraction digits ("%f") and read back; none for a value that has no such text. */
[[nodiscard]] std::optional<Decimal> decimalFromFixedDouble(double value);

/** A JSON number (or a number text) as the decimal it was written as; none for anything else. */
[[nodiscard]] std::optional<Decimal> decimalFromJSON(const JSONValue *value);
/** A double as the decimal of its shortest text. */
[[nodiscard]] std::optional<Decimal> decimalFromShortestDouble(double value);

/** Both present: the difference; otherwise none. */
[[nodiscard]] std::optional<Decimal> decimalDifference(
    const std::optional<Decimal> &a, const std::optional<Decimal> &b);

} // namespace kv::older
