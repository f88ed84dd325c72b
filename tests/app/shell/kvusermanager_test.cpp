/*
 * Checks the order and extent of KVUserManager's sign-out and flush against an environment that
 * records each step by name. A full logout ends the session, waits for the server's answer,
 * flushes the cached user data and then resets the clients; the single sign-on logout takes the
 * same road without the server, and the clear-auth-data notice runs the flush without resetting
 * messaging or analytics. The tests hold a sign-out at a chosen point with an AsyncEvent, look at
 * the steps so far, then set the event and let it finish.
 */
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"

#include "recordingusermanagerenvironment.h"
#include "shelltestsupport.h"

#include "kvkit/mobilecore/session/awaittask.h"

#include "foundation/deviceenvironment.h"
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

// Owns what a manager and its environment share: the defaults, the keychain, the notification
// centre and the list of steps. The keychain is loaded to the end in the constructor, so the tests
// start with one that is ready for use.
class UserManagerTest : public testing::Test {
protected:
    UserManagerTest()
    {
        keychain = std::make_shared<KeychainGateway>(std::make_shared<InMemoryKeychainBackend>());
        QCoro::waitFor(keychain->load());
    }

    // Every step records its name; the server sign-out finishes when the test says so.
    std::shared_ptr<test::RecordingUserManagerEnvironment> recordingEnvironment()
    {
        auto env = std::make_shared<test::RecordingUserManagerEnvironment>(keychain, *defaults, steps);
        // The event and the permission are taken over at this moment. A test that changes
        // inactivityLogoutPermission therefore has to do so before it asks for an environment; a
        // later change would not reach the one already made.
        env->serverAnswered = serverAnswered;
        env->inactivityLogoutPermission = inactivityLogoutPermission;
        environment = env;
        return env;
    }

    std::unique_ptr<DefaultsStore> defaults = test::freshDefaults(u"usermanager"_s);
    std::shared_ptr<KeychainGateway> keychain;
    NotificationCenter center;
    QStringList steps;
    // Unset at first, so a full logout stops at the server step. Once set it stays set, and later
    // sign-outs in the same test pass straight through.
    std::shared_ptr<AsyncEvent> serverAnswered = std::make_shared<AsyncEvent>();
    bool inactivityLogoutPermission = false;
    // The last environment made, for its count of settings objects.
    std::shared_ptr<test::RecordingUserManagerEnvironment> environment;
};

TEST_F(UserManagerTest, LogoutSignsOutThenFlushesInOrderThenResetsTheClients)
{
    KVUserManager manager(recordingEnvironment(), *defaults, center);
    bool completed = false;
    manager.logoutWithCompletion([&] {
        steps << u"completion"_s;
        completed = true;
    });
    // Gives the sign-out time to run as far as it can; what it has not done by then is held back
    // by the server's missing answer.
    QTest::qWait(20);
    EXPECT_THAT(steps, ElementsAre(u"endSession"_s, u"serverLogout"_s))
        << "the session ends before the server hears of it, and nothing is flushed before it answers";
    serverAnswered->set();

    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 5000));
    EXPECT_THAT(steps,
        ElementsAre(u"endSession"_s, u"serverLogout"_s, u"autoPickups"_s, u"shiftLocation"_s, u"unregisterPush"_s,
            u"offlineRequests"_s, u"dataCache"_s, u"shiftRatings"_s, u"calendar"_s, u"purgeAuthData"_s,
            u"stopMessaging"_s, u"resetAnalytics"_s, u"reloadWidget"_s, u"completion"_s));
}

// The session's end arrives by two roads at once: the second sign-out waits for the first and the server
// hears one; once that one has ended, a later sign-out runs again.
TEST_F(UserManagerTest, ASecondLogoutWhileOneRunsWaitsForItAndSignsOutNoMore)
{
    KVUserManager manager(recordingEnvironment(), *defaults, center);
    int completions = 0;
    manager.logoutWithCompletion([&] { ++completions; });
    manager.logoutWithCompletion([&] { ++completions; });
    // Both calls are under way before the server answers, so the second one really meets a running
    // sign-out.
    QTest::qWait(20);
    serverAnswered->set();
    ASSERT_TRUE(QTest::qWaitFor([&] { return completions == 2; }, 5000));
    EXPECT_EQ(steps.count(u"serverLogout"_s), 1);
    EXPECT_EQ(steps.count(u"purgeAuthData"_s), 1);

    // The server event is still set from above, so this sign-out needs no further help to finish.
    test::await(manager.logout());
    EXPECT_EQ(steps.count(u"serverLogout"_s), 2);
}

TEST_F(UserManagerTest, SingleSignOnLogoutSkipsTheServer)
{
    KVUserManager manager(recordingEnvironment(), *defaults, center);
    // Nothing sets serverAnswered in this test, so a sign-out that waited for the server would
    // hang here.
    test::await(manager.ssoLogout());
    EXPECT_FALSE(steps.contains(u"serverLogout"_s));
    EXPECT_EQ(steps.first(), u"endSession"_s);
    EXPECT_TRUE(steps.contains(u"purgeAuthData"_s));
    EXPECT_EQ(steps.last(), u"reloadWidget"_s);
}

TEST_F(UserManagerTest, IdentityProviderCookiesGoOnlyForSingleSignOnUsersWithTheInactivityLogoutPermission)
{
    struct Case {
        bool sso;
        bool permission;
        bool cookiesDeleted;
    };
    // Both conditions have to hold. The two mixed cases show that neither the marker nor the
    // permission is enough alone.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        steps.clear();
        // Written anew in each pass, because a flush can remove the marker, as the next test shows
        // for a sign-out.
        defaults->setValue(u"IsSSOUser"_s, c.sso);
        inactivityLogoutPermission = c.permission;
        KVUserManager manager(recordingEnvironment(), *defaults, center);
        test::await(manager.flushCachedUserSettings());
        EXPECT_EQ(steps.contains(u"cookies"_s), c.cookiesDeleted) << c.sso << c.permission;
        if (c.cookiesDeleted) {
            EXPECT_EQ(steps.first(), u"cookies"_s);
        }
    }
}

TEST_F(UserManagerTest, FlushForgetsThePasswordAndTheSettingsObjectButKeepsTheUserName)
{
    KVUserManager manager(recordingEnvironment(), *defaults, center);
    const auto before = manager.userSettings();
    before->setUsername(u"ann.ng"_s);
    before->setPassword(u"Harbour-42"_s);
    defaults->setValue(u"IsSSOUser"_s, true);
    // The key ends in the user name, so the name is needed to find the entry that the sign-out has
    // to remove.
    defaults->setValue(u"lastSelectedStoreForSSOUserann.ng"_s, u"4021"_s);

    test::await(manager.ssoLogout());

    const auto after = manager.userSettings();
    // The test still holds the old object, so its address cannot be reused and unequal pointers
    // prove that a new one was made.
    EXPECT_NE(after, before);
    // One object before the sign-out and one after: the manager keeps its settings object between
    // calls and replaces it after a flush.
    EXPECT_EQ(environment->settingsMade, 2);
    // The new object knows the name although nobody set it there, since the name lives in the
    // keychain and not in the object.
    EXPECT_EQ(after->username(), u"ann.ng"_s);
    EXPECT_FALSE(after->password());
    EXPECT_FALSE(defaults->contains(u"IsSSOUser"_s));
    EXPECT_FALSE(defaults->contains(u"lastSelectedStoreForSSOUserann.ng"_s));
}

TEST_F(UserManagerTest, ClearAuthDataNoticeFlushesWithoutTouchingTheClients)
{
    KVUserManager manager(recordingEnvironment(), *defaults, center);
    center.post(u"KVClearAuthDataNotification"_s);
    // Checked without running the event loop: the flush has to get as far as the purge before post
    // returns.
    EXPECT_TRUE(steps.contains(u"purgeAuthData"_s));
    EXPECT_FALSE(steps.contains(u"stopMessaging"_s));
    EXPECT_FALSE(steps.contains(u"resetAnalytics"_s));
}

TEST_F(UserManagerTest, ACompletionWaitsForTheSessionPurge)
{
    auto env = recordingEnvironment();
    auto purged = std::make_shared<AsyncEvent>();
    // Puts an event of the test's own in the way of the purge, and does so before the sign-out
    // begins, so that the sign-out is sure to stop there.
    env->purged = purged;
    KVUserManager manager(env, *defaults, center);
    bool completed = false;
    manager.ssoLogoutWithCompletion([&] { completed = true; });
    QTest::qWait(20);
    EXPECT_FALSE(completed);
    purged->set();
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 5000));
}

TEST_F(UserManagerTest, AFailingStepDoesNotStopTheLogoutAndADestroyedManagerGoesNoFurther)
{
    auto env = recordingEnvironment();
    env->serverLogoutFails = true;
    {
        KVUserManager manager(env, *defaults, center);
        test::await(manager.logout());
    }
    EXPECT_TRUE(steps.contains(u"purgeAuthData"_s)) << "a refused server sign-out still flushes";
    EXPECT_EQ(steps.last(), u"reloadWidget"_s);

    steps.clear();
    auto manager = std::make_unique<KVUserManager>(recordingEnvironment(), *defaults, center);
    // The sign-out runs up to the server call before logout returns its task, which is why two
    // steps are on record although the manager is destroyed on the next line.
    auto logout = manager->logout();
    manager.reset(); // while the server is asked
    serverAnswered->set();
    // The task outlives its manager. It has to end normally once the server answers, without
    // flushing or resetting anything.
    test::await(std::move(logout));
    EXPECT_THAT(steps, ElementsAre(u"endSession"_s, u"serverLogout"_s));
}

TEST_F(UserManagerTest, TheProfileIsTheCachedOneReadAnewElseAnEmptyOneDatedNow)
{
    DeviceEnvironment device = *DeviceEnvironment::current();
    const Instant now = Instant::fromSecondsSince1970(1720008000);
    // Everything but the clock stays as on the device. A fixed clock lets the creation date be
    // compared exactly, where a running one would have moved on between the two readings.
    device.clock = fixedClock(now);
    const ScopedDeviceEnvironment pinned(device);
    KVUserManager manager(recordingEnvironment(), *defaults, center);

    const older::UserProfileDTO none = manager.userProfile();
    EXPECT_FALSE(none.firstName);
    ASSERT_TRUE(none.creationDate);
    EXPECT_EQ(none.creationDate->secondsSince1970, now.secondsSince1970);

    older::UserProfileDTO cached;
    cached.firstName = u"Eric"_s;
    environment->profile = cached;
    EXPECT_EQ(manager.userProfile().firstName, u"Eric"_s) << "read from the cache on every call";
    environment->profile.reset();
    EXPECT_FALSE(manager.userProfile().firstName) << "the cache emptied: an empty profile again";
}

} // namespace
} // namespace kv
