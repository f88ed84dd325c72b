/*
 * Keeps the lists the time-off screens read, and passes their writes on to the data cache. A load
 * has the helper refresh the cache, then hops to the main thread, where processData copies the
 * cache's content into the private Lists and emits dataChanged. The accessors hand out that copy,
 * so they show a change only after processData or removeRequests has run. The create, update and
 * delete calls leave the copy as it is: a caller follows them with a load or with removeRequests.
 */
#include "requestsmodel.h"

#include "requestoverlaps.h"
#include "timeoffhelper.h"

#include "models/rangedblockedrequestset.h"
#include "models/requestslist.h"
#include "models/requestsets.h"

#include "datacache/kvdatacache.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "foundation/kvdatetime.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/cachelayers/timeoffcachelayerprotocol.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

namespace {

// In seconds, so five minutes; isDataStale compares the age of the last refresh with it.
constexpr double requestsStaleSeconds = 300;

} // namespace

// What one processData run produces. The requests, statuses and blocked days sit together in the
// rules, so that the overlap check works on the same data the accessors return.
struct RequestsModel::Lists {
    /** The requests, their states and the blocked days. */
    RequestOverlapRules rules;
    std::vector<older::RangedBlockedRequestSet> ranged;
    std::vector<older::ClientShiftModel> clientMeta;
    std::vector<older::KVRequestTypeInfoDTO> typeInfo;
    std::vector<PTOBalancePtr> balances;
    std::optional<Instant> earliest;
    QString earliestText;
    std::optional<Instant> cutOff;
    QString cutOffText;
};

// The cache pointer is copied into the member and then moved into the helper, so both watch the
// same cache.
RequestsModel::RequestsModel(QPointer<KVDataCache> dataCache, std::shared_ptr<TimeOffCacheLayerProtocol> timeOffLayer,
    std::shared_ptr<AuthorizationProtocol> auth, QObject *parent)
    : QObject(parent)
    , m_dataCache(dataCache)
    , m_auth(std::move(auth))
    , m_helper(std::make_shared<TimeOffHelper>(std::move(dataCache), std::move(timeOffLayer)))
    , d(std::make_unique<Lists>())
{
}

// The reference leads into the live list, which processData and removeRequests change in place.
// Take a copy before awaiting or triggering either of them, or iterators into it go stale.
const std::vector<RequestsModel::Request> &RequestsModel::requests() const
{
    return d->rules.requests;
}

const std::vector<older::BlockedRequestSet> &RequestsModel::blockedRequests() const
{
    return d->rules.blocked;
}

const std::vector<older::RangedBlockedRequestSet> &RequestsModel::rangedBlockedRequests() const
{
    return d->ranged;
}

// Turns ranges into single blocked days sorted by start. Only a range's end decides whether it
// counts: with today at the 5th, a range from the 3rd to the 6th is split and added, while one
// ending exactly at the 5th's midnight is left out.
std::vector<older::RangedBlockedRequestSet> RequestsModel::currentRangedBlockedDays(
    const std::vector<older::RangedBlockedRequestSet> &ranges, Instant storeToday, const QString &timeZoneName)
{
    std::vector<older::RangedBlockedRequestSet> days;
    for (const older::RangedBlockedRequestSet &range : ranges)
        if (range.endDate > storeToday)
            std::ranges::move(range.splitBlockedDay(timeZoneName), std::back_inserter(days));
    // Stable, so days with the same start keep the order of their ranges.
    std::ranges::stable_sort(days, {}, &older::RangedBlockedRequestSet::startDate);
    return days;
}

const std::vector<older::ClientShiftModel> &RequestsModel::clientMeta() const
{
    return d->clientMeta;
}

const std::vector<older::KVRequestTypeInfoDTO> &RequestsModel::timeOffTypeInfo() const
{
    return d->typeInfo;
}

const std::vector<PTOBalancePtr> &RequestsModel::timeOffBalances() const
{
    return d->balances;
}

std::optional<Instant> RequestsModel::earliestAvailableDate() const
{
    return d->earliest;
}

QString RequestsModel::earliestAvailableDateString() const
{
    return d->earliestText;
}

std::optional<Instant> RequestsModel::cutOffDate() const
{
    return d->cutOff;
}

QString RequestsModel::cutOffDateString() const
{
    return d->cutOffText;
}

// Defined here because the unique_ptr can delete Lists only where the struct is complete.
RequestsModel::~RequestsModel() = default;

// Not a coroutine itself: it hands runLoad all it needs by value, so the suspended load never
// depends on this object being alive.
QCoro::Task<void> RequestsModel::loadData(unsigned timeOut)
{
    (void)timeOut;
    return runLoad(QPointer<RequestsModel>(this), m_helper, m_auth->userId());
}

// Works through the guarded pointer instead of this, as the model may be destroyed while the load
// is suspended. The shared helper stays alive through the coroutine's own reference.
QCoro::Task<void> RequestsModel::runLoad(
    QPointer<RequestsModel> self, std::shared_ptr<TimeOffHelper> helper, std::int64_t employeeId)
{
    // Held until the lists are rebuilt, because a handler cannot co_await the hop to the main
    // thread.
    std::exception_ptr failure;
    try {
        auto load = helper->loadTimeOffData(RefreshPolicy::reload, employeeId);
        co_await std::move(load);
    } catch (const CancellationError &) {
        // A cancelled load leaves the lists untouched and emits nothing.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // The screens read the lists on the main thread: they are only ever written there.
    co_await toMainThread();
    // Checked after the last suspension, on the main thread; a model destroyed meanwhile ends the
    // load as cancelled.
    if (!self)
        throw CancellationError();
    // Runs after a failed load too, so the screens get what the cache still holds before the
    // caller sees the error.
    self->processData();
    if (failure)
        std::rethrow_exception(failure);
}

// Rebuilds the lists from the cache without fetching. With no cache or no request list, the
// requests, blocked days, shifts and dates end up empty.
void RequestsModel::processData()
{
    const auto list = m_dataCache ? m_dataCache->requestsList() : nullptr;
    const std::int64_t employeeId = m_auth->userId();
    d->rules.requests.clear();
    d->rules.statuses.clear();
    d->rules.blocked.clear();
    d->ranged.clear();
    d->clientMeta.clear();
    d->earliest.reset();
    d->cutOff.reset();
    d->earliestText.clear();
    d->cutOffText.clear();
    if (list) {
        if (list->unionRequestsSet)
            d->rules.requests.assign(list->unionRequestsSet->begin(), list->unionRequestsSet->end());
        // Statuses are keyed by the request object's address, not its id, so they must be cleared
        // and refilled together with the requests.
        for (const auto &timeOff : list->timeOffRequestSets)
            if (timeOff->currentStatus)
                d->rules.statuses[timeOff.get()] = *timeOff->currentStatus;
        d->rules.blocked = currentBlockedDays(list->blockedRequestSets, midnight(m_auth->clientTimeZoneName()));
        d->clientMeta = list->clientShiftsMeta();
        d->earliest = list->earliestRequestDate;
        d->cutOff = list->cutOffRequestDate;
        d->earliestText = list->earliestRequestDateString();
        d->cutOffText = list->cutOffRequestDateString();
    }
    if (const std::optional<QJsonArray> ranges = m_dataCache ? m_dataCache->rangedBlockedDays() : std::nullopt) {
        const QString zone = m_auth->clientTimeZoneName();
        d->ranged
            = currentRangedBlockedDays(older::RangedBlockedRequestSet::listFromJSON(*ranges), midnight(zone), zone);
    }
    // Types and balances come from the helper, so they are refreshed even when the cache has no
    // request list.
    d->typeInfo.clear();
    for (const PTOTypeDTOPtr &type : m_helper->ptoReasonTypes(employeeId)) {
        older::KVRequestTypeInfoDTO info;
        info.typeID = type->id;
        info.name = type->name;
        info.code = type->code;
        info.typeDescription = type->ptoTypeInfoDtoDescription;
        info.allowOverrideCutOffLimits = type->allowOverrideCutOffLimits;
        info.allowOverrideBlockedDays = type->allowOverrideBlockedDays;
        info.isSystem = type->isSystem;
        info.isDeleted = type->deleted;
        info.allowNegativeBalance = type->allowNegativeBalance;
        info.minimumHoursValue = type->minimumHoursValue;
        info.defaultHoursValue = type->defaultHoursValue;
        d->typeInfo.push_back(std::move(info));
    }
    d->balances = m_helper->ptoBalances(employeeId);
    // Emitted last, so that a slot reading several lists finds them all from the same run.
    Q_EMIT dataChanged();
}

// Takes requests out of the local copy only; the next processData fills it from the cache again. A
// request without an id always stays, and dataChanged is emitted even when nothing matched.
void RequestsModel::removeRequests(const std::set<std::int64_t> &requestIds)
{
    std::erase_if(d->rules.requests, [this, &requestIds](const Request &r) {
        const bool gone = r->requestId && requestIds.contains(*r->requestId);
        // Done while the request still exists: a leftover address could later match a new object
        // placed there.
        if (gone)
            d->rules.statuses.erase(r.get());
        return gone;
    });
    Q_EMIT dataChanged();
}

bool RequestsModel::useTimeRanges() const
{
    return m_auth->hasClientPermission(KV_PERM::requestTimeRanges);
}

bool RequestsModel::isTimeOffTypeInfoValid() const
{
    // Deleted types stay in the list with their flag set, so a list that is not empty can still be
    // invalid.
    return std::ranges::any_of(d->typeInfo, [](const older::KVRequestTypeInfoDTO &t) { return !t.isDeleted; });
}

std::optional<Instant> RequestsModel::dataLoadDate() const
{
    return m_dataCache ? m_dataCache->lastRefresh(DataCacheKey::requestsAndTimeOff) : std::nullopt;
}

std::exception_ptr RequestsModel::dataLoadError() const
{
    return m_dataCache ? m_dataCache->lastRefreshError(DataCacheKey::requestsAndTimeOff) : nullptr;
}

bool RequestsModel::isDataStale(Instant now) const
{
    const std::optional<Instant> loaded = dataLoadDate();
    // Data never loaded is stale. At exactly 300 seconds it still counts as fresh; at 301 it does
    // not.
    return !loaded || now.secondsSince(*loaded) > requestsStaleSeconds;
}

// Keeps sets that end after today's start, sorted by start date. A set without an end date is
// dropped; one without a start date sorts as a default Instant.
std::vector<older::BlockedRequestSet> RequestsModel::currentBlockedDays(
    const std::vector<older::BlockedRequestSet> &sets, Instant storeToday)
{
    std::vector<older::BlockedRequestSet> kept;
    for (const older::BlockedRequestSet &set : sets)
        if (set.endDate && *set.endDate > storeToday)
            kept.push_back(set);
    std::ranges::stable_sort(kept, [](const older::BlockedRequestSet &a, const older::BlockedRequestSet &b) {
        return a.startDate.value_or(Instant{}) < b.startDate.value_or(Instant{});
    });
    return kept;
}

// A new request starts as all day, on the earliest available date, for every shift that has an id.
// Without an earliest date, both dates and their texts stay unset.
older::UserRequestSet RequestsModel::defaultRequestForRequestType(older::RequestKind kind) const
{
    older::UserRequestSet request;
    request.startDate = d->earliest;
    request.endDate = d->earliest;
    request.requestType = kind;
    for (const older::ClientShiftModel &shift : d->clientMeta)
        if (shift.shiftId)
            request.clientShifts.push_back(*shift.shiftId);
    request.reason = QString();
    request.shiftName = localized("All Day");
    if (d->earliest) {
        request.startDateString = KVDateTime::dateStringFromDate(*d->earliest);
        request.endDateString = request.startDateString;
    }
    request.isTimeRangeAllDay = true;
    return request;
}

std::optional<QString> RequestsModel::statusOf(const older::UserRequestSet &request) const
{
    return d->rules.statusOf(request);
}

bool RequestsModel::isDenied(const older::UserRequestSet &request) const
{
    return d->rules.isDenied(request);
}

bool RequestsModel::requestOverlaps(const older::UserRequestSet &request) const
{
    // A copy, since this const method must set the time-range flag, which is read from the
    // permission at each call. The status keys still match, as copying the list keeps the same
    // request objects.
    RequestOverlapRules rules = d->rules;
    rules.useTimeRanges = useTimeRanges();
    return rules.requestOverlaps(request);
}

older::RequestSetDTO RequestsModel::writeModelOf(const older::UserRequestSet &request) const
{
    older::RequestSessionFacts facts;
    facts.clientId = m_auth->clientId();
    facts.userId = m_auth->userId();
    facts.hasTimeRanges = useTimeRanges();
    // A zone name that cannot be resolved falls back to the device's zone.
    facts.storeTimeZone = TimeZone::named(m_auth->clientTimeZoneName()).value_or(TimeZone::device());
    return older::RequestSetDTO::requestFromSet(request, facts);
}

// A plain function returning the cache's task, so with the cache gone it throws at the call
// itself, before there is a task to await. Update and single deletion work the same way.
QCoro::Task<void> RequestsModel::createRequest(older::RequestSetDTO set)
{
    if (!m_dataCache)
        throw CancellationError();
    return m_dataCache->createRequest(std::move(set));
}

QCoro::Task<void> RequestsModel::updateRequest(older::RequestSetDTO set)
{
    if (!m_dataCache)
        throw CancellationError();
    return m_dataCache->updateRequest(std::move(set));
}

QCoro::Task<void> RequestsModel::deleteRequest(older::RequestSetDTO set)
{
    if (!m_dataCache)
        throw CancellationError();
    return m_dataCache->deleteRequest(std::move(set));
}

namespace {

// A free coroutine that owns the cache pointer and the sets, so it can outlive the model. A
// missing cache is reported through the task, unlike in the single writes.
QCoro::Task<RequestsModel::Deletion> requestsModelDeletion(
    QPointer<KVDataCache> cache, std::vector<older::RequestSetDTO> sets)
{
    if (!cache)
        throw CancellationError();
    auto call = cache->deleteRequests(std::move(sets));
    const KVDataCache::RequestSetsDeletion done = co_await std::move(call);
    RequestsModel::Deletion deletion;
    deletion.failedRequestIds = done.failedRequestIds;
    // A partial failure is returned beside the failed ids instead of thrown, so the caller can
    // still tell which requests were deleted.
    deletion.lastFailure = done.partialFailure;
    co_return deletion;
}

} // namespace

QCoro::Task<RequestsModel::Deletion> RequestsModel::deleteRequests(std::vector<older::RequestSetDTO> sets)
{
    return requestsModelDeletion(m_dataCache, std::move(sets));
}

} // namespace kv
