#pragma once

#include <memory>

namespace kv {

class AuthCacheLayer;
class AppManagerInstance;
class KeychainGateway;
class KVUserManager;
class ProductAnalyticsClient;
class ReachabilityBridge;

/** The app-wide objects built once in main that the registry hands out. Pointers must outlive the registry. */
struct AppServices {
    std::shared_ptr<KVUserManager> userManager;
    AppManagerInstance *appManager = nullptr;
    /** The process's session layer; none before the session exists. */
    std::shared_ptr<AuthCacheLayer> authCache;
    std::shared_ptr<KeychainGateway> keychain;
    ReachabilityBridge *reachability = nullptr;
    std::shared_ptr<ProductAnalyticsClient> analytics;
};

} // namespace kv
