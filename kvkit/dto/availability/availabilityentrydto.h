#pragma once

#include "dto/availability/availabilityrangeentrydto.h"
#include "dto/availability/effectivedaystatus.h"
#include "dto/availability/schedulethresholddto.h"
#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/** The weekly availability of an employee that applies from one date on, with its approval state. */
struct AvailabilityEntryDTO {
    std::int64_t id = 0;
    /** First day the entry applies, "yyyy-MM-dd" in the store's zone. */
    QString effectiveDate;
    std::int64_t employeeId = 0;
    std::int64_t clientId = 0;
    /** The approving manager. */
    std::optional<std::int64_t> managerId;
    std::optional<QString> reason;
    /** "yyyy-MM-dd'T'HH:mm:ss.SSSXXXXX", as sent. */
    std::optional<QString> submitDate;
    std::optional<QString> approvalNote;
    /** Time of the decision, as sent. */
    std::optional<QString> approvalDate;
    /** Shared by the entries submitted together. */
    std::int64_t groupToken = 0;
    /** The entry is the one in force. */
    bool current = false;
    EffectiveDayStatus approvalStatus = EffectiveDayStatus::pending;
    std::optional<ScheduleThresholdDTO> threshold;
    /** Available time ranges, in server order. */
    std::vector<AvailabilityRangeEntryDTO> ranges;

    static const json::Fields<AvailabilityEntryDTO> &jsonFields();
};

} // namespace kv
