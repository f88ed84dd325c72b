#pragma once

#include "mobilecore/cachelayers/clientcachelayerprotocol.h"

#include <memory>

namespace kv {

class AuthSession;
class SerialWorkQueue;
struct ClientInfoDTO;
class ClientSettingsDTO;

/** The client (store) cache layer bound to a session: profile, settings and permissions. */
class ClientCacheLayer final : public ClientCacheLayerProtocol {
public:
    /** Cache files live for two hours (profile) and 300 seconds (settings, permissions). */
    explicit ClientCacheLayer(std::weak_ptr<AuthSession> authCache);
    ~ClientCacheLayer() override;

    [[nodiscard]] QCoro::Task<void> bootstrapAuthInfo() override;
    [[nodiscard]] LocalCache<ClientInfoDTO> &clientInfoCache() override;
    [[nodiscard]] LocalCache<ClientSettingsDTO> &settingsCache() override;
    [[nodiscard]] LocalCache<std::vector<std::int64_t>> &permissionsCache() override;
    void purgeAll() override;

    [[nodiscard]] SerialWorkQueue &workQ();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kv
