/*
 * Turns shifts into calendar events and passes the sync's calendar access on to the store. The
 * session supplies the time zone, the store names and the user id, and the standard defaults
 * supply the preference and the alarm time. createEvent only fills in an event; nothing reaches
 * the calendar until the caller hands it to save.
 */
#include "calendarsync/shiftscalendareventbuilder.h"

#include "dto/calendar/storedates.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/util/clientitem.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/userdefaults.h"
#include "roster/configlookups.h"

#include <QCoro/QCoroTask>

namespace kv {

ShiftsCalendarEventBuilderProtocol::~ShiftsCalendarEventBuilderProtocol() = default;

// Both must be non-null: every method uses at least one of them.
ShiftsCalendarEventBuilder::ShiftsCalendarEventBuilder(
    std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<CalendarEventStore> store)
    : m_auth(std::move(auth)), m_store(std::move(store))
{
}

ShiftsCalendarEventBuilder::~ShiftsCalendarEventBuilder() = default;

bool ShiftsCalendarEventBuilder::isCalSyncEnabled()
{
    return UserDefaults::getCalSyncPreferenceName(m_auth->userId());
}

std::optional<CalendarEvent> ShiftsCalendarEventBuilder::createEvent(
    const ShiftDTO &shift, const std::optional<ShiftEventInfoModel> &eventInfo, const JobDTO *job)
{
    const QString zone = m_auth->clientTimeZoneName();
    const auto times = ShiftDTO::startAndEnd(shift, zone);
    if (!times)
        return std::nullopt;

    // Starting from the event already in the calendar keeps its identifier and whatever is not set
    // below. If it has been deleted there, a blank event takes its place.
    std::optional<CalendarEvent> remembered = eventInfo ? m_store->event(eventInfo->eventId) : std::nullopt;
    CalendarEvent event = remembered ? std::move(*remembered) : CalendarEvent{};

    if (shift.scheduledInOtherStore) {
        // Cleared first, so a store missing from the list leaves an empty title and not the one of
        // a reused event.
        event.title.clear();
        if (const auto stores = m_auth->additionalClients()) {
            for (const ClientItem &store : *stores) {
                if (store.id() == shift.clientID) {
                    event.title = store.name();
                    break;
                }
            }
        }
    } else {
        event.title = m_auth->clientName();
    }

    // A reused event may carry an old location; it must go when the shift has no job or no
    // matching location now.
    event.location.clear();
    if (const JobLocationDTOPtr location = job ? jobLocationById(job->locationListDTO, shift.locationID) : nullptr)
        event.location = location->name;
    event.startDate = times->first;
    event.endDate = times->second;
    event.calendarIdentifier = m_store->defaultCalendarForNewEvents();

    // Rebuilt each time, so a changed setting replaces the old alarm. Offsets are seconds relative
    // to the start: 1800 before becomes -1800. Zero means no alarm, and a shift that has begun
    // gets none.
    event.alarmOffsets.clear();
    const std::int64_t notifyBefore = UserDefaults::notifyBeforeSeconds();
    if (notifyBefore != 0 && times->first > todayExactAtClient(zone))
        event.alarmOffsets.push_back(-notifyBefore);
    return event;
}

std::optional<CalendarEvent> ShiftsCalendarEventBuilder::findOutdatedEvent(const QString &identifier)
{
    auto found = m_store->event(identifier);
    // The comparison is strict: at 09:00 an event starting at 09:00 gives none, one starting at
    // 09:01 is returned.
    if (!found || !(found->startDate > todayExactAtClient(m_auth->clientTimeZoneName())))
        return std::nullopt;
    return found;
}

QCoro::Task<bool> ShiftsCalendarEventBuilder::requestAccess()
{
    auto asking = m_store->requestFullAccessToEvents();
    const bool granted = co_await std::move(asking);
    co_return granted;
}

void ShiftsCalendarEventBuilder::saveAccess(bool value)
{
    UserDefaults::setCalSyncPreferenceName(m_auth->userId(), value);
}

std::optional<CalendarEvent> ShiftsCalendarEventBuilder::event(const QString &identifier)
{
    return m_store->event(identifier);
}

bool ShiftsCalendarEventBuilder::save(CalendarEvent &event)
{
    // The event goes by reference because the sync reads its identifier after a successful save.
    return m_store->save(event);
}

void ShiftsCalendarEventBuilder::remove(const CalendarEvent &event)
{
    m_store->remove(event);
}

} // namespace kv
