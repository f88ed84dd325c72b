#pragma once

#include "shell/deeplinking/deeplinkingenvironment.h"

#include <memory>

namespace kv {

class AuthCacheLayer;
class KVAuthorization;

/** The links' session facts over the graph's session and facade, read from their slots at each call. */
class AppDeepLinkingEnvironment final : public DeepLinkingEnvironment {
public:
    AppDeepLinkingEnvironment(
        const std::shared_ptr<AuthCacheLayer> &session, const std::shared_ptr<KVAuthorization> &authorization);

    [[nodiscard]] std::optional<bool> isModuleEnabled(AppModule module) override;
    [[nodiscard]] bool hasRosterAlertPermission() override;

private:
    const std::shared_ptr<AuthCacheLayer> &m_session;
    const std::shared_ptr<KVAuthorization> &m_authorization;
};

} // namespace kv
