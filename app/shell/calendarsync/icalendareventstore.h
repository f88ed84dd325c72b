#pragma once

#include "calendarsync/calendareventstore.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kv {

/**
 * The device calendar on this platform: one iCalendar file (RFC 5545) that desktop calendars subscribe
 * to. Events are written with their times in UTC, an alarm as a display alarm before the start. The
 * file is read once and rewritten whole and atomically after every change, so a reader never sees half
 * a file; components the app did not write are kept as they are.
 */
class ICalendarEventStore final : public CalendarEventStore {
public:
    static constexpr auto calendarIdentifier = u"kelvaro-shifts";

    /** `now` stamps what is written: the device environment's clock unless given. */
    explicit ICalendarEventStore(QString filePath, std::function<Instant()> now = &Instant::now);
    ~ICalendarEventStore() override;

    [[nodiscard]] const QString &filePath() const { return m_path; }

    /** Granted when the file's folder exists or can be made and written. */
    [[nodiscard]] QCoro::Task<bool> requestFullAccessToEvents() override;
    [[nodiscard]] QString defaultCalendarForNewEvents() override;
    [[nodiscard]] std::optional<CalendarEvent> event(const QString &identifier) override;
    bool save(CalendarEvent &event, QString *error = nullptr) override;
    bool remove(const CalendarEvent &event, QString *error = nullptr) override;

    /** Every event of an iCalendar text, in file order; empty for text that is not a calendar. */
    [[nodiscard]] static std::vector<CalendarEvent> parseEvents(const QByteArray &icalendar);

private:
    struct Calendar;
    [[nodiscard]] Calendar &calendar();
    bool write(QString *error);

    QString m_path;
    std::function<Instant()> m_now;
    std::unique_ptr<Calendar> m_calendar;
};

} // namespace kv
