/*
 * Maps weekdays to raw values, lists and translated names through two parallel tables, both
 * indexed by raw value minus one.
 */
#include "dto/calendar/weekday.h"

#include <QCoreApplication>

#include <array>

namespace kv {

namespace {
constexpr std::array<WeekDay, 7> days{
    WeekDay::mon, WeekDay::tue, WeekDay::wed, WeekDay::thur, WeekDay::fri, WeekDay::sat, WeekDay::sun};
// Must keep the order of days: WeekDay::thur has raw value 4 and so reads index 3, "Thu".
constexpr std::array<const char *, 7> keys{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
} // namespace

std::optional<WeekDay> weekDay(int rawValue)
{
    if (rawValue < 1 || rawValue > 7)
        return std::nullopt;
    return days[std::size_t(rawValue - 1)];
}

std::span<const WeekDay> allCases(WeekDay)
{
    return days;
}

QString dayName(WeekDay day)
{
    return QCoreApplication::translate("Localizable", keys[std::size_t(rawValue(day) - 1)]);
}

std::span<const WeekDay> jsonEnumValues(WeekDay)
{
    return days;
}

} // namespace kv
