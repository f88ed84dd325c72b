#pragma once

#include <memory>

namespace kv {

class AuthCacheLayer;
class AuthorizationProtocol;
class KVWebClientHost;

/** What the rating prompt reads of the running app. The app gives the one over its graph. */
class ShiftRatingsEnvironment {
public:
    virtual ~ShiftRatingsEnvironment();

    /** The session; none when signed out. */
    [[nodiscard]] virtual std::shared_ptr<AuthCacheLayer> session() = 0;
    /** The session facade; none when signed out. */
    [[nodiscard]] virtual std::shared_ptr<AuthorizationProtocol> auth() = 0;
    [[nodiscard]] virtual bool isReachable() = 0;
    /** The older roads' clients; made after launch. */
    [[nodiscard]] virtual KVWebClientHost *webClients() = 0;
};

} // namespace kv
