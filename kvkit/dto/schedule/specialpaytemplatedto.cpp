/*
 * Answers two questions from a template's rules: whether a schedule edit falls within the notice
 * period, and whether the rest between shifts is too short. Each check first derives its limit, in
 * days or in seconds, and a missing rule makes the answer false. The notice check also depends on
 * the caller's permission flag and on today's date in the store's time zone.
 */
#include "dto/schedule/specialpaytemplatedto.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"

#include <limits>

namespace kv {

std::optional<std::int64_t> SpecialPayTemplateDTO::noticePeriodDays(bool hasNoticePeriodPermission) const
{
    // The conditional yields a temporary pointer, which the const reference keeps alive until the
    // function returns.
    const auto &edit = rules ? rules->editToPostedSchedule : nullptr;
    if (!hasNoticePeriodPermission || !edit || edit->conditions.empty())
        return std::nullopt;
    std::optional<std::int64_t> largest;
    // The longest notice wins: conditions of 7, 14 and 3 days give 14. Null entries are skipped,
    // so a list of nothing but nulls still gives no value.
    for (const auto &condition : edit->conditions)
        if (condition && (!largest || condition->noticeDays > *largest))
            largest = condition->noticeDays;
    return largest;
}

bool SpecialPayTemplateDTO::isWithinNoticePeriod(Instant shiftStart, std::optional<Instant> workWeekStart,
    bool hasNoticePeriodPermission, const QString &timeZoneName) const
{
    const auto days = noticePeriodDays(hasNoticePeriodPermission);
    // The calendar call takes the days as an int, so a count outside that range is turned away
    // before the cast could change it.
    if (!days || *days < std::numeric_limits<int>::min() || *days > std::numeric_limits<int>::max())
        return false;
    const auto limit = clientCalendar(timeZoneName).adding(CalendarComponent::day, int(*days), today(timeZoneName));
    if (!limit)
        return false;
    // The rules need no null check here: a day count exists only when both pointers were set. A
    // start exactly on the limit counts as within, and so does any earlier one, as there is no
    // lower bound.
    if (rules->editToPostedSchedule->startTimeStrategy == StartTimeStrategy::shiftStartDate)
        return shiftStart <= *limit;
    // Otherwise the work week's start decides, and without one the answer is false. Taking off 60
    // seconds lets a week starting up to a minute after the limit still count.
    return workWeekStart && workWeekStart->addingSeconds(-60) <= *limit;
}

std::optional<std::int64_t> SpecialPayTemplateDTO::minimumRestSeconds() const
{
    const auto &rest = rules ? rules->rightToRest : nullptr;
    // Zero or negative hours mean no rest rule, the same as an absent one.
    if (!rest || rest->betweenHours < 1)
        return std::nullopt;
    std::int64_t seconds = 0;
    // An absurd hour count from the server saturates rather than overflowing.
    if (__builtin_mul_overflow(rest->betweenHours, std::int64_t{3600}, &seconds))
        return std::numeric_limits<std::int64_t>::max();
    return seconds;
}

bool SpecialPayTemplateDTO::isRestTooShort(std::int64_t restSeconds) const
{
    const auto minimum = minimumRestSeconds();
    // The minimum itself is enough rest: with 39600 required, 39599 is too short and 39600 is not.
    return minimum && restSeconds < *minimum;
}

const json::Fields<SpecialPayTemplateDTO> &SpecialPayTemplateDTO::jsonFields()
{
    // The rules are listed as required, yet the methods above still test the pointer before using
    // it.
    static const json::Fields<SpecialPayTemplateDTO> fields("SpecialPayTemplateDTO",
        {
            json::required("id", &SpecialPayTemplateDTO::id),
            json::required("companyId", &SpecialPayTemplateDTO::companyId),
            json::required("name", &SpecialPayTemplateDTO::name),
            json::required("rules", &SpecialPayTemplateDTO::rules),
        });
    return fields;
}

} // namespace kv
