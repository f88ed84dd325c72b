#pragma once

// The state of AuthCacheLayer, shared by its source files.

#include "mobilecore/async/serialqueue.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/session/authcachelayer.h"

#include <QMutex>

namespace kv {

struct IdmConfigDTO;

struct AuthCacheLayer::Private {
    std::shared_ptr<AuthCacheServiceProtocol> service;
    std::shared_ptr<KeychainGatewayProtocol> keychain;
    NetworkEnvironment network;
    ReachabilityBridge *reachability = nullptr; ///< the environment's
    std::shared_ptr<SharedData> sharedData;

    std::shared_ptr<LocalCache<IdmConfigDTO>> idmConfigCache;
    std::shared_ptr<LocalCache<IdmConfigDTO>> globalProfileConfigCache;
    std::shared_ptr<LocalCache<std::vector<IdmConfigDTO>>> samlCompaniesCache;

    mutable QMutex mutex; // guards everything below
    AuthenticatedPtr authenticated;
    std::optional<QString> clientPod;
    std::optional<HttpHeaders> apiHeaders;
    bool isAuthInProgress = false;
    bool forceTokenRefresh = false;
    /** The user or the app ended the session: its tokens are never renewed, until the next login. */
    bool ended = false;
    std::optional<std::set<AppModule>> allowedModules;
    /** Raised by every login and purge: a rebuild's late answer only applies to the session it started in. */
    std::uint64_t generation = 0;
    BackgroundTaskId backgroundTaskID = invalidBackgroundTask;
    std::weak_ptr<KVAuthDelegate> delegate;
    std::weak_ptr<CustomLogProxyDelegate> logDelegate;
    std::shared_ptr<ClientCacheLayerProtocol> clientLayer;
    std::shared_ptr<EmployeeCacheLayerProtocol> employeeLayer;
    std::vector<std::weak_ptr<SessionPurgeable>> purgeables;
    std::chrono::seconds networkTimeout{60};
    /** Header computations handed to workQ and not yet finished; none lets a current set answer at once. */
    int pendingHeaderComputations = 0;

    /** Runs the header computations one after another. */
    SerialQueue workQ{QStringLiteral("AuthCacheLayer.work.q"), TaskPriority::medium};
};

} // namespace kv
