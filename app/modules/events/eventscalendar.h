#pragma once

#include "models/eventscalendarevent.h"

#include <QDate>
#include <QLocale>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <map>
#include <vector>

namespace kv::events {

using Event = older::EventsCalendarEventDTO;

/** The store's calendar day an instant falls on, read in the store's zone. */
[[nodiscard]] QDate storeDay(Instant instant, const QTimeZone &zone);
/** The instant of a store day's wall time. */
[[nodiscard]] Instant storeInstant(QDate day, QTime time, const QTimeZone &zone);

/**
 * The order of one day's events: all-day events first; then by start, except that two events which both
 * began on an earlier day and end on this one go by their ends; equal ones by title, ignoring case.
 */
[[nodiscard]] bool eventComesBefore(const Event &a, const Event &b, QDate day, const QTimeZone &zone);

/** The events by the store day the server files them under (their `day`), each day in order. */
[[nodiscard]] std::map<QDate, std::vector<Event>> eventsByStoreDay(
    const std::vector<Event> &events, const QTimeZone &zone);

/**
 * The marks of `count` days from `first` (a month grid holds 35 or 42): true for a day with events.
 * Events filed under a day outside the range leave no mark.
 */
[[nodiscard]] std::vector<bool> eventMarks(
    const std::vector<Event> &events, QDate first, int count, const QTimeZone &zone);

/** A month's grid: whole weeks from the Sunday on or before its first day to the Saturday on or after its last. */
struct MonthGrid {
    QDate first;
    int count = 0;
    bool operator==(const MonthGrid &) const = default;
};
[[nodiscard]] MonthGrid monthGrid(QDate dayOfMonth);

/** A day as the list's headers and the detail write it: weekday, month and day in the locale's order. */
[[nodiscard]] QString eventDayText(QDate day, const QLocale &locale);

/** Whether a start and end cover their days whole: 00:00:00 to 23:59:59 in the store's zone. */
[[nodiscard]] bool coversWholeDays(Instant start, Instant end, const QTimeZone &zone);

struct EventTimes {
    Instant start;
    Instant end;
    bool operator==(const EventTimes &) const = default;
};

/**
 * The times of an event being changed after its all-day switch moved, either way: both ends take
 * `timeOfDay` on their own days, the end one hour later.
 */
[[nodiscard]] EventTimes allDayTimes(EventTimes times, QTime timeOfDay, const QTimeZone &zone);

} // namespace kv::events
