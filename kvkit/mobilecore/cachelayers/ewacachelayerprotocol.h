#pragma once

#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>

namespace kv {

struct ZantoOrganizationConfigDTO;

/** The signed-in employee's pay-card (earned wage) banner configuration. */
class EWACacheLayerProtocol {
public:
    virtual ~EWACacheLayerProtocol();

    /** The configuration; throws CacheableError (no network, no content), the request's or the decoding error. */
    [[nodiscard]] virtual QCoro::Task<ZantoOrganizationConfigDTO> loadEwaBannerInfo(RefreshPolicy policy) = 0;
    [[nodiscard]] virtual LocalCache<ZantoOrganizationConfigDTO> &zantoOrganizationConfig() = 0;
    /** Forgets the cached configuration, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
