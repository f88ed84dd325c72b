/*
 * Brings the device calendar in line with the employee's shifts. A request needs a session token;
 * its type then decides between a load, a refresh that loads only when the last one is old enough,
 * and a clear. A load fetches shifts and configuration, asks for calendar access, updates the
 * events through the builder and replaces the remembered pairs in storage. The time of the last
 * load links the runs, but lives in memory only, so a login after a fresh start loads nothing by
 * itself.
 */
#include "calendarsync/shiftscalendarsyncservice.h"

#include "calendarsync/calendarsynclog.h"
#include "calendarsync/shiftscalendareventbuilder.h"

#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftdto.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/session/keychainkeys.h"
#include "roster/configlookups.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

CalendarScheduleSource::~CalendarScheduleSource() = default;
ShiftsCalendarSyncServiceProtocol::~ShiftsCalendarSyncServiceProtocol() = default;

namespace {

void logShiftsCalendarLoadFailure(const char *what)
{
    qCInfo(lcCalendarSync, "the calendar sync could not load %s; the calendar stays as it is", what);
}

} // namespace

ShiftsCalendarSyncService::ShiftsCalendarSyncService(std::shared_ptr<CalendarScheduleSource> service,
    std::shared_ptr<KeychainGatewayProtocol> keychainGateway, std::shared_ptr<ShiftEventStorageProtocol> storage,
    std::shared_ptr<ShiftsCalendarEventBuilderProtocol> eventBuilder)
    : m_service(std::move(service))
    , m_keychainGateway(std::move(keychainGateway))
    , m_storage(std::move(storage))
    , m_eventBuilder(std::move(eventBuilder))
{
}

ShiftsCalendarSyncService::~ShiftsCalendarSyncService() = default;

bool ShiftsCalendarSyncService::hasSessionToken() const
{
    // A missing gateway counts as no session.
    return m_keychainGateway && m_keychainGateway->getString(KeychainKeys::authToken).has_value();
}

void ShiftsCalendarSyncService::startSync(CalendarSyncType type)
{
    if (!hasSessionToken() || m_running)
        return;
    // Set before the coroutine is called, because a QCoro task runs at once up to its first
    // suspension. The lambda captures nothing: its closure ends with the statement, while its
    // parameters live on in the coroutine frame. The service must be owned by a shared_ptr, or
    // weak_from_this gives nothing to lock.
    m_running = true;
    // The running sync keeps the service alive only through a weak hold; a service gone meanwhile ends it.
    (void)[](std::weak_ptr<ShiftsCalendarSyncService> weak, CalendarSyncType syncType)->QCoro::Task<void>
    {
        // Once locked, `self` is held across the await, so the service lives until the run has
        // ended.
        if (auto self = weak.lock()) {
            auto running = self->run(syncType);
            co_await std::move(running);
            // Cleared before the signal, so a slot may start the next sync straight away.
            self->m_running = false;
            Q_EMIT self->syncFinished();
        }
    }
    (weak_from_this(), type);
}

QCoro::Task<void> ShiftsCalendarSyncService::startSyncAwaited(CalendarSyncType type)
{
    if (!hasSessionToken())
        co_return;
    auto running = run(type);
    co_await std::move(running);
}

QCoro::Task<void> ShiftsCalendarSyncService::run(CalendarSyncType type)
{
    switch (type) {
    case CalendarSyncType::scheduleLoaded:
        // A loaded schedule syncs only for users who switched the sync on; the `enabled` type
        // below skips this check.
        if (m_eventBuilder->isCalSyncEnabled()) {
            auto loading = loadSync();
            co_await std::move(loading);
        }
        break;
    case CalendarSyncType::enabled: {
        auto loading = loadSync();
        co_await std::move(loading);
        break;
    }
    case CalendarSyncType::login: {
        auto refreshing = refresh();
        co_await std::move(refreshing);
        break;
    }
    case CalendarSyncType::disabled: {
        auto asking = m_eventBuilder->requestAccess();
        const bool granted = co_await std::move(asking);
        // Without access the events cannot be removed, so the remembered pairs are kept too.
        if (granted) {
            auto clearing = clear();
            co_await std::move(clearing);
        }
        break;
    }
    }
}

QCoro::Task<void> ShiftsCalendarSyncService::refresh()
{
    // No time means no load in this run, a failed shift load or a clear; a login then leaves the
    // calendar alone.
    if (!m_lastUpdatedDate)
        co_return;
    if (Instant::now().secondsSince(*m_lastUpdatedDate) > ShiftsCalendarSyncConstants::syncRefreshInterval
        && m_eventBuilder->isCalSyncEnabled()) {
        auto loading = loadSync();
        co_await std::move(loading);
    }
}

QCoro::Task<void> ShiftsCalendarSyncService::loadSync()
{
    // Both loads are under way before either is awaited.
    auto shiftsLoad = m_service->fetchAllEmployeeShifts(RefreshPolicy::reload, weeksCount);
    auto configLoad = m_service->fetchScheduleConfig(RefreshPolicy::reload);
    std::vector<std::shared_ptr<ShiftDTO>> shifts;
    // Kept apart from the list because an empty list is a valid answer that removes the future
    // events of all remembered shifts. A failed load must not look like that.
    bool shiftsFailed = false;
    try {
        std::vector<std::shared_ptr<ShiftDTO>> loaded = co_await std::move(shiftsLoad);
        shifts = std::move(loaded);
    } catch (...) {
        shiftsFailed = true;
    }
    std::shared_ptr<const ScheduleConfigDTO> config;
    // Awaited even when the shifts failed, so both loads have ended before the method returns.
    try {
        std::shared_ptr<const ScheduleConfigDTO> loaded = co_await std::move(configLoad);
        config = std::move(loaded);
    } catch (...) {
        config = nullptr;
    }
    if (shiftsFailed) {
        logShiftsCalendarLoadFailure("the shifts");
        // Dropping the time stops later logins from refreshing until a load sync sets it again.
        m_lastUpdatedDate.reset();
        co_return;
    }
    // Null stands for both a failed load and a store without a configuration. The time is still
    // set, so the next login refresh waits out the interval.
    if (!config) {
        logShiftsCalendarLoadFailure("the schedule configuration");
        m_lastUpdatedDate = Instant::now();
        co_return;
    }
    std::vector<std::shared_ptr<const JobDTO>> jobs = config->jobs;
    auto asking = m_eventBuilder->requestAccess();
    const bool granted = co_await std::move(asking);
    if (granted) {
        // Shifts of other stores get no event here. Nulls must go as well, since runUpdateEvents
        // dereferences each shift.
        std::erase_if(shifts, [](const std::shared_ptr<ShiftDTO> &s) { return !s || s->scheduledInOtherStore; });
        auto updating = runUpdateEvents(std::move(shifts), std::move(jobs));
        co_await std::move(updating);
    }
    m_lastUpdatedDate = Instant::now();
}

// Works in three steps: write an event per shift, remove future events no longer in use, store the
// new pairs. The vectors come by value so that the coroutine frame owns them across its
// suspensions.
QCoro::Task<void> ShiftsCalendarSyncService::runUpdateEvents(
    std::vector<std::shared_ptr<ShiftDTO>> shifts, std::vector<std::shared_ptr<const JobDTO>> jobs)
{
    auto reading = m_storage->getEventModels();
    const std::vector<ShiftEventInfoModel> previous = co_await std::move(reading);
    std::vector<ShiftEventInfoModel> current;
    for (const auto &shift : shifts) {
        std::optional<ShiftEventInfoModel> remembered;
        for (const ShiftEventInfoModel &pair : previous) {
            if (pair.shiftId == shift->shiftID) {
                remembered = pair;
                break;
            }
        }
        // createEvent accepts a null job and then leaves the location empty.
        const JobDTO *job = jobById(jobs, shift->jobID).get();
        std::optional<CalendarEvent> event = m_eventBuilder->createEvent(*shift, remembered, job);
        // Only a saved event enters the new list. A shift without times, or whose save fails, is
        // left out, and its earlier event is handled below like that of a shift that went away.
        if (event && m_eventBuilder->save(*event))
            current.push_back({shift->shiftID, event->eventIdentifier});
    }
    for (const ShiftEventInfoModel &pair : previous) {
        // Compared by event, not by shift: if shift 5 moved from event A to event B, A is no
        // longer kept although shift 5 still is.
        const bool kept = std::ranges::any_of(
            current, [&pair](const ShiftEventInfoModel &now) { return now.eventId == pair.eventId; });
        if (kept)
            continue;
        // Only events still ahead go; those that started already stay in the calendar.
        if (const auto outdated = m_eventBuilder->findOutdatedEvent(pair.eventId))
            m_eventBuilder->remove(*outdated);
    }
    // Replaces the whole list, so an event that stayed because it had started is no longer
    // remembered, and a later clear will not touch it.
    auto saving = m_storage->save(std::move(current));
    co_await std::move(saving);
}

QCoro::Task<void> ShiftsCalendarSyncService::clear()
{
    auto reading = m_storage->getEventModels();
    const std::vector<ShiftEventInfoModel> remembered = co_await std::move(reading);
    for (const ShiftEventInfoModel &pair : remembered) {
        // There is no time check here: remembered events go even if they have started. Those
        // already deleted from the calendar are skipped.
        if (const auto event = m_eventBuilder->event(pair.eventId))
            m_eventBuilder->remove(*event);
    }
    auto clearing = m_storage->clear();
    co_await std::move(clearing);
    // Forgets the last load, so a login does not fill the calendar again.
    m_lastUpdatedDate.reset();
}

} // namespace kv
