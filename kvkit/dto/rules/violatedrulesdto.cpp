/*
 * Translates violated minor-labour rules between enum values and texts, and gives each a user
 * message and a sort position. One table serves both text directions. Messages and positions
 * instead go through groupOf(), which folds the session and non-session variants of a limit into
 * one group, so variants share wording and rank.
 */
#include "dto/rules/violatedrulesdto.h"

#include <QCoreApplication>

#include <array>

namespace kv {

namespace {

using R = ViolatedRulesDTO::RuleType;

// The size is explicit: an extra entry does not compile, but a size raised without a new entry
// would leave a last pair with empty text. The views point at string literals, which live as long
// as the program.
constexpr std::array<std::pair<R, std::string_view>, 19> ruleTypeTexts{{
    {R::sessionWeeklyMaxDays, "sessionWeeklyMaxDays"},
    {R::sessionWeeklyMaxHours, "sessionWeeklyMaxHours"},
    {R::sessionWeeklyMaxConsecutiveDays, "sessionWeeklyMaxConsecutiveDays"},
    {R::sessionDailyHoursFollowedSchoolDay, "sessionDailyHoursFollowedSchoolDay"},
    {R::sessionDailyHoursFollowedNonSchoolDay, "sessionDailyHoursFollowedNonSchoolDay"},
    {R::sessionSchoolDayEarliestStart, "sessionSchoolDayEarliestStart"},
    {R::sessionSchoolDayLatestEnd, "sessionSchoolDayLatestEnd"},
    {R::sessionNonSchoolDayEarliestStart, "sessionNonSchoolDayEarliestStart"},
    {R::sessionNonSchoolDayLatestEnd, "sessionNonSchoolDayLatestEnd"},
    {R::sessionSchoolDayFollowedNonSchoolDayEarliestStart, "sessionSchoolDayFollowedNonSchoolDayEarliestStart"},
    {R::sessionSchoolDayFollowedNonSchoolDayLatestEnd, "sessionSchoolDayFollowedNonSchoolDayLatestEnd"},
    {R::sessionNonSchoolDayFollowedSchoolDayEarliestStart, "sessionNonSchoolDayFollowedSchoolDayEarliestStart"},
    {R::sessionNonSchoolDayFollowedSchoolDayLatestEnd, "sessionNonSchoolDayFollowedSchoolDayLatestEnd"},
    {R::nonSessionWeeklyMaxDays, "nonSessionWeeklyMaxDays"},
    {R::nonSessionWeeklyMaxHours, "nonSessionWeeklyMaxHours"},
    {R::nonSessionWeeklyMaxConsecutiveDays, "nonSessionWeeklyMaxConsecutiveDays"},
    {R::nonSessionDailyMaxHours, "nonSessionDailyMaxHours"},
    {R::nonSessionDailyEarliestStart, "nonSessionDailyEarliestStart"},
    {R::nonSessionDailyLatestEnd, "nonSessionDailyLatestEnd"},
}};

// The kinds of limit, listed in the same order as the numbers that index() returns.
enum class Group { earliestStart, dailyHours, weeklyHours, latestEnd, consecutiveDays, weeklyDays };

// For example, sessionWeeklyMaxHours and nonSessionWeeklyMaxHours both give weeklyHours. Without a
// default case, compilers can warn when a new rule type is not handled.
Group groupOf(R rule)
{
    switch (rule) {
    case R::sessionWeeklyMaxDays:
    case R::nonSessionWeeklyMaxDays:
        return Group::weeklyDays;
    case R::sessionWeeklyMaxHours:
    case R::nonSessionWeeklyMaxHours:
        return Group::weeklyHours;
    case R::sessionWeeklyMaxConsecutiveDays:
    case R::nonSessionWeeklyMaxConsecutiveDays:
        return Group::consecutiveDays;
    case R::sessionDailyHoursFollowedSchoolDay:
    case R::sessionDailyHoursFollowedNonSchoolDay:
    case R::nonSessionDailyMaxHours:
        return Group::dailyHours;
    case R::sessionSchoolDayEarliestStart:
    case R::sessionNonSchoolDayEarliestStart:
    case R::sessionSchoolDayFollowedNonSchoolDayEarliestStart:
    case R::sessionNonSchoolDayFollowedSchoolDayEarliestStart:
    case R::nonSessionDailyEarliestStart:
        return Group::earliestStart;
    case R::sessionSchoolDayLatestEnd:
    case R::sessionNonSchoolDayLatestEnd:
    case R::sessionSchoolDayFollowedNonSchoolDayLatestEnd:
    case R::sessionNonSchoolDayFollowedSchoolDayLatestEnd:
    case R::nonSessionDailyLatestEnd:
        return Group::latestEnd;
    }
    // Reached only by a value that matches no case above; it is then treated as a latest end.
    return Group::latestEnd;
}

} // namespace

// The unnamed argument only selects this overload by its type; its value is ignored. The returned
// span stays valid because the table has static storage.
std::span<const std::pair<ViolatedRulesDTO::RuleType, std::string_view>> jsonEnumStrings(ViolatedRulesDTO::RuleType)
{
    return ruleTypeTexts;
}

// Compares exactly, including case, so "sessionweeklymaxdays" gives none, as does an empty text.
std::optional<ViolatedRulesDTO::RuleType> ruleTypeFromRawValue(QStringView rawValue)
{
    for (const auto &[rule, text] : ruleTypeTexts)
        if (rawValue == QLatin1StringView(text.data(), qsizetype(text.size())))
            return rule;
    return std::nullopt;
}

// The reverse lookup over the same table; a rule without an entry gives a null string.
QString rawValue(ViolatedRulesDTO::RuleType rule)
{
    for (const auto &[r, text] : ruleTypeTexts)
        if (r == rule)
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
    return {};
}

// The returned text still contains the "%@" placeholder; the caller has to put the limit in.
QString message(ViolatedRulesDTO::RuleType rule)
{
    const char *key = "";
    switch (groupOf(rule)) {
    case Group::weeklyDays:
        key = "Max days per week can only be %@ days.";
        break;
    case Group::weeklyHours:
        key = "Max hours for the week can only be %@.";
        break;
    case Group::consecutiveDays:
        key = "Max consecutive days per week can only be %@ consecutive days.";
        break;
    case Group::dailyHours:
        key = "Max hours for the day can only be %@.";
        break;
    case Group::earliestStart:
        key = "Shift can't start before %@.";
        break;
    case Group::latestEnd:
        key = "Shift can't end after %@.";
        break;
    }
    // The English sentence is itself the lookup key, so changing its wording also detaches
    // existing translations. Qt returns the key unchanged when it finds no translation.
    return QCoreApplication::translate("Localizable", key);
}

// Rules of one group get the same number: both weekly hour limits give 2. The numbers are written
// out, so reordering Group does not change them.
int index(ViolatedRulesDTO::RuleType rule)
{
    switch (groupOf(rule)) {
    case Group::earliestStart:
        return 0;
    case Group::dailyHours:
        return 1;
    case Group::weeklyHours:
        return 2;
    case Group::latestEnd:
        return 3;
    case Group::consecutiveDays:
        return 4;
    case Group::weeklyDays:
        return 5;
    }
    // groupOf() returns one of the six groups above, so this line only gives every path a return
    // value.
    return 5;
}

const json::Fields<ViolatedRulesDTO> &ViolatedRulesDTO::jsonFields()
{
    using T = ViolatedRulesDTO;
    // Both keys are required, unlike the optional limits of MinorRuleConfigDTO.
    static const json::Fields<T> fields("ViolatedRulesDTO",
        {
            json::required("shiftId", &T::shiftId),
            json::required("violatedRules", &T::violatedRules),
        });
    return fields;
}

} // namespace kv
