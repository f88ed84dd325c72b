#pragma once

#include <memory>

namespace kv {

class CalendarSyncManager;
class ShiftsCalendarSyncServiceProtocol;

/** What the calendar-sync entry point asks of the app: which sync the session uses, and the two syncs. */
class ShiftsCalendarSyncProxyEnvironment {
public:
    virtual ~ShiftsCalendarSyncProxyEnvironment();

    /** Module 11 or 42 is enabled for the session. */
    [[nodiscard]] virtual bool isSyncEnabled() = 0;
    /** The newer sync; may answer null (not made yet). */
    [[nodiscard]] virtual std::shared_ptr<ShiftsCalendarSyncServiceProtocol> syncService() = 0;
    /** The older manager; may answer null. */
    [[nodiscard]] virtual CalendarSyncManager *olderManager() = 0;
};

} // namespace kv
