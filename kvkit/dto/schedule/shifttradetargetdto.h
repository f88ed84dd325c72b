/*
 * Declares the answer to a trade source together with its two number-coded enums and, for each
 * enum, a list of its values that jsonEnumValues() hands out by type.
 */
#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace kv {

/** A pick-up request or swap answer that refers to a trade source. A plain value. */
struct ShiftTradeTargetDTO {
    enum class TradeType : std::int64_t {
        pickup = 0,
        swap = 1,
    };
    // These numbers are the JSON form, so existing ones must not be renumbered; 1 is denied and 2
    // is approved.
    enum class Decision : std::int64_t {
        none = 0,
        denied = 1,
        approved = 2,
    };

    std::int64_t id{};
    std::int64_t tradeId{}; ///< ShiftTradeSourceDTO::id
    std::int64_t targetId{};
    std::optional<std::int64_t> decisionId{};
    std::optional<std::int64_t> deciderId{};
    Decision decision{Decision::none};
    TradeType type{TradeType::pickup}; ///< JSON key "targetType"
    std::int64_t accepted{};
    std::int64_t ownerId{};
    std::int64_t clientId{};
    QString reason{};
    double timeStamp{};

    static const json::Fields<ShiftTradeTargetDTO> &jsonFields();
};

// Kept by hand: a new enumerator must also be added here and the array size raised, as the
// compiler does not link the two.
inline constexpr std::array<ShiftTradeTargetDTO::TradeType, 2> allShiftTradeTargetTypes{
    ShiftTradeTargetDTO::TradeType::pickup, ShiftTradeTargetDTO::TradeType::swap};
inline constexpr std::array<ShiftTradeTargetDTO::Decision, 3> allShiftTradeTargetDecisions{
    ShiftTradeTargetDTO::Decision::none, ShiftTradeTargetDTO::Decision::denied,
    ShiftTradeTargetDTO::Decision::approved};

// The argument's value is unused; its type alone picks the overload. The span refers to a constant
// with static storage, so it does not dangle.
constexpr std::span<const ShiftTradeTargetDTO::TradeType> jsonEnumValues(ShiftTradeTargetDTO::TradeType)
{
    return allShiftTradeTargetTypes;
}
constexpr std::span<const ShiftTradeTargetDTO::Decision> jsonEnumValues(ShiftTradeTargetDTO::Decision)
{
    return allShiftTradeTargetDecisions;
}

} // namespace kv
