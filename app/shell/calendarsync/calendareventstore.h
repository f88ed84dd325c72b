#pragma once

#include "foundation/instant.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <optional>
#include <vector>

namespace kv {

/** One event of the device calendar as the syncs read and write it. */
struct CalendarEvent {
    /** Empty until the event was saved once. */
    QString eventIdentifier;
    QString calendarIdentifier;
    QString title;
    QString location;
    Instant startDate;
    Instant endDate;
    /** Alarms as offsets in seconds from the start (negative: before it). */
    std::vector<qint64> alarmOffsets;

    bool operator==(const CalendarEvent &) const = default;
};

/**
 * The device calendar: access, reading, saving and removing events of the calendar for new events.
 * Every call acts on this occurrence of an event only.
 */
class CalendarEventStore {
public:
    // Defined here: the calendar part's store derives from it and links nothing of the app.
    virtual ~CalendarEventStore() = default;

    /** Asks for full access to events; false when refused or when asking failed. */
    [[nodiscard]] virtual QCoro::Task<bool> requestFullAccessToEvents() = 0;
    /** The calendar new events go to. */
    [[nodiscard]] virtual QString defaultCalendarForNewEvents() = 0;
    /** The event with that identifier; none when there is none. */
    [[nodiscard]] virtual std::optional<CalendarEvent> event(const QString &identifier) = 0;
    /** Saves the event; a new one receives its identifier. False, with `error` set, when it was not saved. */
    virtual bool save(CalendarEvent &event, QString *error = nullptr) = 0;
    /** Removes the event; false, with `error` set, when it was not removed. */
    virtual bool remove(const CalendarEvent &event, QString *error = nullptr) = 0;
};

} // namespace kv
