#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifteditreasondto.h"

#include <memory>
#include <vector>

namespace kv {

/** The body of the roster's batch save: the marked shifts and the reason for the edit. Shared and fixed once built. */
struct ShiftsBatchUpdateDTO {
    std::vector<ShiftDTOPtr> shifts{};
    ShiftEditReasonDTOPtr editReason{}; ///< null when absent

    static const json::Fields<ShiftsBatchUpdateDTO> &jsonFields();
};

using ShiftsBatchUpdateDTOPtr = std::shared_ptr<const ShiftsBatchUpdateDTO>;

} // namespace kv
