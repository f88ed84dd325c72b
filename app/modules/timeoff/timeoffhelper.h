#pragma once

#include "dto/timeoff/ptobalance.h"
#include "dto/timeoff/ptotypedto.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>
#include <QMutex>
#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kv {

class KVDataCache;
class TimeOffCacheLayerProtocol;

/**
 * The employee's paid-time-off balances and reason types, loaded together with the data cache's
 * requests: one load asks for all three at once and stores the balances (sorted by description) and
 * the types of that employee only when all three arrived.
 */
class TimeOffHelper {
public:
    TimeOffHelper(QPointer<KVDataCache> dataCache, std::shared_ptr<TimeOffCacheLayerProtocol> layer);

    /**
     * Reloads the requests (always from the server), the balances (always from the server) and the reason
     * types (by `policy`) at once. Throws the failure of the first of them, in that order, after all three
     * have ended; nothing is stored then and the earlier lists stay.
     */
    [[nodiscard]] QCoro::Task<void> loadTimeOffData(RefreshPolicy policy, std::int64_t employeeId);

    [[nodiscard]] std::vector<PTOTypeDTOPtr> ptoReasonTypes(std::int64_t employeeId) const;
    [[nodiscard]] std::vector<PTOBalancePtr> ptoBalances(std::int64_t employeeId) const;

    /** Stable, by description as plain code points (capitals first; equal descriptions keep their order). */
    [[nodiscard]] static std::vector<PTOBalancePtr> sortedBalances(std::vector<PTOBalancePtr> balances);

    /** What the loads store; shared with a load under way, so a load outlives nothing it writes. */
    struct Stored {
        mutable QMutex mutex;
        std::map<std::int64_t, std::vector<PTOTypeDTOPtr>> reasonTypes;
        std::map<std::int64_t, std::vector<PTOBalancePtr>> balances;
    };

private:
    QPointer<KVDataCache> m_dataCache;
    std::shared_ptr<TimeOffCacheLayerProtocol> m_layer;
    std::shared_ptr<Stored> m_stored;
};

} // namespace kv
