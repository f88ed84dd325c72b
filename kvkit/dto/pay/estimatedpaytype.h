#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/** The kind of an estimated or actual pay amount; on the wire it is the upper-case name. */
enum class EstimatedPayType : std::int64_t {
    regular = 0,
    overtime = 1,
    doubletime = 2,
    pto = 3,
    specialPay = 4,
    penalty = 5,
    payAdjustments = 6,
    tips = 7,
};

/** 0 to 7 give a kind; any other number gives none. */
[[nodiscard]] std::optional<EstimatedPayType> estimatedPayTypeFromRawValue(std::int64_t rawValue);
/** The wire name, such as "REGULAR" or "PAY_ADJUSTMENTS". */
[[nodiscard]] QString name(EstimatedPayType type);
/** The translated display name, such as "Penalty Pay". */
[[nodiscard]] QString displayName(EstimatedPayType type);

} // namespace kv

namespace kv::json {

/** Reads the wire name exactly; any other text fails as an unsupported pay type. */
template <> struct Codec<EstimatedPayType> {
    static EstimatedPayType decode(const Value &v, Decoder &d);
    static void encode(const EstimatedPayType &v, Writer &w);
    static void describe(const EstimatedPayType &v, QString &out, bool nested);
};

} // namespace kv::json
