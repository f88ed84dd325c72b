#pragma once

#include <QString>

#include <optional>
#include <span>

namespace kv {

/** A weekday numbered from Monday (1) to Sunday (7); the calendars number from Sunday (1). */
enum class WeekDay { mon = 1, tue = 2, wed = 3, thur = 4, fri = 5, sat = 6, sun = 7 };

/** The weekday of a raw value; none for anything but 1 to 7. */
[[nodiscard]] std::optional<WeekDay> weekDay(int rawValue);
[[nodiscard]] constexpr int rawValue(WeekDay day)
{
    return static_cast<int>(day);
}
/** mon ... sun. */
[[nodiscard]] std::span<const WeekDay> allCases(WeekDay);
/** The app's text for "Mon" ... "Sun" (the key itself when the string table has none). */
[[nodiscard]] QString dayName(WeekDay day);

/** JSON: the raw value; other numbers fail decoding. */
[[nodiscard]] std::span<const WeekDay> jsonEnumValues(WeekDay);

} // namespace kv
