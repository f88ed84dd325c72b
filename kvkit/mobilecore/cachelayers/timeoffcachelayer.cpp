/*
 * Answers an employee's paid-time-off balances and time-off types from a per-employee cache, or
 * from the server through the request service. Both loads turn the employee id into a key, pick
 * the cache of that key and hand it to loadAsync with a closure that makes the request. The cache
 * accessors build the same key, so they reach the entries the loads use. Purging goes through the
 * work queue, which orders it against cache writes.
 */
#include "mobilecore/cachelayers/timeoffcachelayer.h"

#include "dto/timeoff/ptobalancecontainer.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/perrequestcache.h"
#include "mobilecore/network/targets/timeofftarget.h"

#include <QCoro/QCoroTask>

namespace kv {

using namespace Qt::StringLiterals;

// The files are keyed by employee: managers load other employees' balances through the same layer.
struct TimeOffCacheLayer::Private final : Cacheable<NetworkService<TimeOffTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<TimeOffTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            balances.purge();
            reasonTypes.purge();
        });
    }

    NetworkService<TimeOffTarget> network;
    // Both caches use the same employee key, so the differing names keep one employee's balances
    // and types apart.
    PerRequestCache<PTOBalanceContainer> balances{StorageType::cache, u"TimeOffCacheLayer-ptoBalances"_s, 300};
    PerRequestCache<std::vector<PTOTypeDTOPtr>> reasonTypes{
        StorageType::cache, u"TimeOffCacheLayer-ptoReasonTypes"_s, 300};
    SerialQueue queue{u"TimeOffCacheLayer.work.q"_s};
};

TimeOffCacheLayer::TimeOffCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

TimeOffCacheLayer::~TimeOffCacheLayer() = default;

QCoro::Task<std::vector<PTOBalancePtr>> TimeOffCacheLayer::ptoBalance(RefreshPolicy policy, std::int64_t employeeId)
{
    Private *p = d.get();
    auto load = p->loadAsync<PTOBalanceContainer>(policy, p->balances.at(requestKey(employeeId)),
        [p, employeeId] { return p->network.provider().asyncRequest(TimeOffTarget::ptoBalances(employeeId)); });
    // The cache holds the whole container, not the bare list, so this method has to wait for the
    // load and unwrap `value`; ptoReasonTypes can return its task unchanged.
    const PTOBalanceContainer container = co_await std::move(load);
    co_return container.value;
}

QCoro::Task<std::vector<PTOTypeDTOPtr>> TimeOffCacheLayer::ptoReasonTypes(RefreshPolicy policy, std::int64_t employeeId)
{
    Private *p = d.get();
    return p->loadAsync<std::vector<PTOTypeDTOPtr>>(policy, p->reasonTypes.at(requestKey(employeeId)),
        [p, employeeId] { return p->network.provider().asyncRequest(TimeOffTarget::ptoTypes(employeeId)); });
}

LocalCache<PTOBalanceContainer> &TimeOffCacheLayer::ptoBalancesCache(std::int64_t employeeId)
{
    // The key must stay the one ptoBalance uses: a different one would hand out an unrelated
    // entry.
    return d->balances.at(requestKey(employeeId));
}

LocalCache<std::vector<PTOTypeDTOPtr>> &TimeOffCacheLayer::ptoReasonTypesCache(std::int64_t employeeId)
{
    return d->reasonTypes.at(requestKey(employeeId));
}

void TimeOffCacheLayer::purgeAll()
{
    d->purgeAll();
}

const NetworkService<TimeOffTarget> &TimeOffCacheLayer::service() const
{
    return d->network;
}

SerialQueue &TimeOffCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
