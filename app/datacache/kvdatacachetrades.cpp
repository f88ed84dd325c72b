// The employee's shift trades in the module data cache, and the coworkers' shifts one of the employee's
// shifts can be swapped with.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/threadhop.h"
#include "services/kvrequestservice.h"
#include "services/kvtradeservices.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

/** The shift and day the swap candidates were asked for. */
QString swapsKey(std::int64_t shiftId, QDate date)
{
    // The shift id alone is not enough: the same id asked for on another day gives another key.
    // For shift 42 the key ends in /42.
    return KVRequestService::pathDate(date) + QLatin1Char('/') + QString::number(shiftId);
}

} // namespace

QCoro::Task<bool> KVDataCache::tradeCancelReleaseShift(std::int64_t shiftId, QDate date)
{
    // envelopeWrite supplies the context, and the lambda builds the trade service for that one
    // call. The arguments are captured by value, so they do not depend on this method's
    // parameters. The text is this method's own name and has to be changed with it.
    auto write = envelopeWrite(
        [shiftId, date](
            const KVWebServiceContext &context) { return KVTradeServices(context).cancelRelease(date, shiftId); },
        nullptr, "tradeCancelReleaseShift");
    // The verdict is passed on as it is. This method does not touch the held swap candidates.
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::tradePickupShift(std::int64_t shiftId, QString reason, QDate date)
{
    auto write = envelopeWrite(
        [shiftId, reason, date](
            const KVWebServiceContext &context) { return KVTradeServices(context).pickupShift(reason, date, shiftId); },
        nullptr, "tradePickupShift");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::tradeCancelPickupShift(std::int64_t shiftId, QDate date)
{
    auto write = envelopeWrite(
        [shiftId, date](
            const KVWebServiceContext &context) { return KVTradeServices(context).cancelPickup(date, shiftId); },
        nullptr, "tradeCancelPickupShift");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::tradeReleaseShift(
    std::int64_t shiftId, QString reason, std::int64_t reasonCode, QDate date, std::optional<std::int64_t> employeeId)
{
    auto write = envelopeWrite(
        [shiftId, reason, reasonCode, date, employeeId](const KVWebServiceContext &context) {
            // The service takes its arguments in another order than this method. shiftId and
            // reasonCode have the same type, so exchanging them would compile without a warning.
            return KVTradeServices(context).releaseShift(reason, date, shiftId, reasonCode, employeeId);
        },
        nullptr, "tradeReleaseShift");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::tradeSwapShift(
    std::int64_t shiftId, std::int64_t swapShiftId, QString reason, std::int64_t reasonCode, QDate date)
{
    auto write = envelopeWrite(
        [shiftId, swapShiftId, reason, reasonCode, date](const KVWebServiceContext &context) {
            // Three neighbouring arguments are 64-bit integers here. The employee's own shift
            // comes first, then the coworker's, then the reason code.
            return KVTradeServices(context).swapShift(date, shiftId, swapShiftId, reasonCode, reason);
        },
        nullptr, "tradeSwapShift");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::tradeAcceptSwapShift(std::int64_t shiftId, std::int64_t tradeId, QDate date)
{
    // The shift and the trade are different ids of one type, and their order in the call is the
    // only thing that keeps them apart.
    auto write = envelopeWrite(
        [shiftId, tradeId, date](
            const KVWebServiceContext &context) { return KVTradeServices(context).acceptSwap(date, shiftId, tradeId); },
        nullptr, "tradeAcceptSwapShift");
    const bool taken = co_await std::move(write);
    co_return taken;
}

// The values are matched to the source's members by position, so reordering those members would
// change this area's behaviour without touching this line.
const DataCacheAreaSource<std::shared_ptr<const older::AvailableShiftsParser>> swappableShiftsSource{
    DataCacheKey::swappableShifts, nullptr, nullptr, KVDataCache::Gate::evenOffline, false, true, true};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::tradeLoadAvailableSwaps(std::int64_t shiftId, QDate date)
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    // The contacts are read once, when the load starts, and given to the step that sorts the
    // answer. Contacts that change during the wait do not affect this result.
    auto load = m_results->availableSwaps.load(
        *this,
        [shiftId, date](const KVWebServiceContext &context) { return KVTradeServices(context).swaps(date, shiftId); },
        swapsKey(shiftId, date), sortedByContacts(contactsParser()));
    const KVDataCacheLoadResult result = co_await std::move(load);
    // Comes before m_common is used, since the cache may have been destroyed during the wait.
    checkCacheAlive(self);
    // A failure is both alerted and returned, so a caller that shows the result's error too would
    // report it twice. Loaded and unchanged results raise no alert.
    if (result.failed())
        m_common.alertTransferError(result.error);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::tradeLoadAvailableSwapsWithRefresh(
    KVDataCacheRefreshPolicy policy, std::int64_t shiftId, QDate date)
{
    // Uses the same key function as the load itself, so candidates held for another shift or day
    // are not taken for these. The ids are captured by value because this method returns before
    // the load has finished.
    return m_results->availableSwaps.loadWithRefresh(*this, policy, swapsKey(shiftId, date),
        [shiftId, date](KVDataCache &cache) { return cache.tradeLoadAvailableSwaps(shiftId, date); });
}

std::shared_ptr<const older::AvailableShiftsParser> KVDataCache::availableSwapsParser() const
{
    // Null when nothing is held, so callers test the pointer before reading any shifts.
    return m_results->availableSwaps.value(*this).value_or(nullptr);
}

} // namespace kv
