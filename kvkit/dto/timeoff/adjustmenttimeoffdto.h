#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/**
 * One day's hours charged to a paid-time-off type when a manager approves a paid request;
 * written into the approval body only. Dates are milliseconds since 1970-01-01T00:00:00Z.
 */
struct AdjustmentTimeOffDTO {
    std::int64_t clientId = 0;
    std::int64_t empId = 0;
    std::int64_t requestSetId = 0;
    std::int64_t timeoffTypeId = 0;
    std::int64_t hours = 0;
    double endDate = 0;
    QString reason;
    std::int64_t creatorId = 0;
    double adjustmentDate = 0;
    double startDate = 0;
    std::int64_t jobId = 0;
    double creationDate = 0;

    /** All twelve fields equal: texts by canonical equivalence, numbers by value. */
    friend bool operator==(const AdjustmentTimeOffDTO &a, const AdjustmentTimeOffDTO &b);

    static const json::Fields<AdjustmentTimeOffDTO> &jsonFields();
};

} // namespace kv
