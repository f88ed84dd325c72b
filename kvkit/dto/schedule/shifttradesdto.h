#pragma once

#include "dto/schedule/shifttradesourcedto.h"
#include "dto/schedule/shifttradetargetdto.h"

#include <vector>

namespace kv {

/** The user's trade sources and targets as the trade service loads them. In memory only. */
struct ShiftTradesDTO {
    std::vector<ShiftTradeSourceDTO> sources{};
    std::vector<ShiftTradeTargetDTO> targets{};
};

} // namespace kv
