#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** A predictability-pay amount owed to an employee because of a schedule change. */
struct PredictabilityPayDTO {
    double amount = 0;
    std::int64_t employeeId = 0;
    /** When the schedule was adjusted, as the server wrote it. */
    QString adjustmentTime;

    static const json::Fields<PredictabilityPayDTO> &jsonFields();
};

} // namespace kv
