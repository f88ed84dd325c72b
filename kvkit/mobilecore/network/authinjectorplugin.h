#pragma once

#include "mobilecore/network/requestplugin.h"

#include <memory>

namespace kv {

class AuthSession;

/**
 * Puts the session's API headers on every request that is not an authentication
 * request, and asks the session for a forced token refresh after a 401 of such a
 * request (the request itself is not repeated). When that refresh ends the session,
 * the request's answer is the request layer's sessionEnded: the session says so
 * once, and no screen shows the server's refusal as its own. Holds the session
 * weakly: when it is gone, requests go out with only their own headers.
 */
class AuthInjectorPlugin : public RequestPlugin {
public:
    explicit AuthInjectorPlugin(std::weak_ptr<AuthSession> authCache);

    [[nodiscard]] QCoro::Task<UrlRequest> prepare(UrlRequest request, TargetInfo target) override;
    [[nodiscard]] QCoro::Task<RequestResult> process(RequestResult result, TargetInfo target) override;

private:
    std::weak_ptr<AuthSession> m_authCache;
};

} // namespace kv
