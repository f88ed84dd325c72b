#pragma once

#include <memory>

namespace kv {

class ShiftsCalendarSyncProxyEnvironment;

/**
 * The entry point the older code starts a calendar sync through: the newer sync when the store enables
 * schedule module 11 or 42, otherwise the older manager with the call that stands for the type.
 */
class ShiftsCalendarSyncProxy {
public:
    explicit ShiftsCalendarSyncProxy(std::shared_ptr<ShiftsCalendarSyncProxyEnvironment> environment);

    /** `type` is the raw value of CalendarSyncType; any other value is logged and ignored. */
    void startSync(int type) const;

private:
    std::shared_ptr<ShiftsCalendarSyncProxyEnvironment> m_environment;
};

} // namespace kv
