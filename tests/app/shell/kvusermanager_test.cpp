#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"

#include "shelltestsupport.h"

#include "kvkit/mobilecore/session/awaittask.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing::ElementsAre;

namespace kv {
namespace {

// A step that finishes when the test sets its event.
QCoro::Task<void> until(std::shared_ptr<AsyncEvent> event)
{
    AsyncEvent &awaited = *event;
    co_await awaited;
}

QCoro::Task<void> finishedStep()
{
    co_return;
}

QCoro::Task<void> failing()
{
    throw std::runtime_error("the server refused");
    co_return;
}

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
        s.serverLogout = [this] {
            steps << u"serverLogout"_s;
            return until(serverAnswered);
        };
        s.hasPermission181 = [this] { return permission181; };
        s.deleteAllCookies = step(u"cookies"_s);
        s.unloadAutoPickups = step(u"autoPickups"_s);
        s.removeShiftLocationReminders = step(u"shiftLocation"_s);
        s.unregisterForRemoteNotifications = step(u"unregisterPush"_s);
        s.purgeOfflineRequestCache = step(u"offlineRequests"_s);
        s.purgeAllCachedData = step(u"dataCache"_s);
        s.resetShiftRatingsAutoCheck = step(u"shiftRatings"_s);
        s.purgeAuthData = [this] {
            steps << u"purgeAuthData"_s;
            return finishedStep();
        };
        s.stopMessagingSDK = step(u"stopMessaging"_s);
        s.resetAnalytics = step(u"resetAnalytics"_s);
        s.reloadWidgetTimelines = step(u"reloadWidget"_s);
        return s;
    }

    std::unique_ptr<DefaultsStore> defaults = test::freshDefaults(u"usermanager"_s);
    std::shared_ptr<KeychainGateway> keychain;
    NotificationCenter center;
    std::shared_ptr<AsyncEvent> serverAnswered = std::make_shared<AsyncEvent>();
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
    QTest::qWait(20);
    EXPECT_THAT(steps, ElementsAre(u"serverLogout"_s)) << "nothing is flushed before the server answers";
    serverAnswered->set();

    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 5000));
    EXPECT_THAT(steps,
        ElementsAre(u"serverLogout"_s, u"autoPickups"_s, u"shiftLocation"_s, u"unregisterPush"_s, u"offlineRequests"_s,
            u"dataCache"_s, u"shiftRatings"_s, u"purgeAuthData"_s, u"stopMessaging"_s, u"resetAnalytics"_s,
            u"reloadWidget"_s, u"completion"_s));
}

TEST_F(UserManagerTest, SingleSignOnLogoutSkipsTheServer)
{
    KVUserManager manager(recordingServices(), *defaults, center);
    test::await(manager.ssoLogout());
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
        test::await(manager.flushCachedUserSettings());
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

    test::await(manager.ssoLogout());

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
    auto purged = std::make_shared<AsyncEvent>();
    services.purgeAuthData = [purged] { return until(purged); };
    KVUserManager manager(services, *defaults, center);
    bool completed = false;
    manager.ssoLogoutWithCompletion([&] { completed = true; });
    QTest::qWait(20);
    EXPECT_FALSE(completed);
    purged->set();
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 5000));
}

TEST_F(UserManagerTest, AFailingStepDoesNotStopTheLogoutAndADestroyedManagerGoesNoFurther)
{
    auto services = recordingServices();
    services.serverLogout = [this]() -> QCoro::Task<void> {
        steps << u"serverLogout"_s;
        return failing();
    };
    {
        KVUserManager manager(services, *defaults, center);
        test::await(manager.logout());
    }
    EXPECT_TRUE(steps.contains(u"purgeAuthData"_s)) << "a refused server sign-out still flushes";
    EXPECT_EQ(steps.last(), u"reloadWidget"_s);

    steps.clear();
    auto manager = std::make_unique<KVUserManager>(recordingServices(), *defaults, center);
    auto logout = manager->logout();
    manager.reset(); // while the server is asked
    serverAnswered->set();
    test::await(std::move(logout));
    EXPECT_THAT(steps, ElementsAre(u"serverLogout"_s));
}

} // namespace
} // namespace kv
