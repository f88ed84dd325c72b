#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** One schedule of the signed-in employee with the employee's standing in it. Shared and fixed (EmployeeScheduleDTOPtr). */
struct EmployeeScheduleDTO {
    std::int64_t scheduleID{};
    QString scheduleName{};
    bool disabled{};
    bool assigned{};

    static const json::Fields<EmployeeScheduleDTO> &jsonFields();
};

using EmployeeScheduleDTOPtr = std::shared_ptr<const EmployeeScheduleDTO>;

} // namespace kv
