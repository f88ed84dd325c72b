#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/shiftreleasereasontype.h"

#include <QString>

#include <memory>

namespace kv {

/**
 * The body of a plain release: only the reason text travels; the chosen reason kind stays
 * on the device (decoding gives `personal`). Shared and fixed once built (ShiftTradeReasonDTOPtr).
 */
struct ShiftTradeReasonDTO {
    QString reason{};
    ShiftReleaseReasonType reasonType{ShiftReleaseReasonType::personal};

    static const json::Fields<ShiftTradeReasonDTO> &jsonFields();
};

using ShiftTradeReasonDTOPtr = std::shared_ptr<const ShiftTradeReasonDTO>;

} // namespace kv
