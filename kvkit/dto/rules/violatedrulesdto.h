#pragma once

#include "dto/coding/json.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

/** The server's minor-rule check of one shift: the limits the shift breaks. */
struct ViolatedRulesDTO {
    /** A broken limit; its raw text is also the key of that limit in MinorRuleConfigDTO. */
    enum class RuleType {
        sessionWeeklyMaxDays,
        sessionWeeklyMaxHours,
        sessionWeeklyMaxConsecutiveDays,
        sessionDailyHoursFollowedSchoolDay,
        sessionDailyHoursFollowedNonSchoolDay,
        sessionSchoolDayEarliestStart,
        sessionSchoolDayLatestEnd,
        sessionNonSchoolDayEarliestStart,
        sessionNonSchoolDayLatestEnd,
        sessionSchoolDayFollowedNonSchoolDayEarliestStart,
        sessionSchoolDayFollowedNonSchoolDayLatestEnd,
        sessionNonSchoolDayFollowedSchoolDayEarliestStart,
        sessionNonSchoolDayFollowedSchoolDayLatestEnd,
        nonSessionWeeklyMaxDays,
        nonSessionWeeklyMaxHours,
        nonSessionWeeklyMaxConsecutiveDays,
        nonSessionDailyMaxHours,
        nonSessionDailyEarliestStart,
        nonSessionDailyLatestEnd,
    };

    std::int64_t shiftId = 0;
    std::vector<RuleType> violatedRules;

    static const json::Fields<ViolatedRulesDTO> &jsonFields();
};

std::span<const std::pair<ViolatedRulesDTO::RuleType, std::string_view>> jsonEnumStrings(ViolatedRulesDTO::RuleType);

/** The rule type whose raw text is `rawValue`; none for any other text. */
[[nodiscard]] std::optional<ViolatedRulesDTO::RuleType> ruleTypeFromRawValue(QStringView rawValue);
[[nodiscard]] QString rawValue(ViolatedRulesDTO::RuleType rule);
/** The translated message, a format text with one %@ placeholder for the limit's value. */
[[nodiscard]] QString message(ViolatedRulesDTO::RuleType rule);
/** The group a message sorts into; messages of one shift are shown in ascending group order. */
[[nodiscard]] int index(ViolatedRulesDTO::RuleType rule);

inline size_t qHash(ViolatedRulesDTO::RuleType value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<qint64>(value), seed);
}

} // namespace kv
