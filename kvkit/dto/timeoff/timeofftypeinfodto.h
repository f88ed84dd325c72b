#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** A time-off type as the approval list carries it; decoded only. */
struct TimeOffTypeInfoDTO {
    std::int64_t id = 0;
    QString name;
    QString code;
    QString description;
    bool allowOverrideCutOffLimits = false;
    bool allowOverrideBlockedDays = false;
    std::int64_t companyId = 0;
    bool isSystem = false;
    bool deleted = false;
    bool allowNegativeBalance = false;
    std::int64_t minimumHoursValue = 0;
    std::int64_t defaultHoursValue = 0;

    static const json::Fields<TimeOffTypeInfoDTO> &jsonFields();
};

} // namespace kv
