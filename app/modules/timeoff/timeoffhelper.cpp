#include "timeoffhelper.h"

#include "datacache/kvdatacache.h"

#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/cachelayers/timeoffcachelayerprotocol.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <exception>

namespace kv {

/** How one of the gathered loads ended: its failure, or none. */
struct TimeOffHelperOutcome {
    std::exception_ptr failure;
};

namespace {

// The requests load of the data cache, its failure thrown like the other two loads'.
QCoro::Task<void> timeOffHelperRequests(QPointer<KVDataCache> cache)
{
    if (!cache)
        throw CancellationError();
    auto load = cache->requestsAndTimeOffLoadWithRefresh(KVDataCacheRefreshPolicy::always);
    const KVDataCacheLoadResult result = co_await std::move(load);
    if (result.error)
        std::rethrow_exception(result.error);
}

// A load of the time-off layer: an answer without content is an empty list.
template <class T> QCoro::Task<std::vector<T>> timeOffHelperListOrEmpty(QCoro::Task<std::vector<T>> task)
{
    std::vector<T> values;
    try {
        auto pending = std::move(task);
        values = co_await std::move(pending);
    } catch (const CacheableError &e) {
        if (e.kind() != CacheableError::noContent)
            throw;
    }
    co_return values;
}

// Ends the task and gives its failure, if any; a cancellation passes on.
template <class T> QCoro::Task<TimeOffHelperOutcome> timeOffHelperFailureOf(QCoro::Task<T> task)
{
    TimeOffHelperOutcome outcome;
    try {
        auto pending = std::move(task);
        co_await std::move(pending);
    } catch (const CancellationError &) {
        throw;
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

// Keeps the task's value where the gathering load reads it.
template <class T> QCoro::Task<void> timeOffHelperKeep(QCoro::Task<T> task, std::shared_ptr<T> into)
{
    auto pending = std::move(task);
    T value = co_await std::move(pending);
    *into = std::move(value);
}

// The three loads of one reload, started together; each keeps its value for the reader.
QCoro::Task<void> timeOffHelperLoad(QPointer<KVDataCache> cache, std::shared_ptr<TimeOffCacheLayerProtocol> layer,
    std::shared_ptr<TimeOffHelper::Stored> stored, RefreshPolicy policy, std::int64_t employeeId)
{
    auto balancesValue = std::make_shared<std::vector<PTOBalancePtr>>();
    auto typesValue = std::make_shared<std::vector<PTOTypeDTOPtr>>();
    auto requests = timeOffHelperFailureOf(timeOffHelperRequests(cache));
    auto balances = timeOffHelperFailureOf(timeOffHelperKeep(
        timeOffHelperListOrEmpty(layer->ptoBalance(RefreshPolicy::reload, employeeId)), balancesValue));
    auto types = timeOffHelperFailureOf(
        timeOffHelperKeep(timeOffHelperListOrEmpty(layer->ptoReasonTypes(policy, employeeId)), typesValue));

    // Every load ends before the outcome is known, in the order requests, balances, types.
    const TimeOffHelperOutcome requestsOutcome = co_await std::move(requests);
    const TimeOffHelperOutcome balancesOutcome = co_await std::move(balances);
    const TimeOffHelperOutcome typesOutcome = co_await std::move(types);
    for (const TimeOffHelperOutcome &outcome : {requestsOutcome, balancesOutcome, typesOutcome})
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);

    std::vector<PTOBalancePtr> sorted = TimeOffHelper::sortedBalances(std::move(*balancesValue));
    const QMutexLocker lock(&stored->mutex);
    stored->balances[employeeId] = std::move(sorted);
    stored->reasonTypes[employeeId] = std::move(*typesValue);
}

} // namespace

TimeOffHelper::TimeOffHelper(QPointer<KVDataCache> dataCache, std::shared_ptr<TimeOffCacheLayerProtocol> layer)
    : m_dataCache(std::move(dataCache)), m_layer(std::move(layer)), m_stored(std::make_shared<Stored>())
{
}

QCoro::Task<void> TimeOffHelper::loadTimeOffData(RefreshPolicy policy, std::int64_t employeeId)
{
    return timeOffHelperLoad(m_dataCache, m_layer, m_stored, policy, employeeId);
}

std::vector<PTOTypeDTOPtr> TimeOffHelper::ptoReasonTypes(std::int64_t employeeId) const
{
    const QMutexLocker lock(&m_stored->mutex);
    const auto it = m_stored->reasonTypes.find(employeeId);
    return it == m_stored->reasonTypes.end() ? std::vector<PTOTypeDTOPtr>() : it->second;
}

std::vector<PTOBalancePtr> TimeOffHelper::ptoBalances(std::int64_t employeeId) const
{
    const QMutexLocker lock(&m_stored->mutex);
    const auto it = m_stored->balances.find(employeeId);
    return it == m_stored->balances.end() ? std::vector<PTOBalancePtr>() : it->second;
}

std::vector<PTOBalancePtr> TimeOffHelper::sortedBalances(std::vector<PTOBalancePtr> balances)
{
    std::stable_sort(balances.begin(), balances.end(), [](const PTOBalancePtr &a, const PTOBalancePtr &b) {
        return a->registerTypeDescription.normalized(QString::NormalizationForm_D)
            < b->registerTypeDescription.normalized(QString::NormalizationForm_D);
    });
    return balances;
}

} // namespace kv
