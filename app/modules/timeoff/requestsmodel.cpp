#include "requestsmodel.h"

#include "timeoffhelper.h"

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

constexpr double requestsStaleSeconds = 300;

bool requestsShareShift(const std::vector<std::int64_t> &mine, const std::vector<std::int64_t> &theirs)
{
    return std::ranges::any_of(theirs, [&mine](std::int64_t id) { return std::ranges::find(mine, id) != mine.end(); });
}

} // namespace

struct RequestsModel::Lists {
    std::vector<Request> requests;
    /** The states of the time-off requests among them (the list's own objects). */
    std::map<const older::UserRequestSet *, QString> statuses;
    std::vector<older::BlockedRequestSet> blocked;
    std::vector<older::ClientShiftModel> clientMeta;
    std::vector<older::KVRequestTypeInfoDTO> typeInfo;
    std::vector<PTOBalancePtr> balances;
    std::optional<Instant> earliest;
    QString earliestText;
    std::optional<Instant> cutOff;
    QString cutOffText;
};

RequestsModel::RequestsModel(QPointer<KVDataCache> dataCache, std::shared_ptr<TimeOffCacheLayerProtocol> timeOffLayer,
    std::shared_ptr<AuthorizationProtocol> auth, QObject *parent)
    : QObject(parent)
    , m_dataCache(dataCache)
    , m_auth(std::move(auth))
    , m_helper(std::make_shared<TimeOffHelper>(std::move(dataCache), std::move(timeOffLayer)))
    , d(std::make_unique<Lists>())
{
}

const std::vector<RequestsModel::Request> &RequestsModel::requests() const
{
    return d->requests;
}

const std::vector<older::BlockedRequestSet> &RequestsModel::blockedRequests() const
{
    return d->blocked;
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

RequestsModel::~RequestsModel() = default;

QCoro::Task<void> RequestsModel::loadData(unsigned timeOut)
{
    (void)timeOut;
    return runLoad(QPointer<RequestsModel>(this), m_helper, m_auth->userId());
}

QCoro::Task<void> RequestsModel::runLoad(
    QPointer<RequestsModel> self, std::shared_ptr<TimeOffHelper> helper, std::int64_t employeeId)
{
    std::exception_ptr failure;
    try {
        auto load = helper->loadTimeOffData(RefreshPolicy::reload, employeeId);
        co_await std::move(load);
    } catch (const CancellationError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // The screens read the lists on the main thread: they are only ever written there.
    co_await toMainThread();
    if (!self)
        throw CancellationError();
    self->processData();
    if (failure)
        std::rethrow_exception(failure);
}

void RequestsModel::processData()
{
    const auto list = m_dataCache ? m_dataCache->requestsList() : nullptr;
    const std::int64_t employeeId = m_auth->userId();
    d->requests.clear();
    d->statuses.clear();
    d->blocked.clear();
    d->clientMeta.clear();
    d->earliest.reset();
    d->cutOff.reset();
    d->earliestText.clear();
    d->cutOffText.clear();
    if (list) {
        if (list->unionRequestsSet)
            d->requests.assign(list->unionRequestsSet->begin(), list->unionRequestsSet->end());
        for (const auto &timeOff : list->timeOffRequestSets)
            if (timeOff->currentStatus)
                d->statuses[timeOff.get()] = *timeOff->currentStatus;
        d->blocked = currentBlockedDays(list->blockedRequestSets, midnight(m_auth->clientTimeZoneName()));
        d->clientMeta = list->clientShiftsMeta();
        d->earliest = list->earliestRequestDate;
        d->cutOff = list->cutOffRequestDate;
        d->earliestText = list->earliestRequestDateString();
        d->cutOffText = list->cutOffRequestDateString();
    }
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
    Q_EMIT dataChanged();
}

void RequestsModel::removeRequests(const std::set<std::int64_t> &requestIds)
{
    std::erase_if(d->requests, [this, &requestIds](const Request &r) {
        const bool gone = r->requestId && requestIds.contains(*r->requestId);
        if (gone)
            d->statuses.erase(r.get());
        return gone;
    });
    Q_EMIT dataChanged();
}

void RequestsModel::setLists(std::vector<Request> requests, std::vector<older::BlockedRequestSet> blocked,
    std::map<const older::UserRequestSet *, QString> statuses)
{
    d->requests = std::move(requests);
    d->statuses = std::move(statuses);
    d->blocked = std::move(blocked);
    Q_EMIT dataChanged();
}

bool RequestsModel::useTimeRanges() const
{
    return m_auth->hasClientPermission(KV_PERM::requestTimeRanges);
}

bool RequestsModel::isTimeOffTypeInfoValid() const
{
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
    return !loaded || now.secondsSince(*loaded) > requestsStaleSeconds;
}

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

bool RequestsModel::isBetween(Instant date, Instant start, Instant end, bool useHours)
{
    const Calendar server = serverCalendar();
    const CalendarComponent unit = useHours ? CalendarComponent::minute : CalendarComponent::day;
    return server.compare(date, start, unit) >= 0 && server.compare(date, end, unit) <= 0;
}

bool RequestsModel::areDatesOverlapping(Instant start, Instant end, Instant otherStart, Instant otherEnd, bool useHours)
{
    return isBetween(start, otherStart, otherEnd, useHours) || isBetween(end, otherStart, otherEnd, useHours)
        || isBetween(otherStart, start, end, useHours) || isBetween(otherEnd, start, end, useHours);
}

std::vector<RequestsModel::Request> RequestsModel::overlappingRequests(const older::UserRequestSet &request) const
{
    std::vector<Request> out;
    if (!request.startDate || !request.endDate)
        return out;
    const bool useHours = useTimeRanges();
    for (const Request &other : d->requests)
        if (other->startDate && other->endDate
            && areDatesOverlapping(*request.startDate, *request.endDate, *other->startDate, *other->endDate, useHours))
            out.push_back(other);
    return out;
}

std::vector<older::BlockedRequestSet> RequestsModel::overlappingBlockedDays(const older::UserRequestSet &request) const
{
    std::vector<older::BlockedRequestSet> out;
    if (!request.startDate || !request.endDate)
        return out;
    const bool useHours = useTimeRanges();
    for (const older::BlockedRequestSet &blocked : d->blocked) {
        if (!blocked.startDate || !blocked.endDate
            || !areDatesOverlapping(*request.startDate, *request.endDate, *blocked.startDate, *blocked.endDate, useHours))
            continue;
        if (useHours) {
            out.push_back(blocked);
            continue;
        }
        for (const older::ClientShiftModel &shift : blocked.clientShifts)
            if (shift.shiftId && std::ranges::find(request.clientShifts, *shift.shiftId) != request.clientShifts.end())
                out.push_back(blocked);
    }
    return out;
}

std::optional<QString> RequestsModel::statusOf(const older::UserRequestSet &request) const
{
    const auto it = d->statuses.find(&request);
    return it == d->statuses.end() ? std::nullopt : std::optional<QString>(it->second);
}

bool RequestsModel::isDenied(const older::UserRequestSet &request) const
{
    return statusOf(request) == QStringLiteral("Denied");
}

bool RequestsModel::requestOverlaps(const older::UserRequestSet &request) const
{
    const bool overridesBlocked = request.requestTypeInfoObject && request.requestTypeInfoObject->allowOverrideBlockedDays;
    if (!overlappingBlockedDays(request).empty() && request.requestType != older::RequestKind::requestToWork
        && !overridesBlocked)
        return true;
    const bool useHours = useTimeRanges();
    for (const Request &other : overlappingRequests(request)) {
        if (isDenied(*other) || (other->requestId && other->requestId == request.requestId))
            continue;
        // The candidates already overlap at the granularity in force.
        if (useHours)
            return true;
        if (requestsShareShift(request.clientShifts, other->clientShifts))
            return true;
    }
    return false;
}

older::RequestSetDTO RequestsModel::writeModelOf(const older::UserRequestSet &request) const
{
    older::RequestSessionFacts facts;
    facts.clientId = m_auth->clientId();
    facts.userId = m_auth->userId();
    facts.hasTimeRanges = useTimeRanges();
    facts.storeTimeZone = TimeZone::named(m_auth->clientTimeZoneName()).value_or(TimeZone::device());
    return older::RequestSetDTO::requestFromSet(request, facts);
}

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

QCoro::Task<RequestsModel::Deletion> requestsModelDeletion(QPointer<KVDataCache> cache, std::vector<older::RequestSetDTO> sets)
{
    if (!cache)
        throw CancellationError();
    auto call = cache->deleteRequests(std::move(sets));
    const KVDataCache::RequestSetsDeletion done = co_await std::move(call);
    RequestsModel::Deletion deletion;
    deletion.failedRequestIds = done.failedRequestIds;
    deletion.lastFailure = done.partialFailure;
    co_return deletion;
}

} // namespace

QCoro::Task<RequestsModel::Deletion> RequestsModel::deleteRequests(std::vector<older::RequestSetDTO> sets)
{
    return requestsModelDeletion(m_dataCache, std::move(sets));
}

} // namespace kv
