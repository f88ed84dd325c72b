#pragma once

#include "mobilecore/cache/localcache.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <vector>

namespace kv {

struct ClientInfoDTO;
class ClientSettingsDTO;

/** The signed-in store's profile, settings and permissions, kept in cache files. */
class ClientCacheLayerProtocol {
public:
    virtual ~ClientCacheLayerProtocol();

    /**
     * Requests the store profile and keeps it, its settings and its permission numbers in their
     * caches; throws the request or decoding error (the caches keep what they held).
     */
    [[nodiscard]] virtual QCoro::Task<void> bootstrapAuthInfo() = 0;

    [[nodiscard]] virtual LocalCache<ClientInfoDTO> &clientInfoCache() = 0;
    [[nodiscard]] virtual LocalCache<ClientSettingsDTO> &settingsCache() = 0;
    [[nodiscard]] virtual LocalCache<std::vector<std::int64_t>> &permissionsCache() = 0;

    /** Forgets every cached value, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
