#pragma once

#include "dto/availability/availabilityrangeentrydto.h"
#include "dto/calendar/weekday.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace kv::availability {

// ---- effective-date calendar rules

/**
 * Which days a new effective date may fall on. With the week-start rule (client permission 396 or
 * 397) only the store's first day of the work week; without it no rule of its own.
 */
struct CalendarRules {
    bool weekStartRule = false;
    /** The store's first day of the work week, 1 Monday to 7 Sunday. */
    int weekStartDay = Qt::Monday;

    /** Rule off: the date; rule on: the latest week-start day on or before it. */
    [[nodiscard]] QDate adjustEarliestSelectableDate(QDate date) const;
    /** Rule off: always; rule on: only when today is the week's first day. */
    [[nodiscard]] bool isTodaySelectable(QDate today) const;
    /**
     * One flag per day from `start` to `end` (both shown days): true on the earliest date's weekday from
     * the earliest date on. None without the rule, or when `end` is not after `start` (no restriction).
     */
    [[nodiscard]] std::optional<std::vector<bool>> availableDays(QDate start, QDate end, QDate earliest) const;
};

/** The server calendar's zone: a picked day stands for its noon there. */
[[nodiscard]] QTimeZone serverTimeZone();
/** A picked day as the server reads it: 12:00 in the server calendar. */
[[nodiscard]] QDateTime pickedMoment(QDate day);
/**
 * Whether Done refuses the picked day: with client permission 97 and an earliest date, a day whose noon
 * (server time) is not later than that moment.
 */
[[nodiscard]] bool refusesPickedDay(QDate picked, const std::optional<QDateTime> &earliest, bool cutOffPermission);

// ---- time ranges of a weekday

/** Minutes since midnight of "HH:mm"; an end of "00:00" is the midnight that ends the day. */
[[nodiscard]] int rangeMinutes(const QString &time, bool isEnd);
/** "HH:mm" of minutes since midnight (1440 and beyond wrap). */
[[nodiscard]] QString rangeTime(int minutes);

/**
 * Whether an edited range must be mended: its start equals its end, or it starts after it ends while
 * the end is not midnight.
 */
[[nodiscard]] bool rangeNeedsCorrecting(const QString &start, const QString &end);
/** The range after the start moved to `start`: an end not after it moves to start + 15 minutes. */
[[nodiscard]] AvailabilityRangeEntryDTO withStart(AvailabilityRangeEntryDTO range, const QString &start);
/** The range after the end moved to `end`: a start not before it moves to end - 15 minutes. */
[[nodiscard]] AvailabilityRangeEntryDTO withEnd(AvailabilityRangeEntryDTO range, const QString &end);

/** Whether two ranges overlap; touching ranges do not. */
[[nodiscard]] bool rangesOverlap(const AvailabilityRangeEntryDTO &a, const AvailabilityRangeEntryDTO &b);
/**
 * Whether a day's ranges overlap: every range but empty ones (end equal to start, as the all-day
 * marker) checked in start order, a range from 00:00 included.
 */
[[nodiscard]] bool dayRangesOverlap(std::vector<AvailabilityRangeEntryDTO> ranges);

/** How much of a weekday an entry's ranges leave. */
enum class DayState { unavailable = 0, available = 1, partial = 2 };

/** The day's ranges of `ranges`, by start. */
[[nodiscard]] std::vector<AvailabilityRangeEntryDTO> rangesOfDay(
    const std::vector<AvailabilityRangeEntryDTO> &ranges, WeekDay day);
/** No ranges: available; a first range 00:00–00:00: unavailable; otherwise partial. */
[[nodiscard]] DayState dayState(const std::vector<AvailabilityRangeEntryDTO> &ranges, WeekDay day);
/**
 * Every partial weekday turned into the complement of its ranges within the day; the other days as they
 * are. The screens hold the unavailable times, the server the available ones: the same call converts
 * both ways.
 */
[[nodiscard]] std::vector<AvailabilityRangeEntryDTO> invertedRanges(
    const std::vector<AvailabilityRangeEntryDTO> &ranges);
/** Every weekday 00:00–00:00: a new entry that starts fully unavailable. */
[[nodiscard]] std::vector<AvailabilityRangeEntryDTO> unavailableWeek();

// ---- schedule thresholds

/** The four threshold rows. */
enum class ThresholdKind { daysInWeek = 0, hoursInWeek = 1, hoursInDay = 2, hoursBetweenShifts = 3 };

/** Thresholds as the employee types them: hours may hold quarter hours. */
struct ThresholdValues {
    std::optional<double> daysInWeekMin;
    std::optional<double> daysInWeekMax;
    std::optional<double> hoursInWeekMin;
    std::optional<double> hoursInWeekMax;
    std::optional<double> hoursInDayMax;
    std::optional<double> hoursBetweenShiftMin;

    bool operator==(const ThresholdValues &) const = default;
};

/** Whether a field of that kind takes the text it would hold after a keystroke. */
[[nodiscard]] bool thresholdAcceptsText(ThresholdKind kind, const QString &text);
/**
 * The one reading of a typed number, at each keystroke and at the end alike: "," and "." are the same
 * decimal mark; an empty text or a lone mark is no number.
 */
[[nodiscard]] std::optional<double> parseThreshold(const QString &text);
/** The field's text once editing ends: the number written back with a point, or empty. */
[[nodiscard]] QString normalizedThresholdText(const QString &text);
/** A number as a field shows it: empty for none and for zero or less. */
[[nodiscard]] QString thresholdText(const std::optional<double> &value);
/** The first failed check of a row of that kind; none when the row is valid. */
[[nodiscard]] std::optional<QString> thresholdError(ThresholdKind kind, const ThresholdValues &values);

} // namespace kv::availability
