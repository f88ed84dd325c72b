#pragma once

#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialWorkQueue;

/** The preferences cache layer bound to a session; its files live 30 seconds. */
class PreferencesCacheLayer final : public PreferencesCacheLayerProtocol {
public:
    PreferencesCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~PreferencesCacheLayer() override;

    [[nodiscard]] QCoro::Task<std::vector<PreferenceDTO>> getPushEmailPreferences(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<ShowHidePreferencesDTO> getShowHidePreferences(
        RefreshPolicy policy, std::int64_t userId) override;
    void purgeAll() override;

    [[nodiscard]] SerialWorkQueue &workQ();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kv
