#pragma once

#include "dto/timeoff/ptobalance.h"
#include "dto/timeoff/ptotypedto.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <vector>

namespace kv {

struct PTOBalanceContainer;

/** An employee's paid-time-off balances and time-off types, each kept in a cache file of that employee. */
class TimeOffCacheLayerProtocol {
public:
    virtual ~TimeOffCacheLayerProtocol();

    /** The balances of the balance answer (its `value`); throws CacheableError (also noContent) or the request's error. */
    [[nodiscard]] virtual QCoro::Task<std::vector<PTOBalancePtr>> ptoBalance(
        RefreshPolicy policy, std::int64_t employeeId)
        = 0;
    /** The employee's time-off types in server order; same errors. */
    [[nodiscard]] virtual QCoro::Task<std::vector<PTOTypeDTOPtr>> ptoReasonTypes(
        RefreshPolicy policy, std::int64_t employeeId)
        = 0;

    [[nodiscard]] virtual LocalCache<PTOBalanceContainer> &ptoBalancesCache(std::int64_t employeeId) = 0;
    [[nodiscard]] virtual LocalCache<std::vector<PTOTypeDTOPtr>> &ptoReasonTypesCache(std::int64_t employeeId) = 0;

    /** Forgets the layer's cached answers, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
