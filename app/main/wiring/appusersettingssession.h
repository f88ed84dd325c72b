#pragma once

#include "shell/user/usersettingssession.h"

#include <memory>

namespace kv {

class AuthCacheLayer;
class KVAuthorization;

/** The user's settings over the graph's session and its facade, both made at launch and read when asked. */
class AppUserSettingsSession final : public UserSettingsSession {
public:
    /** The graph's places of the session and its facade; they outlive this. */
    AppUserSettingsSession(
        const std::shared_ptr<AuthCacheLayer> &session, const std::shared_ptr<KVAuthorization> &authorization);

    [[nodiscard]] QString userIdString() override;
    [[nodiscard]] QString clientIdString() override;
    [[nodiscard]] bool shouldShowStartUpForm() override;
    [[nodiscard]] std::optional<QString> authorizationValue() override;

private:
    const std::shared_ptr<AuthCacheLayer> &m_session;
    const std::shared_ptr<KVAuthorization> &m_authorization;
};

} // namespace kv
