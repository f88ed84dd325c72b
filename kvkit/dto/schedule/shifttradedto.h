#pragma once

#include "dto/schedule/shifttradesourcedto.h"
#include "dto/schedule/shifttradestate.h"
#include "dto/schedule/shifttradetargetdto.h"
#include "dto/schedule/shifttradetype.h"

#include <QString>

#include <optional>

namespace kv {

/** A trade as attached to one shift by the trade mapper. An in-memory value without a JSON form. */
struct ShiftTradeDTO {
    std::optional<ShiftTradeSourceDTO> source{};
    std::optional<ShiftTradeTargetDTO> target{};
    ShiftTradeType type{ShiftTradeType::pickup};
    std::optional<ShiftTradeState> state{};
};

/** Appends the text form used by record descriptions. */
void describeShiftTrade(const ShiftTradeDTO &trade, QString &out);

} // namespace kv
