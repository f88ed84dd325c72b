#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"

#include "shelltestsupport.h"

#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing::ElementsAre;

namespace kv {
namespace {

class UserManagerTest : public testing::Test, protected test::StepLog {
protected:
    UserManagerTest()
    {
        keychain = std::make_shared<KeychainGateway>(std::make_shared<InMemoryKeychainBackend>());
        QCoro::waitFor(keychain->load());
    }

    // Every step records its name; the server sign-out finishes when the test says so.
    KVUserManager::Services recordingServices()
    {
        KVUserManager::Services s;
        s.makeUserSettings = [this] {
            ++settingsMade;
            return std::make_shared<KVUserSettings>(keychain, *defaults, KVUserSettings::Session{});
        };
        s.serverLogout = [this](KVUserManager::Completion done) {
            steps << u"serverLogout"_s;
            pendingServerLogout = std::move(done);
        };
        s.hasPermission181 = [this] { return permission181; };
        s.deleteAllCookies = step(u"cookies"_s);
        s.unloadAutoPickups = step(u"autoPickups"_s);
        s.removeShiftLocationReminders = step(u"shiftLocation"_s);
        s.unregisterForRemoteNotifications = step(u"unregisterPush"_s);
        s.purgeOfflineRequestCache = step(u"offlineRequests"_s);
        s.purgeAllCachedData = step(u"dataCache"_s);
        s.resetShiftRatingsAutoCheck = step(u"shiftRatings"_s);
        s.purgeAuthData = [this](KVUserManager::Completion done) {
            steps << u"purgeAuthData"_s;
            done();
        };
        s.stopMessagingSDK = step(u"stopMessaging"_s);
        s.resetAnalytics = step(u"resetAnalytics"_s);
        s.reloadWidgetTimelines = step(u"reloadWidget"_s);
        return s;
    }

    std::unique_ptr<DefaultsStore> defaults = test::freshDefaults(u"usermanager"_s);
    std::shared_ptr<KeychainGateway> keychain;
    NotificationCenter center;
    KVUserManager::Completion pendingServerLogout;
    bool permission181 = false;
    int settingsMade = 0;
};

TEST_F(UserManagerTest, LogoutSignsOutThenFlushesInOrderThenResetsTheClients)
{
    KVUserManager manager(recordingServices(), *defaults, center);
    bool completed = false;
    manager.logoutWithCompletion([&] {
        steps << u"completion"_s;
        completed = true;
    });
    EXPECT_THAT(steps, ElementsAre(u"serverLogout"_s)) << "nothing is flushed before the server answers";
    ASSERT_TRUE(pendingServerLogout);
    pendingServerLogout();

    EXPECT_TRUE(completed);
    EXPECT_THAT(steps,
        ElementsAre(u"serverLogout"_s, u"autoPickups"_s, u"shiftLocation"_s, u"unregisterPush"_s, u"offlineRequests"_s,
            u"dataCache"_s, u"shiftRatings"_s, u"purgeAuthData"_s, u"stopMessaging"_s, u"resetAnalytics"_s,
            u"reloadWidget"_s, u"completion"_s));
}

TEST_F(UserManagerTest, SingleSignOnLogoutSkipsTheServer)
{
    KVUserManager manager(recordingServices(), *defaults, center);
    manager.ssoLogoutWithCompletion();
    EXPECT_FALSE(steps.contains(u"serverLogout"_s));
    EXPECT_TRUE(steps.contains(u"purgeAuthData"_s));
    EXPECT_EQ(steps.last(), u"reloadWidget"_s);
}

TEST_F(UserManagerTest, IdentityProviderCookiesGoOnlyForSingleSignOnUsersWithPermission181)
{
    struct Case {
        bool sso;
        bool permission;
        bool cookiesDeleted;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        steps.clear();
        defaults->setValue(u"IsSSOUser"_s, c.sso);
        permission181 = c.permission;
        KVUserManager manager(recordingServices(), *defaults, center);
        manager.flushCachedUserSettings();
        EXPECT_EQ(steps.contains(u"cookies"_s), c.cookiesDeleted) << c.sso << c.permission;
        if (c.cookiesDeleted) {
            EXPECT_EQ(steps.first(), u"cookies"_s);
        }
    }
}

TEST_F(UserManagerTest, FlushForgetsThePasswordAndTheSettingsObjectButKeepsTheUserName)
{
    KVUserManager manager(recordingServices(), *defaults, center);
    const auto before = manager.userSettings();
    before->setUsername(u"ann.ng"_s);
    before->setPassword(u"Harbour-42"_s);
    defaults->setValue(u"IsSSOUser"_s, true);
    defaults->setValue(u"lastSelectedStoreForSSOUserann.ng"_s, u"4021"_s);

    manager.ssoLogoutWithCompletion();

    const auto after = manager.userSettings();
    EXPECT_NE(after, before);
    EXPECT_EQ(settingsMade, 2);
    EXPECT_EQ(after->username(), u"ann.ng"_s);
    EXPECT_FALSE(after->password());
    EXPECT_FALSE(defaults->contains(u"IsSSOUser"_s));
    EXPECT_FALSE(defaults->contains(u"lastSelectedStoreForSSOUserann.ng"_s));
}

TEST_F(UserManagerTest, ClearAuthDataNoticeFlushesWithoutTouchingTheClients)
{
    KVUserManager manager(recordingServices(), *defaults, center);
    center.post(u"KVClearAuthDataNotification"_s);
    EXPECT_TRUE(steps.contains(u"purgeAuthData"_s));
    EXPECT_FALSE(steps.contains(u"stopMessaging"_s));
    EXPECT_FALSE(steps.contains(u"resetAnalytics"_s));
}

TEST_F(UserManagerTest, ACompletionWaitsForTheSessionPurge)
{
    auto services = recordingServices();
    KVUserManager::Completion pendingPurge;
    services.purgeAuthData = [&](KVUserManager::Completion done) { pendingPurge = std::move(done); };
    KVUserManager manager(services, *defaults, center);
    bool completed = false;
    manager.ssoLogoutWithCompletion([&] { completed = true; });
    EXPECT_FALSE(completed);
    ASSERT_TRUE(pendingPurge);
    pendingPurge();
    EXPECT_TRUE(completed);
}

} // namespace
} // namespace kv
