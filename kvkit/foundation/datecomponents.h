#pragma once

#include <optional>

namespace kv {

/** The calendar fields the kit reads, sets and adds. */
enum class CalendarComponent {
    era,
    year,
    month, ///< 1-12
    day, ///< day of the month
    hour, ///< 0-23
    minute,
    second,
    nanosecond, ///< the calendar keeps milliseconds; finer parts read as 0
    weekday, ///< 1 = Sunday ... 7 = Saturday
    weekdayOrdinal,
    weekOfMonth,
    weekOfYear,
    yearForWeekOfYear,
};

/** A set of calendar fields; a field without a value is not set. */
struct DateComponents {
    std::optional<int> era;
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> nanosecond;
    std::optional<int> weekday;
    std::optional<int> weekdayOrdinal;
    std::optional<int> weekOfMonth;
    std::optional<int> weekOfYear;
    std::optional<int> yearForWeekOfYear;

    [[nodiscard]] std::optional<int> value(CalendarComponent component) const;
    void setValue(CalendarComponent component, std::optional<int> value);

    bool operator==(const DateComponents &) const = default;
};

} // namespace kv
