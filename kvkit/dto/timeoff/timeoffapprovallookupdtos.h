#pragma once

// The three lookup tables of the time-off approval list: employees, jobs and store shifts,
// each an id with its display name.

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

struct TimeOffApprovalsEmployeeDTO {
    std::int64_t id = 0;
    QString name;
    static const json::Fields<TimeOffApprovalsEmployeeDTO> &jsonFields();
};

struct TimeOffApprovalsJobDTO {
    std::int64_t id = 0;
    QString name;
    static const json::Fields<TimeOffApprovalsJobDTO> &jsonFields();
};

/** A store shift (day part) a request may cover. */
struct TimeOffApprovalsShiftDTO {
    std::int64_t id = 0;
    QString name;
    static const json::Fields<TimeOffApprovalsShiftDTO> &jsonFields();
};

} // namespace kv
