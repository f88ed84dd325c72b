#pragma once

#include "dto/coding/json.h"

#include <cstdint>
#include <optional>

namespace kv {

/**
 * The limits of one minor-labour rule. Session limits apply to school weeks and days, the
 * non-session ones to all others. Time limits stay as the server wrote them.
 */
struct MinorRuleConfigDTO {
    std::optional<std::int64_t> sessionWeeklyMaxDays;
    std::optional<double> sessionWeeklyMaxHours;
    std::optional<std::int64_t> sessionWeeklyMaxConsecutiveDays;
    std::optional<double> sessionDailyHoursFollowedSchoolDay;
    std::optional<double> sessionDailyHoursFollowedNonSchoolDay;
    std::optional<QString> sessionSchoolDayEarliestStart;
    std::optional<QString> sessionSchoolDayLatestEnd;
    std::optional<QString> sessionNonSchoolDayEarliestStart;
    std::optional<QString> sessionNonSchoolDayLatestEnd;
    std::optional<QString> sessionSchoolDayFollowedNonSchoolDayEarliestStart;
    std::optional<QString> sessionSchoolDayFollowedNonSchoolDayLatestEnd;
    std::optional<QString> sessionNonSchoolDayFollowedSchoolDayEarliestStart;
    std::optional<QString> sessionNonSchoolDayFollowedSchoolDayLatestEnd;
    std::optional<std::int64_t> nonSessionWeeklyMaxDays;
    std::optional<double> nonSessionWeeklyMaxHours;
    std::optional<std::int64_t> nonSessionWeeklyMaxConsecutiveDays;
    std::optional<double> nonSessionDailyMaxHours;
    std::optional<QString> nonSessionDailyEarliestStart;
    std::optional<QString> nonSessionDailyLatestEnd;
    std::optional<bool> strictEnforcementEnabled;

    static const json::Fields<MinorRuleConfigDTO> &jsonFields();
};

} // namespace kv
