#pragma once

#include <functional>
#include <memory>

namespace kv {

class CalendarSyncManager;
class ShiftsCalendarSyncServiceProtocol;

/**
 * The entry point the older code starts a calendar sync through: the newer sync when the store enables
 * schedule module 11 or 42, otherwise the older manager with the call that stands for the type.
 */
class ShiftsCalendarSyncProxy {
public:
    struct Services {
        /** Module 11 or 42 is enabled for the session. */
        std::function<bool()> isSyncEnabled;
        std::function<std::shared_ptr<ShiftsCalendarSyncServiceProtocol>()> syncService;
        std::function<CalendarSyncManager *()> olderManager;
    };

    explicit ShiftsCalendarSyncProxy(Services services);

    /** `type` is the raw value of CalendarSyncType; any other value is logged and ignored. */
    void startSync(int type) const;

private:
    Services m_services;
};

} // namespace kv
