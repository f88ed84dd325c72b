#include "shell/registry/registerallservices.h"

#include "shell/appmanager/appmanager.h"
#include "shell/client/clientservice.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/appservices.h"
#include "shell/registry/registry.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/usersetting.h"

#include "dto/account/clientinfodto.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authcacheservice.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/analyticssession.h"
#include "reachability/reachabilitybridge.h"

namespace kv {

namespace {

using Scope = Registry::Scope;

// The analytics logger stamps events with the signed-in store's profile.
class SessionAnalyticsSource final : public AnalyticsSession {
public:
    explicit SessionAnalyticsSource(std::shared_ptr<AuthCacheLayer> session) : m_session(std::move(session)) {}
    [[nodiscard]] std::shared_ptr<const ClientInfoDTO> clientInfo() const override
    {
        if (!m_session)
            return nullptr;
        auto info = m_session->clientInfo();
        return info ? std::make_shared<const ClientInfoDTO>(std::move(*info)) : nullptr;
    }

private:
    std::shared_ptr<AuthCacheLayer> m_session;
};

// A cache layer bound to the session is registered with it, so that a logout also empties this instance.
template <class Layer>
std::shared_ptr<Layer> purgedWithSession(std::shared_ptr<Layer> layer, const std::shared_ptr<AuthCacheLayer> &session)
{
    if (session)
        session->addPurgeable(layer);
    return layer;
}

// Shared objects the app owns elsewhere, handed out without taking ownership.
template <class T> std::shared_ptr<T> unowned(T *object)
{
    return std::shared_ptr<T>(object, [](T *) {});
}

} // namespace

void registerAllServices(Registry &registry, const AppServices &services)
{
    registerGlobalModule(registry, services);
    registerKitModule(registry, services);
    registerScheduleModule(registry, services);
    registerKeychainModule(registry, services);
}

void registerGlobalModule(Registry &registry, const AppServices &services)
{
    if (services.userManager) {
        registry.registerService<KVUserManager>(
            Scope::application, [user = services.userManager](Resolver &) { return user; });
        registry.registerService<KVUserSettings>(
            Scope::application, [](Resolver &r) { return r.resolve<KVUserManager>()->userSettings(); });
        registry.registerService<UserSetting, UserSettingsProtocol>(
            Scope::application, [](Resolver &r) { return std::make_shared<UserSetting>(r.resolve<KVUserSettings>()); });
    }
    if (AppManagerInstance *appManager = services.appManager) {
        registry.registerService<KVAppManager>(
            Scope::application, [appManager](Resolver &) { return appManager->current(); });
        registry.registerService<AppManager, AppManagerProtocol>(
            Scope::application, [](Resolver &r) { return std::make_shared<AppManager>(r.resolve<KVAppManager>()); });
    }
    if (ReachabilityBridge *bridge = services.network.reachability)
        registry.registerService<ReachabilityBridge>(
            Scope::application, [bridge](Resolver &) { return unowned(bridge); });
    registry.registerService<ClientService, ClientServiceProtocol>(
        Scope::application, [network = services.network](Resolver &r) {
            return std::make_shared<ClientService>(network, r.resolveOptional<AuthCacheLayer>());
        });
    if (services.analytics) {
        registry.registerService<AnalyticsLogger, AnalyticsLoggerProtocol>(
            Scope::application, [client = services.analytics](Resolver &r) {
                return std::make_shared<AnalyticsLogger>(
                    std::make_shared<SessionAnalyticsSource>(r.resolveOptional<AuthCacheLayer>()), client);
            });
    }
}

void registerKitModule(Registry &registry, const AppServices &services)
{
    if (services.authCache)
        registry.registerService<AuthCacheLayer>(
            Scope::application, [session = services.authCache](Resolver &) { return session; });
    registry.registerServiceWithArgument<AuthCacheService, QObject *, AuthCacheServiceProtocol>(
        [network = services.network](Resolver &, QObject *const &callbackQueue) {
            return std::make_shared<AuthCacheService>(network, callbackQueue);
        });
}

void registerScheduleModule(Registry &registry, const AppServices &services)
{
    registry.registerService<ClientCacheLayer, ClientCacheLayerProtocol>(
        Scope::graph, [network = services.network, edition = services.edition](Resolver &r) {
            auto session = r.resolveOptional<AuthCacheLayer>();
            return purgedWithSession(std::make_shared<ClientCacheLayer>(network, session, edition), session);
        });
    registry.registerService<EmployeeCacheLayer, EmployeeCacheLayerProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            auto session = r.resolveOptional<AuthCacheLayer>();
            return purgedWithSession(std::make_shared<EmployeeCacheLayer>(network, session), session);
        });
}

void registerKeychainModule(Registry &registry, const AppServices &services)
{
    if (services.keychain)
        registry.registerService<KeychainGateway, KeychainGatewayProtocol>(
            Scope::application, [keychain = services.keychain](Resolver &) { return keychain; });
}

} // namespace kv
