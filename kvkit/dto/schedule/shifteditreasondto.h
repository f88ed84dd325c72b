#pragma once

#include "dto/coding/json.h"
#include "dto/offers/editreasontype.h"

#include <QString>

#include <memory>
#include <optional>

namespace kv {

/**
 * The reason a manager gives for editing a posted schedule. Shared (ShiftEditReasonDTOPtr):
 * reason and type are fixed once built; the code may still be set.
 */
struct ShiftEditReasonDTO {
    QString reason{};
    EditReasonType reasonType{EditReasonType::involuntary};
    mutable std::optional<QString> reasonCode{};

    static const json::Fields<ShiftEditReasonDTO> &jsonFields();
};

using ShiftEditReasonDTOPtr = std::shared_ptr<const ShiftEditReasonDTO>;

} // namespace kv
