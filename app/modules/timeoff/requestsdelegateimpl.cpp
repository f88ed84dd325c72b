/*
 * Loads the calendar's data through the cache as one chain of awaited steps, answers day lookups,
 * and passes the writes on to the cache. The chain runs in a free coroutine that holds the cache
 * by guarded pointer and the delegate's state by weak pointer, so either may go away while a step
 * is suspended. Requests and time off stay in the cache and are read on demand, while shifts are
 * regrouped by store day into the shared state once a whole load has succeeded. The lookups
 * therefore return empty results without a cache, except the shifts, which come from that state.
 */
#include "requestsdelegateimpl.h"

#include "datacache/kvdatacache.h"
#include "models/schedule.h"

#include "foundation/dateformatter.h"
#include "foundation/kvdatetime.h"
#include "foundation/timezone.h"
#include "mobilecore/async/cancellationerror.h"
#include "foundation/clock.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

namespace kv {

namespace {

Q_LOGGING_CATEGORY(requestsCalendarDataLog, "kelvaro.timeoff.calendar")

constexpr double requestsCalendarStaleSeconds = 300;

void logRequestsCalendarStale(const char *area)
{
    qCWarning(requestsCalendarDataLog) << "Network / Problem Loading / Data Stale:" << area;
}

// After a failed step: data loaded within the last 300 seconds still counts as current.
bool requestsCalendarStillCurrent(const std::optional<Instant> &lastRefresh, Instant now)
{
    // The limit is inclusive: an age of exactly 300 seconds is current, 301 is not. An area with
    // no refresh time is never current.
    return lastRefresh && now.secondsSince(*lastRefresh) <= requestsCalendarStaleSeconds;
}

// A failed step: the flag says whether what the cache holds still counts as current.
void requestsCalendarStepFailed(const std::weak_ptr<RequestsDelegateImpl::State> &weakState,
    const std::optional<Instant> &lastRefresh, Instant now, const char *area)
{
    // When the state is gone, the cancellation thrown here replaces the step's own error, because
    // the caller has not rethrown it yet.
    const auto state = weakState.lock();
    if (!state)
        throw CancellationError();
    // A failure can leave the flag true: data refreshed 120 seconds before `now` stays current,
    // although the caller still rethrows the error.
    state->loadSuccessful = requestsCalendarStillCurrent(lastRefresh, now);
    if (!state->loadSuccessful) {
        logRequestsCalendarStale(area);
        if (state->trackEvent)
            state->trackEvent(
                QStringLiteral("Network"), QStringLiteral("Problem Loading"), QStringLiteral("Data Stale"));
    }
}

// Parameters are taken by value so that they live in the coroutine's frame across the awaits.
QCoro::Task<void> requestsCalendarLoad(QPointer<KVDataCache> cache,
    std::weak_ptr<RequestsDelegateImpl::State> weakState, KVDataCacheRefreshPolicy policy, Instant now)
{
    if (!cache)
        throw CancellationError();
    auto requests = cache->requestsLoadDataWithRefresh(policy);
    const KVDataCacheLoadResult requested = co_await std::move(requests);
    // The cache can be destroyed during the await, so the guarded pointer is tested again after
    // each one, before the next use.
    if (!cache)
        throw CancellationError();
    if (requested.failed()) {
        requestsCalendarStepFailed(weakState, cache->lastRefresh(DataCacheKey::requests), now, "requests");
        std::rethrow_exception(requested.error);
    }
    const QDate today = clockToday();
    // The range runs from today to a year and a day later, for example 3/10/2025 to 3/11/2026.
    auto timeOff = cache->timeOffLoadWithRefresh(policy, today, today.addYears(1).addDays(1));
    const KVDataCacheLoadResult timedOff = co_await std::move(timeOff);
    if (!cache)
        throw CancellationError();
    if (timedOff.failed()) {
        requestsCalendarStepFailed(weakState, cache->lastRefresh(DataCacheKey::timeOff), now, "time off");
        std::rethrow_exception(timedOff.error);
    }
    auto shifts = cache->shiftEmpLoadDataWithRefresh(policy);
    const KVDataCacheLoadResult shifted = co_await std::move(shifts);
    if (!cache)
        throw CancellationError();
    if (shifted.failed()) {
        requestsCalendarStepFailed(weakState, cache->lastRefresh(DataCacheKey::employeeSchedule), now, "shifts");
        std::rethrow_exception(shifted.error);
    }
    const auto state = weakState.lock();
    if (!state)
        throw CancellationError();
    state->loadSuccessful = true;
    // No await separates the clearing from the refilling, so a suspended load never exposes a
    // half-filled map. A load that failed earlier keeps the previous shifts.
    state->shiftsByDay.clear();
    // Without a schedule the map stays empty, and shifts without a start are left out. A shift
    // from 22:00 to 02:00 is filed only under the day it starts.
    if (const auto schedule = cache->shiftEmpParser())
        for (const auto &[part, list] : schedule->employeeShifts)
            for (const older::ShiftPtr &shift : list)
                if (const std::optional<Instant> start = shift->getStartDate())
                    state->shiftsByDay[RequestsDelegateImpl::dayKey(*start, state->storeZone)].push_back(shift);
}

} // namespace

RequestsDelegateImpl::RequestsDelegateImpl(QPointer<KVDataCache> dataCache, TimeZone storeZone, TrackEvent trackEvent)
    : m_dataCache(std::move(dataCache)), m_state(std::make_shared<State>())
{
    m_state->trackEvent = std::move(trackEvent);
    m_state->storeZone = std::move(storeZone);
}

RequestsDelegateImpl::~RequestsDelegateImpl() = default;

// The zone decides the day: 02:00 UTC on March 5, 2025 gives "3/4/2025" in a zone five hours
// behind UTC, without leading zeros.
QString RequestsDelegateImpl::dayKey(Instant date, const TimeZone &zone)
{
    // The records' "date" texts are POSIX digits; a device locale's own digits would miss every key.
    DateFormatOptions options;
    options.locale = QStringLiteral("en_US_POSIX");
    options.timeZone = zone;
    return DateFormatter::withPattern(QStringLiteral("M/d/yyyy"), options).string(date);
}

bool RequestsDelegateImpl::loadSuccessful() const
{
    // Reads true before the first load, since the state starts that way.
    return m_state->loadSuccessful;
}

std::optional<Instant> RequestsDelegateImpl::lastSuccessfulLoadDate() const
{
    // This is the refresh time of the requests alone; it tells nothing about time off or shifts.
    return m_dataCache ? m_dataCache->lastRefresh(DataCacheKey::requests) : std::nullopt;
}

QMap<QString, QList<older::RequestRecord>> RequestsDelegateImpl::employeeRequestsGroupedByDay() const
{
    const auto parser = m_dataCache ? m_dataCache->requestsRequestsParser() : nullptr;
    return parser ? parser->requestByDay : QMap<QString, QList<older::RequestRecord>>();
}

QMap<QString, QList<older::RequestRecord>> RequestsDelegateImpl::blockedRequestGroupedByDay() const
{
    const auto parser = m_dataCache ? m_dataCache->requestsRequestsParser() : nullptr;
    return parser ? parser->blockedByDay : QMap<QString, QList<older::RequestRecord>>();
}

const std::map<QString, std::vector<older::ShiftPtr>> &RequestsDelegateImpl::employeeShiftsGroupedByDay() const
{
    // The reference points into the shared state, so the next successful load changes its contents
    // and it must not outlive the delegate.
    return m_state->shiftsByDay;
}

QList<older::RequestRecord> RequestsDelegateImpl::dayParts() const
{
    const auto parser = m_dataCache ? m_dataCache->requestsRequestsParser() : nullptr;
    return parser ? parser->clientShifts : QList<older::RequestRecord>();
}

QString RequestsDelegateImpl::dayPartNameForDayPartID(const QString &dayPartId) const
{
    const auto schedule = m_dataCache ? m_dataCache->shiftEmpParser() : nullptr;
    return schedule ? schedule->getDayPartNameById(dayPartId).value_or(QString()) : QString();
}

QCoro::Task<void> RequestsDelegateImpl::requestsLoadDataWithRefresh(KVDataCacheRefreshPolicy policy, Instant now)
{
    // The shared state converts to a weak pointer here, so a running load does not keep it alive.
    return requestsCalendarLoad(m_dataCache, m_state, policy, now);
}

QCoro::Task<bool> RequestsDelegateImpl::requestAddEmployeeRequest(
    QDate start, QDate end, OlderRequestKind kind, std::set<std::int64_t> clientShifts, QString reason)
{
    // This is a plain function returning the cache's task, so the cancellation is thrown at the
    // call itself, not when the task is awaited. The other two writes behave alike.
    if (!m_dataCache)
        throw CancellationError();
    return m_dataCache->requestsAddRequest(start, end, kind, std::move(clientShifts), std::move(reason));
}

QCoro::Task<bool> RequestsDelegateImpl::requestUpdateEmployeeRequest(std::int64_t requestId, QString reason)
{
    if (!m_dataCache)
        throw CancellationError();
    return m_dataCache->requestsUpdateRequest(requestId, std::move(reason));
}

QCoro::Task<bool> RequestsDelegateImpl::requestsDeleteEmployeeRequest(std::int64_t requestId)
{
    if (!m_dataCache)
        throw CancellationError();
    return m_dataCache->requestsDeleteRequest(requestId);
}

} // namespace kv
