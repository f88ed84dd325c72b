#pragma once

// Qt before the kit's headers: moc reads <compare> correctly only once Qt's configuration is in.
#include <QObject>

#include "calendarsync/calendarsynctype.h"
#include "calendarsync/shifteventstorage.h"
#include "foundation/instant.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class KeychainGatewayProtocol;
class ShiftsCalendarEventBuilderProtocol;
struct JobDTO;
struct ScheduleConfigDTO;
struct ShiftDTO;

/** What the calendar sync asks of the schedule service. */
class CalendarScheduleSource {
public:
    virtual ~CalendarScheduleSource();

    /** The employee's own shifts (and those in other stores, flagged) of `weeksCount` work weeks from this one. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::shared_ptr<ShiftDTO>>> fetchAllEmployeeShifts(
        RefreshPolicy policy, int weeksCount)
        = 0;
    /** The store's schedule configuration; null when there is none. */
    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(
        RefreshPolicy policy)
        = 0;
};

class ShiftsCalendarSyncServiceProtocol {
public:
    virtual ~ShiftsCalendarSyncServiceProtocol();

    /** Returns at once; the sync runs on its own unless one is running already (then this one is dropped). */
    virtual void startSync(CalendarSyncType type) = 0;
    /** The same work, awaited by the caller, without the one-at-a-time guard. */
    [[nodiscard]] virtual QCoro::Task<void> startSyncAwaited(CalendarSyncType type) = 0;
};

/**
 * The newer device-calendar sync: loads the employee's shifts of the next 22 weeks and the store's jobs,
 * writes one event per shift, removes future events of shifts that went away, and remembers which event
 * belongs to which shift. One instance lives for the whole run; it works on the main thread.
 */
class ShiftsCalendarSyncService final : public QObject,
                                        public ShiftsCalendarSyncServiceProtocol,
                                        public std::enable_shared_from_this<ShiftsCalendarSyncService> {
    Q_OBJECT

public:
    static constexpr int weeksCount = 22;

    ShiftsCalendarSyncService(std::shared_ptr<CalendarScheduleSource> service,
        std::shared_ptr<KeychainGatewayProtocol> keychainGateway, std::shared_ptr<ShiftEventStorageProtocol> storage,
        std::shared_ptr<ShiftsCalendarEventBuilderProtocol> eventBuilder);
    ~ShiftsCalendarSyncService() override;

    void startSync(CalendarSyncType type) override;
    [[nodiscard]] QCoro::Task<void> startSyncAwaited(CalendarSyncType type) override;

    [[nodiscard]] bool isSyncRunning() const { return m_running; }
    /** When the last load sync completed in this run; none at start, after a clear and after a failed load. */
    [[nodiscard]] const std::optional<Instant> &lastUpdatedDate() const { return m_lastUpdatedDate; }

Q_SIGNALS:
    /** A fire-and-forget sync ended (also one that did nothing). */
    void syncFinished();

private:
    [[nodiscard]] bool hasSessionToken() const;
    [[nodiscard]] QCoro::Task<void> run(CalendarSyncType type);
    [[nodiscard]] QCoro::Task<void> refresh();
    [[nodiscard]] QCoro::Task<void> loadSync();
    [[nodiscard]] QCoro::Task<void> runUpdateEvents(
        std::vector<std::shared_ptr<ShiftDTO>> shifts, std::vector<std::shared_ptr<const JobDTO>> jobs);
    [[nodiscard]] QCoro::Task<void> clear();

    std::shared_ptr<CalendarScheduleSource> m_service;
    std::shared_ptr<KeychainGatewayProtocol> m_keychainGateway;
    std::shared_ptr<ShiftEventStorageProtocol> m_storage;
    std::shared_ptr<ShiftsCalendarEventBuilderProtocol> m_eventBuilder;
    bool m_running = false;
    std::optional<Instant> m_lastUpdatedDate;
};

} // namespace kv
