#pragma once

#include "calendarsync/calendareventstore.h"

#include <QString>

#include <memory>

namespace kv {

/**
 * The device calendar as the app holds it: the calendar part's file store, loaded on the first call, so
 * a start that syncs no calendar loads no iCalendar library. Without the part, access is refused and
 * nothing is read or written.
 */
class CalendarFileStore final : public CalendarEventStore {
public:
    explicit CalendarFileStore(QString filePath);
    ~CalendarFileStore() override;
    CalendarFileStore(const CalendarFileStore &) = delete;
    CalendarFileStore &operator=(const CalendarFileStore &) = delete;

    [[nodiscard]] QCoro::Task<bool> requestFullAccessToEvents() override;
    [[nodiscard]] QString defaultCalendarForNewEvents() override;
    [[nodiscard]] std::optional<CalendarEvent> event(const QString &identifier) override;
    bool save(CalendarEvent &event, QString *error = nullptr) override;
    bool remove(const CalendarEvent &event, QString *error = nullptr) override;
    /** Removes the file and forgets what was read of it: the next event starts a new calendar. */
    bool removeFile();

private:
    /** The part's store, made on the first call; none without the part. */
    [[nodiscard]] CalendarEventStore *store();

    QString m_path;
    std::unique_ptr<CalendarEventStore> m_store;
    bool m_loaded = false;
};

} // namespace kv
