#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/**
 * One schedule of the store (the server also calls it a role). Shared and fixed once built:
 * held as ScheduleDTOPtr; two schedules are equal only when they are the same object.
 */
struct ScheduleDTO {
    std::int64_t scheduleID{};
    QString name{};
    bool disabled{};

    [[nodiscard]] QString itemDisplayName() const { return name; }

    static const json::Fields<ScheduleDTO> &jsonFields();
};

using ScheduleDTOPtr = std::shared_ptr<const ScheduleDTO>;

} // namespace kv
