/*
 * Maps the limits of a minor-labour rule to their JSON keys. Each limit is an optional member, so
 * a limit that is not set stays distinct from a limit of 0.
 */
#include "dto/rules/minorruleconfigdto.h"

namespace kv {

// Apart from strictEnforcementEnabled, the keys have the same spelling as the rule type texts in
// violatedrulesdto.cpp. A new limit that can also be reported as violated needs an entry in both
// places.
const json::Fields<MinorRuleConfigDTO> &MinorRuleConfigDTO::jsonFields()
{
    using T = MinorRuleConfigDTO;
    // Day counts are whole numbers, hour limits may have fractions, and earliest starts and latest
    // ends are text. Many neighbours share a type and differ by one word in a long name, so a key
    // paired with the wrong member would still compile; compare both names when editing.
    static const json::Fields<T> fields("MinorRuleConfigDTO",
        {
            json::optional("sessionWeeklyMaxDays", &T::sessionWeeklyMaxDays),
            json::optional("sessionWeeklyMaxHours", &T::sessionWeeklyMaxHours),
            json::optional("sessionWeeklyMaxConsecutiveDays", &T::sessionWeeklyMaxConsecutiveDays),
            json::optional("sessionDailyHoursFollowedSchoolDay", &T::sessionDailyHoursFollowedSchoolDay),
            json::optional("sessionDailyHoursFollowedNonSchoolDay", &T::sessionDailyHoursFollowedNonSchoolDay),
            json::optional("sessionSchoolDayEarliestStart", &T::sessionSchoolDayEarliestStart),
            json::optional("sessionSchoolDayLatestEnd", &T::sessionSchoolDayLatestEnd),
            json::optional("sessionNonSchoolDayEarliestStart", &T::sessionNonSchoolDayEarliestStart),
            json::optional("sessionNonSchoolDayLatestEnd", &T::sessionNonSchoolDayLatestEnd),
            json::optional("sessionSchoolDayFollowedNonSchoolDayEarliestStart",
                &T::sessionSchoolDayFollowedNonSchoolDayEarliestStart),
            json::optional(
                "sessionSchoolDayFollowedNonSchoolDayLatestEnd", &T::sessionSchoolDayFollowedNonSchoolDayLatestEnd),
            json::optional("sessionNonSchoolDayFollowedSchoolDayEarliestStart",
                &T::sessionNonSchoolDayFollowedSchoolDayEarliestStart),
            json::optional(
                "sessionNonSchoolDayFollowedSchoolDayLatestEnd", &T::sessionNonSchoolDayFollowedSchoolDayLatestEnd),
            json::optional("nonSessionWeeklyMaxDays", &T::nonSessionWeeklyMaxDays),
            json::optional("nonSessionWeeklyMaxHours", &T::nonSessionWeeklyMaxHours),
            json::optional("nonSessionWeeklyMaxConsecutiveDays", &T::nonSessionWeeklyMaxConsecutiveDays),
            json::optional("nonSessionDailyMaxHours", &T::nonSessionDailyMaxHours),
            json::optional("nonSessionDailyEarliestStart", &T::nonSessionDailyEarliestStart),
            json::optional("nonSessionDailyLatestEnd", &T::nonSessionDailyLatestEnd),
            json::optional("strictEnforcementEnabled", &T::strictEnforcementEnabled),
        });
    return fields;
}

} // namespace kv
