/*
 * Requests the user's trade records, trade shifts and possible coworkers from the server through
 * one network provider. Only the trade shifts pass through the local cache, under the caller's
 * refresh policy; the other lists are requested anew on each call. All state sits in the shared
 * Private, which gives the Cacheable base its network service, its work queue and its purge.
 */
#include "shifttradeservice.h"

#include "dto/schedule/shifttradesourcedto.h"
#include "dto/schedule/shifttradetargetdto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/shifttradestarget.h"

#include <QCoro/QCoroTask>

#include <exception>

namespace kv {

using namespace Qt::StringLiterals;

struct ShiftTradeService::Private final : Cacheable<NetworkService<ShiftTradesTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<ShiftTradesTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // Queued writes would only bring the file back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            // The lambda holds a bare `this`, so it has to run while this object is alive. The
            // trade shifts' own cache is purged before the permanent storage as a whole.
            purgeQuietly(tradeShifts);
            clearStorageQuietly(StorageType::permanent);
        });
    }

    NetworkService<ShiftTradesTarget> network;
    LocalCache<Shifts> tradeShifts{StorageType::permanent, u"ShiftTradeServiceCacheLayer-TradeShifts"_s, 30};
    // Declared last and so destroyed first, while the cache and the network service still exist.
    SerialQueue queue{u"ShiftTradeServiceCacheLayer.work.q"_s};
};

ShiftTradeService::ShiftTradeService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

ShiftTradeService::~ShiftTradeService() = default;

QCoro::Task<std::vector<ShiftTradeSourceDTO>> ShiftTradeService::getSources()
{
    // Not a coroutine itself: the provider's task goes straight to the caller, and nothing here
    // runs after the return.
    return d->network.provider().asyncRequest<std::vector<ShiftTradeSourceDTO>>(ShiftTradesTarget::sources());
}

QCoro::Task<std::vector<ShiftTradeTargetDTO>> ShiftTradeService::getTargets()
{
    return d->network.provider().asyncRequest<std::vector<ShiftTradeTargetDTO>>(ShiftTradesTarget::targets());
}

QCoro::Task<ShiftTradesDTO> ShiftTradeService::getTrades()
{
    // Both requests are under way before either is awaited; the provider is copied so that neither
    // depends on this service after the first wait.
    const Provider<ShiftTradesTarget> provider = d->network.provider();
    auto sourcesLoad = provider.asyncRequest<std::vector<ShiftTradeSourceDTO>>(ShiftTradesTarget::sources());
    auto targetsLoad = provider.asyncRequest<std::vector<ShiftTradeTargetDTO>>(ShiftTradesTarget::targets());
    ShiftTradesDTO trades;
    std::exception_ptr sourcesError;
    try {
        std::vector<ShiftTradeSourceDTO> sources = co_await std::move(sourcesLoad);
        trades.sources = std::move(sources);
    } catch (...) {
        // A catch handler may not contain co_await, so the error is kept here and the wait for the
        // targets happens after the block.
        sourcesError = std::current_exception();
    }
    if (sourcesError) {
        // The targets answer is waited for and dropped: no partial trades reach the caller.
        try {
            (void)co_await std::move(targetsLoad);
        } catch (...) {
        }
        // When both requests fail, the caller gets the sources' error and the targets' error is
        // swallowed.
        std::rethrow_exception(sourcesError);
    }
    // An exception here leaves the coroutine directly, and the sources already stored in `trades`
    // are discarded with it.
    std::vector<ShiftTradeTargetDTO> targets = co_await std::move(targetsLoad);
    trades.targets = std::move(targets);
    co_return trades;
}

QCoro::Task<ShiftTradeService::Shifts> ShiftTradeService::getTradeShifts(RefreshPolicy policy)
{
    // The fetch lambda captures this bare pointer, which does not keep Private alive and may be
    // used only while Private exists.
    Private *p = d.get();
    return p->loadAsync(
        policy, p->tradeShifts, [p] { return p->network.provider().asyncRequest(ShiftTradesTarget::shifts()); });
}

QCoro::Task<std::vector<ReleasePossibleEmployeeDTO>> ShiftTradeService::getReleasePossibleEmployees(
    std::int64_t shiftId)
{
    return d->network.provider().asyncRequest<std::vector<ReleasePossibleEmployeeDTO>>(
        ShiftTradesTarget::releasePossibleEmployees(shiftId));
}

void ShiftTradeService::purgeAll()
{
    d->purgeAll();
}

LocalCache<ShiftTradeService::Shifts> &ShiftTradeService::tradeShiftsCache()
{
    // The reference points into Private, so callers must not keep it longer than the service.
    return d->tradeShifts;
}

SerialQueue &ShiftTradeService::workQ()
{
    return d->queue;
}

} // namespace kv
