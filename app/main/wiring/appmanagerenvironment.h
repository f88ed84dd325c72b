#pragma once

#include "shell/appmanager/appmanagerenvironment.h"

#include <memory>

namespace kv {

class AuthCacheLayer;
class KeychainGateway;

/** The app manager over the graph's session, made at launch and read when asked, and its keychain's suite. */
class SessionAppManagerEnvironment final : public AppManagerEnvironment {
public:
    /** `session`: the graph's place of the session layer; it outlives this. */
    SessionAppManagerEnvironment(
        const std::shared_ptr<AuthCacheLayer> &session, std::shared_ptr<KeychainGateway> keychain);

    [[nodiscard]] bool isModuleEnabled(AppModule module) override;
    [[nodiscard]] DefaultsStore *groupDefaults() override;

private:
    const std::shared_ptr<AuthCacheLayer> &m_session;
    std::shared_ptr<KeychainGateway> m_keychain;
};

} // namespace kv
