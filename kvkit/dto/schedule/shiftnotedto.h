#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** A note the store keeps on one shift. Shared and fixed once built (ShiftNoteDTOPtr). */
struct ShiftNoteDTO {
    std::int64_t id{};
    std::int64_t shiftId{}; ///< ShiftDTO::shiftID
    QString note{};

    [[nodiscard]] QString itemDisplayName() const { return note; }

    /** Same id, shift id and text. A null `other` is unequal. */
    [[nodiscard]] bool isEqual(const ShiftNoteDTO *other) const
    {
        return other && id == other->id && shiftId == other->shiftId && note == other->note;
    }
    bool operator==(const ShiftNoteDTO &other) const { return isEqual(&other); }

    static const json::Fields<ShiftNoteDTO> &jsonFields();
};

using ShiftNoteDTOPtr = std::shared_ptr<const ShiftNoteDTO>;

} // namespace kv
