#pragma once

// Qt before the kit's headers: moc reads <compare> correctly only once Qt's configuration is in.
#include <QObject>

#include "calendarsync/calendareventstore.h"
#include "calendarsync/calendarsyncenvironment.h"
#include "foundation/instant.h"
#include "foundation/timezone.h"

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace kv::older {
class Schedule;
class Shift;
} // namespace kv::older

namespace kv {

/**
 * The older device-calendar sync: loads the employee's XML schedule of the next 154 days, writes one
 * event per own shift, removes future events of shifts that went away and remembers each shift's event
 * in a property-list file ("events" + client id + user id) in the caches folder. One sync at a time; a
 * request that comes while one runs is dropped.
 */
class CalendarSyncManager final : public QObject {
    Q_OBJECT

public:
    static constexpr int scheduleDays = 154;
    static constexpr double throttleSeconds = 300;

    CalendarSyncManager(std::shared_ptr<CalendarEventStore> eventStore,
        std::shared_ptr<CalendarSyncEnvironment> environment, QObject *parent = nullptr);
    ~CalendarSyncManager() override;

    /**
     * `run` true ignores the 300-second throttle; `withEmptySchedule` syncs against an empty schedule
     * instead of loading one; `skip` true does nothing while the user's preference is off.
     */
    void run(bool run, bool withEmptySchedule, bool skip);

    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] const std::optional<Instant> &lastSuccessfulRequest() const { return m_lastSuccessfulRequest; }
    [[nodiscard]] const std::shared_ptr<CalendarEventStore> &eventStore() const { return m_eventStore; }

    /** The map file's name for the signed-in store and user. */
    [[nodiscard]] QString eventMapFileName() const;
    /** The stored shift-id to event-id map; empty when the file is missing or unreadable. */
    [[nodiscard]] QMap<QString, QString> getCurrentEventShiftMap() const;
    bool storeEventShiftMap(const QMap<QString, QString> &map) const;
    /** Removes the map file of the signed-in store and user (the logout). */
    void forgetEventShiftMap() const;

Q_SIGNALS:
    /** A started sync ended; `success` as its blocks report it. */
    void operationFinished(bool success);

private:
    friend class CalendarSync;
    [[nodiscard]] QCoro::Task<bool> doAsyncRun(bool emptyScheduleFlag);

    std::shared_ptr<CalendarEventStore> m_eventStore;
    std::shared_ptr<CalendarSyncEnvironment> m_environment;
    bool m_running = false;
    std::optional<Instant> m_lastSuccessfulRequest;
};

/** The writer of events for one parsed schedule. */
class CalendarSync {
public:
    CalendarSync(CalendarSyncManager &manager, const older::Schedule &schedule, std::int64_t notifyBeforeSeconds);

    /** Syncs while the preference is on; removes every mapped event while it is off. */
    void sync();

private:
    struct SaveFailure {
        QString error;
        Instant start;
        Instant end;
    };
    void removeAllKelvaroEvents();
    void syncCalendar();
    void handleDeletes(const QMap<QString, QString> &old, const QMap<QString, QString> &current);
    [[nodiscard]] CalendarEvent createAndInitializeEvent(
        const QMap<QString, QString> &map, const older::Shift &shift) const;
    bool saveEvent(CalendarEvent &event);
    void reportSaveFailures();

    CalendarSyncManager &m_manager;
    const older::Schedule &m_schedule;
    TimeZone m_storeZone;
    QString m_defaultCalendar;
    std::int64_t m_notifyBeforeSeconds;
    std::optional<SaveFailure> m_firstFailure;
    int m_failureCount = 0;
};

} // namespace kv
