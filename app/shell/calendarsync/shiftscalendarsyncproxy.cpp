#include "calendarsync/shiftscalendarsyncproxy.h"

#include "calendarsync/calendarsyncmanager.h"
#include "calendarsync/calendarsynclog.h"
#include "calendarsync/calendarsynctype.h"
#include "calendarsync/shiftscalendarsyncservice.h"

namespace kv {

ShiftsCalendarSyncProxy::ShiftsCalendarSyncProxy(Services services) : m_services(std::move(services))
{
}

void ShiftsCalendarSyncProxy::startSync(int type) const
{
    if (type < int(CalendarSyncType::scheduleLoaded) || type > int(CalendarSyncType::disabled)) {
        qCWarning(lcCalendarSync) << "a calendar sync of unknown type" << type << "was asked for; nothing runs";
        return;
    }
    const auto syncType = CalendarSyncType(type);
    if (m_services.isSyncEnabled && m_services.isSyncEnabled()) {
        if (const auto service = m_services.syncService ? m_services.syncService() : nullptr)
            service->startSync(syncType);
        return;
    }
    CalendarSyncManager *older = m_services.olderManager ? m_services.olderManager() : nullptr;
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
