/*
 * Routes a sync request, given as a raw number, to the newer service or the older manager. The
 * environment is asked at every call, so a change of session takes effect with the next request.
 */
#include "calendarsync/shiftscalendarsyncproxy.h"

#include "calendarsync/calendarsyncmanager.h"
#include "calendarsync/calendarsynclog.h"
#include "calendarsync/calendarsynctype.h"
#include "calendarsync/shiftscalendarsyncproxyenvironment.h"
#include "calendarsync/shiftscalendarsyncservice.h"

namespace kv {

ShiftsCalendarSyncProxyEnvironment::~ShiftsCalendarSyncProxyEnvironment() = default;

ShiftsCalendarSyncProxy::ShiftsCalendarSyncProxy(std::shared_ptr<ShiftsCalendarSyncProxyEnvironment> environment)
    : m_environment(std::move(environment))
{
}

void ShiftsCalendarSyncProxy::startSync(int type) const
{
    // Checked before the cast, since the switch below has no default. The test relies on
    // scheduleLoaded being the lowest value and disabled the highest; a new type outside them
    // would be refused here.
    if (type < int(CalendarSyncType::scheduleLoaded) || type > int(CalendarSyncType::disabled)) {
        qCWarning(lcCalendarSync) << "a calendar sync of unknown type" << type << "was asked for; nothing runs";
        return;
    }
    const auto syncType = CalendarSyncType(type);
    if (m_environment->isSyncEnabled()) {
        if (const auto service = m_environment->syncService())
            service->startSync(syncType);
        // With the newer sync enabled, a missing service means nothing runs; the older manager is
        // not a fallback.
        return;
    }
    CalendarSyncManager *older = m_environment->olderManager();
    if (!older)
        return;
    switch (syncType) {
    case CalendarSyncType::scheduleLoaded:
        older->run(true, false, true);
        break;
    case CalendarSyncType::enabled:
        older->run(true, false, false);
        break;
    case CalendarSyncType::login:
        older->run(false, false, true);
        break;
    case CalendarSyncType::disabled:
        older->run(true, true, false);
        break;
    }
}

} // namespace kv
