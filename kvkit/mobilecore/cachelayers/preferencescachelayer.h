#pragma once

#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

/** The preferences cache layer bound to a session; its files live 30 seconds. */
class PreferencesCacheLayer final : public PreferencesCacheLayerProtocol {
public:
    PreferencesCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~PreferencesCacheLayer() override;

    [[nodiscard]] QCoro::Task<std::vector<PreferenceDTO>> getPushEmailPreferences(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<ShowHidePreferencesDTO> getShowHidePreferences(
        RefreshPolicy policy, std::int64_t userId) override;
    void purgeAll() override;

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
