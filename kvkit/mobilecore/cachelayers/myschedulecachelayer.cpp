/*
 * Answers schedule queries from short-lived caches or from the server. The get methods with
 * parameters build a key from them, pick the cache for that key and hand it with a request closure
 * to the engine's loadAsync; getConfig() has only a policy and so uses one fixed cache. Private
 * owns the four services, the caches and the one work queue the engine gets for them. purgeAll()
 * runs on that queue too, so that clearing and file writes do not overlap.
 */
#include "mobilecore/cachelayers/myschedulecachelayer.h"

#include "dto/schedule/employeescheduledto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/userjobdto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/cachelayers/perrequestcache.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/clienttarget.h"
#include "mobilecore/network/targets/employeetarget.h"
#include "mobilecore/network/targets/schedulingtarget.h"
#include "mobilecore/network/targets/shiftstarget.h"
#include "mobilecore/async/serialqueue.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

// In seconds, and shared by the caches below: an answer stored 20 seconds ago can still be used,
// one stored 40 seconds ago cannot.
constexpr double myScheduleLifeTime = 30;
// The cache names below start with this prefix, and purging deletes files by it; a cache named
// otherwise would keep files of earlier runs after a purge.
const QString myScheduleFilePrefix = QStringLiteral("MyScheduleCacheLayer-");

QString number(std::int64_t value)
{
    return QString::number(value);
}

// A shift list's request: its kind, the employee and the range.
QString shiftsKey(const QString &kind, std::int64_t employeeId, const QString &start, const QString &end)
{
    // The kind has to be in the key because the three shift caches share one file base name. For
    // employee 42 the parts are posted, 42, start, end in one cache and other-stores, 42, start,
    // end in another; without the first part both would use the same file.
    return requestKey(QStringList{kind, number(employeeId), start, end});
}

} // namespace

// Engine adopter over the shifts service; the other areas' requests go through services of their own.
// The work queue is declared last so that it is destroyed first, after the writes pending on it.
struct MyScheduleCacheLayer::Private final : Cacheable<NetworkService<ShiftsTarget>> {
    using Shifts = MyScheduleCacheLayerProtocol::Shifts;

    // The weak pointer is copied into each service, not moved, since a move would leave the later
    // ones with an empty pointer.
    Private(const NetworkEnvironment &environment, const std::weak_ptr<AuthSession> &authCache)
        : shiftsService(environment, authCache)
        , clientService(environment, authCache)
        , employeeService(environment, authCache)
        , schedulingService(environment, authCache)
    {
    }

    // The engine sees only this service; loads for the other areas reach theirs through the
    // closure they pass.
    const NetworkService<ShiftsTarget> &service() const override { return shiftsService; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            purgeQuietly(config);
            // A per-request cache added to this struct needs its own purge() here: the wildcard
            // below deletes files but does not touch values in memory.
            ownShifts.purge();
            otherStoresShifts.purge();
            pickupShifts.purge();
            userJobs.purge();
            employeeSchedule.purge();
            weekStatus.purge();
            // Files of requests made by earlier runs (or the extensions) are this layer's too.
            removeFilesQuietly(StorageType::cache, myScheduleFilePrefix + QStringLiteral("*"));
        });
    }

    // Not a coroutine itself: it returns the task of loadAsync, and key is read before that, so a
    // reference to the caller's local is enough.
    QCoro::Task<Shifts> loadShifts(
        RefreshPolicy policy, PerRequestCache<Shifts> &caches, ShiftsTarget target, const QString &key)
    {
        auto &cache = caches.at(key);
        const auto *service = &shiftsService;
        return loadAsync<Shifts>(policy, cache, [service, target] { return service->provider().asyncRequest(target); });
    }

    NetworkService<ShiftsTarget> shiftsService;
    NetworkService<ClientTarget> clientService;
    NetworkService<EmployeeTarget> employeeService;
    NetworkService<SchedulingTarget> schedulingService;
    LocalCache<ScheduleConfigDTOPtr> config{
        StorageType::cache, myScheduleFilePrefix + QStringLiteral("config"), myScheduleLifeTime};
    // Kept apart from the other two shift caches so that last() here tells of own-shift loads
    // only.
    PerRequestCache<Shifts> ownShifts{
        StorageType::cache, myScheduleFilePrefix + QStringLiteral("shifts"), myScheduleLifeTime};
    PerRequestCache<Shifts> otherStoresShifts{
        StorageType::cache, myScheduleFilePrefix + QStringLiteral("shifts"), myScheduleLifeTime};
    PerRequestCache<Shifts> pickupShifts{
        StorageType::cache, myScheduleFilePrefix + QStringLiteral("shifts"), myScheduleLifeTime};
    PerRequestCache<std::vector<UserJobDTO>> userJobs{
        StorageType::cache, myScheduleFilePrefix + QStringLiteral("userJobs"), myScheduleLifeTime};
    PerRequestCache<std::vector<EmployeeScheduleDTOPtr>> employeeSchedule{
        StorageType::cache, myScheduleFilePrefix + QStringLiteral("employeeSchedule"), myScheduleLifeTime};
    PerRequestCache<std::vector<ScheduleWeekStatusDTO>> weekStatus{
        StorageType::cache, myScheduleFilePrefix + QStringLiteral("schedulesStatus"), myScheduleLifeTime};
    SerialQueue queue{QStringLiteral("MyScheduleCacheLayer.work.q")};
};

MyScheduleCacheLayer::MyScheduleCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, authCache))
{
}

MyScheduleCacheLayer::~MyScheduleCacheLayer() = default;

QCoro::Task<ScheduleConfigDTOPtr> MyScheduleCacheLayer::getConfig(RefreshPolicy policy)
{
    const auto *service = &d->clientService;
    return d->loadAsync<ScheduleConfigDTOPtr>(
        policy, d->config, [service] { return service->provider().asyncRequest(ClientTarget::scheduleConfig()); });
}

QCoro::Task<std::vector<EmployeeScheduleDTOPtr>> MyScheduleCacheLayer::getEmployeeSchedule(
    std::int64_t employeeId, RefreshPolicy policy)
{
    auto &cache = d->employeeSchedule.at(requestKey(employeeId));
    const auto *service = &d->employeeService;
    return d->loadAsync<std::vector<EmployeeScheduleDTOPtr>>(policy, cache,
        [service, employeeId] { return service->provider().asyncRequest(EmployeeTarget::schedule(employeeId)); });
}

QCoro::Task<MyScheduleCacheLayer::Shifts> MyScheduleCacheLayer::getShifts(
    RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeID)
{
    const QString key = shiftsKey(QStringLiteral("posted"), employeeID, startDate, endDate);
    return d->loadShifts(policy, d->ownShifts, ShiftsTarget::postedShifts(employeeID, startDate, endDate), key);
}

QCoro::Task<MyScheduleCacheLayer::Shifts> MyScheduleCacheLayer::getOtherStoresShifts(
    RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeID)
{
    const QString key = shiftsKey(QStringLiteral("other-stores"), employeeID, startDate, endDate);
    return d->loadShifts(
        policy, d->otherStoresShifts, ShiftsTarget::otherStoresShifts(employeeID, startDate, endDate), key);
}

QCoro::Task<MyScheduleCacheLayer::Shifts> MyScheduleCacheLayer::getPossiblePickupsShifts(
    RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeID)
{
    const QString key = shiftsKey(QStringLiteral("possible-pickups"), employeeID, startDate, endDate);
    return d->loadShifts(
        policy, d->pickupShifts, ShiftsTarget::possiblePickupsShifts(employeeID, startDate, endDate), key);
}

QCoro::Task<std::vector<UserJobDTO>> MyScheduleCacheLayer::getUserJobs(
    RefreshPolicy policy, std::optional<std::int64_t> empId)
{
    // A missing id gets a key of its own from the word all, so that answer is not mixed with the
    // one for an employee id, 0 included.
    auto &cache = d->userJobs.at(empId ? requestKey(*empId) : requestKey(QStringList{QStringLiteral("all")}));
    const auto *service = &d->clientService;
    return d->loadAsync<std::vector<UserJobDTO>>(
        policy, cache, [service, empId] { return service->provider().asyncRequest(ClientTarget::jobs(empId)); });
}

QCoro::Task<std::vector<ScheduleWeekStatusDTO>> MyScheduleCacheLayer::getWeekStatus(
    RefreshPolicy policy, QString startDate, QString endDate)
{
    // Both ends are part of the key, so two ranges with the same start but different ends are
    // cached separately.
    auto &cache = d->weekStatus.at(requestKey(QStringList{startDate, endDate}));
    const auto *service = &d->schedulingService;
    return d->loadAsync<std::vector<ScheduleWeekStatusDTO>>(policy, cache, [service, startDate, endDate] {
        return service->provider().asyncRequest(SchedulingTarget::weekScheduleStatus(startDate, endDate));
    });
}

std::optional<QDateTime> MyScheduleCacheLayer::getShiftsLastUpdatedDate() const
{
    // Null until own shifts have been requested. After that the date belongs to the range asked
    // for last, which may have no stored answer yet and then gives none too.
    const auto *last = d->ownShifts.last();
    return last ? last->lastRefresh() : std::nullopt;
}

void MyScheduleCacheLayer::purgeAll()
{
    d->purgeAll();
}

// The same queue the engine works with, so work added by a caller is ordered with the cache
// writes.
SerialQueue &MyScheduleCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
