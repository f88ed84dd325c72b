#pragma once

#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <vector>

namespace kv {

struct OfferModelDTO;

/**
 * The shifts offered to an employee. Loads answer from a still-valid cache file under
 * RefreshPolicy::useCache and ask the server otherwise; they throw CacheableError (no connection, no
 * content), the request layer's errors or the decoding error.
 */
class OffersCacheLayerProtocol {
public:
    virtual ~OffersCacheLayerProtocol();

    [[nodiscard]] virtual QCoro::Task<std::vector<OfferModelDTO>> getOffers(
        std::int64_t employeeId, RefreshPolicy policy)
        = 0;
    /** The offers of the period between the two date texts. */
    [[nodiscard]] virtual QCoro::Task<std::vector<OfferModelDTO>> getOffersForPeriod(
        std::int64_t employeeId, QString startDate, QString endDate, RefreshPolicy policy)
        = 0;

    /** Forgets this layer's cached answers, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
