/*
 * Fetches employee data in two ways: the standby list, hidden peers and schedule inactivation go
 * through Private::load and the cache-or-fetch engine, while the two weekly id lists and the
 * current standby value are requested from the server on each call. bootstrapEmpInfo sends two
 * requests side by side and stores their results only once both are usable. Employee targets and
 * standby targets have a service each, built from the same environment and session. The preload
 * count is kept in memory only, and a purge resets it together with the caches.
 */
#include "mobilecore/cachelayers/employeecachelayer.h"

#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/schedule/vslvalue.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/cachelayers/preloadcountdto.h"
#include "mobilecore/network/commonerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/employeetarget.h"
#include "mobilecore/network/targets/voluntarystandbytarget.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/async/settle.h"

#include <QCoro/QCoroTask>

namespace kv {

using namespace Qt::StringLiterals;

namespace {
using Ids = std::vector<std::int64_t>;
using StandbyList = std::vector<VoluntaryStandbyListDTO>;
} // namespace

// As in the client layer: engine adopter, work queue declared after the caches.
struct EmployeeCacheLayer::Private final : Cacheable<NetworkService<EmployeeTarget>> {
    // The pointer is copied for `network` and then moved into `standby`. This relies on members
    // being initialised in the order of their declaration: with `standby` declared first,
    // `network` would receive an emptied pointer.
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, authCache), standby(environment, std::move(authCache))
    {
    }

    const NetworkService<EmployeeTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    // Only this layer's files; the client layer's purge clears the folder on logout.
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            // The count has neither a file nor a lifetime, so without this line the previous
            // user's number would stay until the next successful bootstrapEmpInfo.
            preloadsCount = 0;
            purgeQuietly(stores);
            purgeQuietly(standbyList);
            purgeQuietly(hiddenPeers);
            purgeQuietly(inactivation);
        });
    }

    template <class T> QCoro::Task<T> load(RefreshPolicy policy, LocalCache<T> &cache, EmployeeTarget target)
    {
        return loadAsync<T>(policy, cache, [this, target] { return network.provider().asyncRequest(target); });
    }

    NetworkService<EmployeeTarget> network;
    NetworkService<VoluntaryStandByTarget> standby;
    // Filled by bootstrapEmpInfo; no load method of this class renews it when its 300 seconds are
    // over.
    LocalCache<std::map<QString, QString>> stores{StorageType::cache, u"EmployeeCacheLayer-Stores"_s, 300};
    LocalCache<StandbyList> standbyList{StorageType::cache, u"EmployeeCacheLayer-VoluntaryStandbyList"_s, 300};
    LocalCache<Ids> hiddenPeers{StorageType::cache, u"EmployeeCacheLayer-HiddenPeers"_s, 300};
    LocalCache<Ids> inactivation{StorageType::cache, u"EmployeeCacheLayer-ScheduleInactivation"_s, 300};
    // Atomic because the purge resets it inside the task given to the queue, while preloadsCount()
    // reads it without a lock. 0 can mean a loaded count of zero as well as no count loaded yet.
    std::atomic<std::int64_t> preloadsCount{0};
    SerialQueue queue{u"EmployeeCacheLayer.work.q"_s};
};

EmployeeCacheLayer::EmployeeCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

EmployeeCacheLayer::~EmployeeCacheLayer() = default;

QCoro::Task<void> EmployeeCacheLayer::bootstrapEmpInfo()
{
    const std::weak_ptr<Private> owner = d;
    const Provider<EmployeeTarget> provider = d->network.provider();
    // Neither answer depends on the other: asked together, and both ended before either is kept.
    auto storesRequest = settled(provider.asyncRequest<std::map<QString, QString>>(EmployeeTarget::stores()));
    auto preloadRequest = settled(provider.asyncRequest<PreloadCountDTO>(EmployeeTarget::preloadCount()));
    auto stores = co_await std::move(storesRequest);
    auto preloads = co_await std::move(preloadRequest);
    const auto storesValue = stores.take();
    const std::optional<std::int64_t> count = preloads.take().preloadCount;
    // Only a missing number is an error; a count of 0 passes. The check stands before both saves,
    // so a reply without the number also leaves the stores cache and the earlier count as they
    // were, although the stores did arrive.
    if (!count)
        throw CommonError::failedParse(u"Failed to get preloadCount value"_s);
    lockOrCancel(owner)->stores.save(storesValue);
    lockOrCancel(owner)->preloadsCount = *count;
}

LocalCache<std::map<QString, QString>> &EmployeeCacheLayer::storesCache()
{
    return d->stores;
}

std::int64_t EmployeeCacheLayer::preloadsCount() const
{
    return d->preloadsCount;
}

QCoro::Task<StandbyList> EmployeeCacheLayer::loadVoluntaryStandbyList(RefreshPolicy policy)
{
    return d->load<StandbyList>(policy, d->standbyList, EmployeeTarget::voluntaryStandbyList());
}

QCoro::Task<Ids> EmployeeCacheLayer::loadHiddenPeers(RefreshPolicy policy)
{
    return d->load<Ids>(policy, d->hiddenPeers, EmployeeTarget::hiddenPeers());
}

QCoro::Task<Ids> EmployeeCacheLayer::loadScheduleInactivation(RefreshPolicy policy)
{
    return d->load<Ids>(policy, d->inactivation, EmployeeTarget::scheduleInactivation());
}

QCoro::Task<Ids> EmployeeCacheLayer::loadRequireRegularScheduleEmployees(QString weekStart)
{
    return d->network.provider().asyncRequest<Ids>(EmployeeTarget::requireRegularSchedule(std::move(weekStart)));
}

QCoro::Task<Ids> EmployeeCacheLayer::loadRequireGFEEmployees(QString weekStart)
{
    return d->network.provider().asyncRequest<Ids>(EmployeeTarget::requireGFE(std::move(weekStart)));
}

QCoro::Task<std::optional<VSLValue>> EmployeeCacheLayer::voluntaryStandby()
{
    auto request = d->standby.provider().asyncRequest(VoluntaryStandByTarget::value());
    const Response response = co_await std::move(request);
    // Three answers mean that there is no value: status 204, a body that is empty or only white
    // space, and the JSON text null, with or without white space around it. A body of " null " is
    // trimmed to "null" and gives nullopt; other bodies go to the decoder.
    if (response.statusCode == 204 || response.data.trimmed().isEmpty() || response.data.trimmed() == "null")
        co_return std::nullopt;
    co_return json::decode<VSLValue>(response.data);
}

QCoro::Task<void> EmployeeCacheLayer::updateVoluntaryStandby(VoluntaryStandbyListDTO value)
{
    auto entry = std::make_shared<const VoluntaryStandbyListDTO>(std::move(value));
    return d->standby.provider().postAsyncRequest(VoluntaryStandByTarget::update(std::move(entry)));
}

void EmployeeCacheLayer::updateVoluntaryStandby(VoluntaryStandbyListDTO value, StandbyCompletion completion)
{
    // The sent choice is the current value once the server took it.
    auto send = [](Provider<VoluntaryStandByTarget> provider, VoluntaryStandbyListDTO entry) -> QCoro::Task<VSLValue> {
        // Read now because the next line moves the entry away. The result is built from this copy
        // and not from the server's reply: sending optIn = true yields VSLValue{true} once the
        // request has succeeded.
        const bool optIn = entry.optIn;
        auto shared = std::make_shared<const VoluntaryStandbyListDTO>(std::move(entry));
        auto update = provider.postAsyncRequest(VoluntaryStandByTarget::update(std::move(shared)));
        co_await std::move(update);
        co_return VSLValue{optIn};
    };
    // Provider and entry are passed as parameters, not captured. A coroutine keeps its parameters
    // in its own frame, whereas captures would end with the lambda object when this function
    // returns, possibly before the request is done.
    auto sent = send(d->standby.provider(), std::move(value));
    completeWhenDone(std::move(sent),
        [completion = std::move(completion)](std::optional<VSLValue> result, std::exception_ptr error) {
            // The update is sent even if the caller gave no completion; then its outcome,
            // including an error, is dropped here.
            if (completion)
                completion(std::move(result), error);
        });
}

void EmployeeCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialQueue &EmployeeCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
