#pragma once

#include "mobilecore/cachelayers/ewacachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialWorkQueue;

/**
 * The pay-card banner layer bound to a session: "EWACacheLayer-ZantoOrganizationConfig", 30 seconds. The
 * onboarding token of an answer stays in memory only; the file holds the configuration without it.
 */
class EWACacheLayer final : public EWACacheLayerProtocol, public SessionPurgeable {
public:
    EWACacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~EWACacheLayer() override;

    [[nodiscard]] QCoro::Task<ZantoOrganizationConfigDTO> loadEwaBannerInfo(RefreshPolicy policy) override;
    [[nodiscard]] LocalCache<ZantoOrganizationConfigDTO> &zantoOrganizationConfig() override;
    void purgeAll() override;

    [[nodiscard]] SerialWorkQueue &workQ();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kv
