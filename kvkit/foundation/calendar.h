#pragma once

#include "foundation/datecomponents.h"
#include "foundation/instant.h"
#include "foundation/timezone.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>

namespace kv {

/**
 * A calendar with a locale (week rules) and a time zone. Skipped wall times resolve to the next
 * valid time and repeated wall times to their first occurrence. A copy is an independent
 * calendar; one object may be used from several threads.
 */
class Calendar {
public:
    [[nodiscard]] static Calendar gregorian(const QString &localeId, const TimeZone &zone);
    /** ISO-8601 weeks: Monday first, the first week of a year holds at least four days. */
    [[nodiscard]] static Calendar iso8601(const QString &localeId, const TimeZone &zone);
    /** The locale's own calendar kind (Buddhist for "th_TH", Gregorian for most). */
    [[nodiscard]] static Calendar forLocale(const QString &localeId, const TimeZone &zone);
    /** The user's current calendar: the device locale's kind, the device zone and first weekday. */
    [[nodiscard]] static Calendar device();

    Calendar(const Calendar &other);
    Calendar &operator=(const Calendar &other);
    Calendar(Calendar &&other) noexcept;
    Calendar &operator=(Calendar &&other) noexcept;
    ~Calendar();

    /** "gregorian", "iso8601", "buddhist", ... */
    [[nodiscard]] QString identifier() const;
    [[nodiscard]] QString localeIdentifier() const;
    [[nodiscard]] TimeZone timeZone() const;
    void setTimeZone(const TimeZone &zone);
    /** 1 = Sunday ... 7 = Saturday. */
    [[nodiscard]] int firstWeekday() const;
    void setFirstWeekday(int weekday);
    [[nodiscard]] int minimumDaysInFirstWeek() const;

    [[nodiscard]] int component(CalendarComponent component, Instant date) const;
    /** Era, year, month, day, hour, minute, second, nanosecond, weekday, week of year and its year. */
    [[nodiscard]] DateComponents components(Instant date) const;
    /** The instant of the given fields (unset fields take the calendar's defaults); none when they make no date. */
    [[nodiscard]] std::optional<Instant> date(const DateComponents &components) const;
    /** `date` moved by `value` units; a month or year step past a shorter month's end gives its last day. */
    [[nodiscard]] std::optional<Instant> adding(CalendarComponent component, int value, Instant date) const;
    /** The first moment of the day holding `date` (the first existing time when midnight is skipped). */
    [[nodiscard]] Instant startOfDay(Instant date) const;
    /** The same day at hour:minute:second. */
    [[nodiscard]] std::optional<Instant> bySettingTime(int hour, int minute, int second, Instant date) const;
    [[nodiscard]] bool isSameDay(Instant a, Instant b) const;
    /** -1, 0 or 1: a before, on or after b when compared down to `granularity`. */
    [[nodiscard]] int compare(Instant a, Instant b, CalendarComponent granularity) const;
    /** The difference from → to in the given units, largest unit first (each unit takes what the larger left). */
    [[nodiscard]] DateComponents difference(
        Instant from, Instant to, std::initializer_list<CalendarComponent> units) const;

private:
    struct Impl;
    explicit Calendar(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
    friend struct CalendarAccess;
};

} // namespace kv
