/*
 * Checks the app's service registrations against real managers and layers placed over in-memory or
 * recording fakes. A fixture builds the shared objects once and hands them over in an
 * `AppServices`; each test then fills its own registry from that and compares what it resolves
 * with those objects. The last test uses a session harness instead, because it needs real logins
 * and a purge to show that a cache layer already handed out forgets the previous user.
 */
#include "shell/appmanager/appmanager.h"
#include "shell/appmanager/appmanagerinstance.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/appservices.h"
#include "shell/registry/registerallservices.h"
#include "shell/registry/registry.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/usersetting.h"

#include "fixedappmanagerenvironment.h"
#include "recordingusermanagerenvironment.h"
#include "shelltestsupport.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/employeeinfodto.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/clienttarget.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authcacheservice.h"
#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/notificationcenter.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class RegisteredServices : public testing::Test {
protected:
    // Member initialisers have already made `defaults` and `center`, so the body can pass them on.
    // The services are filled last, from the finished objects.
    RegisteredServices()
    {
        keychain = std::make_shared<KeychainGateway>(std::make_shared<InMemoryKeychainBackend>());
        userManager = std::make_shared<KVUserManager>(
            std::make_shared<test::RecordingUserManagerEnvironment>(keychain, *defaults, steps), *defaults, center);
        // The factory may run more than once, since the instance makes a new manager after the
        // cached data is cleaned. Each run builds fresh dependencies but points them at the same
        // defaults.
        appManagers = std::make_unique<AppManagerInstance>(
            [this] {
                KVAppManager::Dependencies deps;
                deps.environment = std::make_shared<test::FixedAppManagerEnvironment>();
                deps.sharedData = test::sharedDataFor(u"com.kelvaro.kelvaro"_s);
                deps.standardDefaults = defaults.get();
                return std::make_shared<KVAppManager>(std::move(deps));
            },
            center);
        services.userManager = userManager;
        // A raw pointer, as is the network manager's below: the fixture keeps ownership, and the
        // registry in each test is a local that goes first.
        services.appManager = appManagers.get();
        services.keychain = keychain;
        services.analytics = std::make_shared<test::RecordingAnalytics>();
        services.network.manager = &manager;
    }

    // Declared ahead of the managers that use it. Members are destroyed in reverse order, so the
    // defaults and the notification center outlast both managers.
    std::unique_ptr<DefaultsStore> defaults = test::freshDefaults(u"registry"_s);
    NotificationCenter center;
    QNetworkAccessManager manager;
    std::shared_ptr<KeychainGateway> keychain;
    QStringList steps;
    std::shared_ptr<KVUserManager> userManager;
    std::unique_ptr<AppManagerInstance> appManagers;
    AppServices services;
};

TEST_F(RegisteredServices, SharedObjectsAreTheAppsOwn)
{
    Registry registry([this](Registry &r) { registerAllServices(r, services); });
    EXPECT_EQ(registry.resolve<KVUserManager>(), userManager);
    EXPECT_EQ(registry.resolve<KVUserSettings>(), userManager->userSettings());
    EXPECT_EQ(registry.resolve<KeychainGatewayProtocol>(), keychain);
    // Resolved twice and compared with itself: the fixture has no object of its own to compare
    // with, but a shared registration must return the same one both times.
    EXPECT_EQ(registry.resolve<UserSettingsProtocol>(), registry.resolve<UserSettingsProtocol>());
    EXPECT_TRUE(registry.resolve<AnalyticsLoggerProtocol>());
}

TEST_F(RegisteredServices, TheAppManagerResolvedFirstIsKeptAfterTheSharedOneIsReplaced)
{
    Registry registry([this](Registry &r) { registerAllServices(r, services); });
    // Holding this pointer also keeps the old manager alive, so its replacement cannot reuse the
    // address and pass for the same object.
    const auto first = registry.resolve<KVAppManager>();
    EXPECT_EQ(first, appManagers->current());

    center.post(u"KVAppDidCleanCachedData"_s);
    EXPECT_NE(appManagers->current(), first) << "the shared manager is made anew";
    EXPECT_EQ(registry.resolve<KVAppManager>(), first) << "the registry keeps the one it made";
    EXPECT_TRUE(registry.resolve<AppManagerProtocol>());
}

TEST_F(RegisteredServices, ClientLayerKeysShareTheLaterFactoryAndEachResolutionIsNew)
{
    Registry registry([this](Registry &r) { registerAllServices(r, services); });
    const auto byProtocol = registry.resolve<ClientCacheLayerProtocol>();
    const auto byType = registry.resolve<ClientCacheLayer>();
    ASSERT_TRUE(byProtocol);
    ASSERT_TRUE(byType);
    // Both sides are brought to the protocol type, so that the comparison is between pointers to
    // the same base. They differ because every resolution makes a new layer.
    EXPECT_NE(static_cast<ClientCacheLayerProtocol *>(byType.get()), byProtocol.get());
    EXPECT_TRUE(dynamic_cast<ClientCacheLayer *>(byProtocol.get()));
    EXPECT_EQ(byType->service().environment().manager, &manager) << "layers request through the app's manager";
    // The fixture leaves `authCache` unset, so this layer must come back as none and not stop the
    // process.
    EXPECT_FALSE(registry.resolveOptional<AuthCacheLayer>()) << "no session layer was handed in";
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((registry.resolve<AuthCacheServiceProtocol, QObject *>(nullptr)));
}

// The layers the registry hands out are the session's too: a logout empties them, so the next user of
// the device is never answered from the previous user's data.
TEST(RegisteredLayers, ALogoutEmptiesThemSoTheNextUserSeesNothingOfTheFirst)
{
    test::SessionHarness harness;
    AppServices services;
    services.authCache = harness.session;
    services.network = harness.network;
    Registry registry([&services](Registry &r) { registerAllServices(r, services); });

    ASSERT_TRUE(harness.login(u"ann.ng"_s, u"Harbour-42"_s).success);
    // Resolved once and used for both users. Resolving again after the purge would give a new,
    // empty layer and prove nothing about the old one.
    const auto layer = registry.resolve<ClientCacheLayerProtocol>();
    const ClientInfoDTO first = test::await(layer->clientInfo());
    ASSERT_TRUE(first.employeeInfo);
    EXPECT_EQ(first.employeeInfo->userID, 77);

    // Only the session is purged; the test never touches the layer directly. The second answer can
    // change from user 77 to 81 only if the purge reaches layers the registry has handed out.
    test::await(harness.session->purgeAll());
    ASSERT_TRUE(harness.login(u"omar.idle"_s, u"Quay-1981"_s).success);
    const ClientInfoDTO second = test::await(layer->clientInfo());
    ASSERT_TRUE(second.employeeInfo);
    EXPECT_EQ(second.employeeInfo->userID, 81) << "the layer answered with the previous user's profile";
}

} // namespace
} // namespace kv
