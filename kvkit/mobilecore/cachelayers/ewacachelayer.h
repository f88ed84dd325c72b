#pragma once

#include "mobilecore/cachelayers/ewacachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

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

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
