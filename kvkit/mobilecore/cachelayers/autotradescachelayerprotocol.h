#pragma once

#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>

#include <vector>

namespace kv {

class AutoTradeDTO;

/**
 * The signed-in employee's standing auto pick-up and auto release rules. The load answers from a
 * still-valid cache file under RefreshPolicy::useCache and asks the server otherwise; it throws
 * CacheableError, the request layer's errors or the decoding error.
 */
class AutoTradesCacheLayerProtocol {
public:
    virtual ~AutoTradesCacheLayerProtocol();

    [[nodiscard]] virtual QCoro::Task<std::vector<AutoTradeDTO>> getAutoTrades(RefreshPolicy policy) = 0;

    /** Forgets this layer's cached answers, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
