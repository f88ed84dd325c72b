/*
 * Drives KVAppDelegate through launch, pushes, links, idle time and termination with its
 * surroundings faked, and checks what it does and in which order. The environment writes named
 * steps to a list shared with the fixture, the notification center shows what is posted, and two
 * defaults stores show what is kept. Time stands still unless a test moves the clock, so idle
 * spans are exact. A test usually prepares the stores and the environment first, builds the
 * delegate from services(), calls a lifecycle method and then compares the recorded steps or
 * posts.
 */
#include "shell/launch/kvappdelegate.h"
#include "shell/launch/kvuiapplicationidle.h"

#include "recordingappdelegateenvironment.h"
#include "shelltestsupport.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTimeZone>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing::ElementsAre;

namespace kv {
namespace {

// Counts the calls the delegate makes and answers with values a test sets, so no real timer runs.
// Elapsed time is in seconds and the limit in minutes: 60 s idle before resigning puts the idle
// date one minute back, and an absence of 10 minutes stays under the limit of 15 while 16 exceeds
// it.
class FakeIdle final : public KVUIApplicationIdle {
public:
    void kvApplicationActive() override { ++activations; }
    void stopKvAppIdleTimer() override { ++stops; }
    bool shouldReactOnAppIdle() const override { return reacts; }
    double idleTimeElapsed() const override { return elapsed; }
    void showTimeOutAlertIfNeeded() override { ++alerts; }
    double mobileInactiveTimeout() const override { return 15; }

    int activations = 0;
    int stops = 0;
    int alerts = 0;
    bool reacts = true;
    double elapsed = 0;
};

// StepLog is a base rather than a member, so steps exists before env, which is built with it. The
// order of the members matters as well: delivered and now refer into env and must come after it.
class LaunchTest : public testing::Test, protected test::StepLog {
protected:
    LaunchTest()
    {
        env->group = group.get();
        // Test and environment share one event: the keychain wipe stays unfinished until a test
        // sets it.
        env->wiped = wiped;
        env->username = u"ann.ng"_s;
        env->password = u"Harbour-42"_s;
        env->hasToken = true;
        env->inactivityLogoutPermission = true;
        env->consentKey = u"consentRequired402177"_s;
        env->clock = QDateTime(QDate(2024, 7, 4), QTime(9, 0), QTimeZone::utc());
    }

    KVAppDelegate::Services services()
    {
        KVAppDelegate::Services s;
        s.notifications = &center;
        s.standardDefaults = standard.get();
        s.idle = &idle;
        s.environment = env;
        return s;
    }

    std::unique_ptr<DefaultsStore> standard = test::freshDefaults(u"launch-standard"_s);
    std::unique_ptr<DefaultsStore> group = test::freshDefaults(u"launch-group"_s);
    NotificationCenter center;
    FakeIdle idle;
    std::shared_ptr<AsyncEvent> wiped = std::make_shared<AsyncEvent>();
    std::shared_ptr<test::RecordingAppDelegateEnvironment> env
        = std::make_shared<test::RecordingAppDelegateEnvironment>(steps);
    const std::vector<QVariantMap> &delivered = env->delivered;
    // An alias, not a copy: assigning to now moves the clock that the delegate reads through env.
    QDateTime &now = env->clock;
};

// Fresh defaults hold no wasLaunchedBefore, which makes this a first launch. The launch stops at
// the wipe: until the event is set only resetKeychain may be recorded, and the other steps then
// follow in a fixed order before the callback runs.
TEST_F(LaunchTest, FirstLaunchWipesTheKeychainBeforeAnyOtherStep)
{
    KVAppDelegate app(services());
    bool launched = false;
    app.applicationDidFinishLaunching({}, [&] { launched = true; });
    // Runs the event loop for a moment, so that a launch that did not wait would get the chance to
    // record further steps.
    QTest::qWait(20);

    EXPECT_THAT(steps, ElementsAre(u"resetKeychain"_s)) << "nothing may read a session the wipe has not removed";
    EXPECT_FALSE(launched);
    wiped->set();

    ASSERT_TRUE(QTest::qWaitFor([&] { return launched; }, 5000));
    EXPECT_THAT(steps,
        ElementsAre(u"resetKeychain"_s, u"saveBiometricPassword"_s, u"initCrashReporting"_s, u"initAnalytics"_s,
            u"applyObjectStoreMigrationConfiguration"_s, u"badge=0"_s, u"initAppearance"_s,
            u"createShiftLocationManager"_s, u"initWatchSession"_s, u"initMessagingSDK"_s,
            u"registerPushNotificationCategories"_s, u"incrementRatingPromptOpenCount"_s));
    EXPECT_EQ(standard->value(u"wasLaunchedBefore"_s).toBool(), true);
}

// With wasLaunchedBefore set there is nothing to wait for, so the task is complete on return and
// needs no event loop. The server address is read from the standard defaults and must turn up in
// the group store, and without a token the biometric step is left out.
TEST_F(LaunchTest, LaterLaunchesCopyTheServerOverrideForTheExtensions)
{
    standard->setValue(u"wasLaunchedBefore"_s, true);
    standard->setValue(u"baseURL"_s, u"http://127.0.0.1:9000"_s);
    env->hasToken = false;
    KVAppDelegate app(services());
    auto launch = app.applicationDidFinishLaunching(LaunchOptions{});
    EXPECT_TRUE(launch.isReady()) << "without the wipe the whole launch runs within the call";

    EXPECT_FALSE(steps.contains(u"resetKeychain"_s));
    EXPECT_FALSE(steps.contains(u"saveBiometricPassword"_s)) << "no session, nothing to move";
    EXPECT_EQ(steps.first(), u"initCrashReporting"_s);
    EXPECT_EQ(group->value(u"baseURL"_s).toString(), u"http://127.0.0.1:9000"_s);
}

// The push is held, and the check answers true, until the menu notification arrives. That post
// delivers the push within the call and drops it, so a second menu load delivers nothing.
TEST_F(LaunchTest, ALaunchPushWaitsForTheMenuThenIsDeliveredOnce)
{
    standard->setValue(u"wasLaunchedBefore"_s, true);
    KVAppDelegate app(services());
    LaunchOptions options;
    options.remoteNotification = QVariantMap{{u"action_type"_s, u"Schedule_Posted"_s}};
    (void)app.applicationDidFinishLaunching(options);

    EXPECT_TRUE(app.shouldCheckForDeepLinkingNotificationWhenAppRestoreFromTerminatedState());
    EXPECT_TRUE(delivered.empty());
    center.post(u"KVAppDidLoadMagicMenu"_s);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].value(u"action_type"_s).toString(), u"Schedule_Posted"_s);
    EXPECT_FALSE(app.shouldCheckForDeepLinkingNotificationWhenAppRestoreFromTerminatedState());
    center.post(u"KVAppDidLoadMagicMenu"_s);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(LaunchTest, OnlyTheTimeOffUserActivityIsKept)
{
    standard->setValue(u"wasLaunchedBefore"_s, true);
    struct Case {
        QString type;
        bool pending;
    };
    // A new delegate for each type, so the activity kept in the first round cannot make the second
    // look pending.
    for (const Case &c : {Case{u"Open_PTO_Request"_s, true}, Case{u"Something_Else"_s, false}}) {
        KVAppDelegate app(services());
        LaunchOptions options;
        options.userActivityType = c.type;
        (void)app.applicationDidFinishLaunching(options);
        EXPECT_EQ(app.shouldCheckForDeepLinkingNotificationWhenAppRestoreFromTerminatedState(), c.pending);
        if (c.pending) {
            EXPECT_EQ(app.remoteNotificationInfo(), KVAppDelegate::requestPTOUserActivity());
        }
    }
}

// What the app posts for a push, a link and an activity, in each application state.
TEST_F(LaunchTest, PushesLinksAndActivitiesPostDeepLinksOnlyWhileNotActive)
{
    using State = KVAppDelegate::ApplicationState;
    // A silent push needs content-available set, as the number 1 or as the text "1"; both forms
    // appear below. With 0 the silent kind is ignored, and the action_type beside it posts nothing
    // either.
    const QVariantMap schedulePush{{u"aps"_s, QVariantMap{{u"content-available"_s, 1}}},
        {u"Is_Silent_Notification"_s, u"User_Schedule_Change_Event"_s}};
    const QVariantMap broadcastPush{{u"aps"_s, QVariantMap{{u"content-available"_s, u"1"_s}}},
        {u"Is_Silent_Notification"_s, u"Broadcast_Message_Posted"_s}};
    const QVariantMap consentPush{{u"aps"_s, QVariantMap{{u"content-available"_s, 1}}},
        {u"Is_Silent_Notification"_s, u"Schedule_Change_Consent_Required"_s}};
    const QVariantMap notSilent{{u"aps"_s, QVariantMap{{u"content-available"_s, 0}}},
        {u"Is_Silent_Notification"_s, u"Broadcast_Message_Posted"_s}, {u"action_type"_s, u"New_Message"_s}};
    const QVariantMap engagementPush{{u"ab"_s, QVariantMap{{u"c"_s, u"campaign"_s}}},
        {u"aps"_s, QVariantMap{{u"alert"_s, u"New deals"_s}}}, {u"action_type"_s, u"New_Message"_s}};
    // Every push first disconnects the thermometers and is offered to the engagement client.
    const QStringList push{u"disconnectThermometersIfNeeded"_s, u"handleBackgroundNotificationForMessagingSDK"_s};
    // posted and steps are full expected lists, compared by order and count, so an extra post or
    // step fails the case. consent is the value the flag must have in the standard defaults
    // afterwards.
    struct Case {
        const char *name;
        State state;
        std::function<void(KVAppDelegate &)> act;
        QStringList posted;
        QStringList steps;
        bool consent = false;
    };
    const QString link = u"KVAppDidReceiveDeepLinkingPushNotification"_s;
    // The state decides what a silent push posts: in the background or inactive it is the deep
    // link, while active it is the notification of its own kind. A schedule change donates the
    // upcoming shift in both states tried, and a consent push sets the flag in both.
    const std::vector<Case> cases = {
        {"schedule change in background", State::background,
            [&](KVAppDelegate &app) { app.handleBackgroundNotification(schedulePush); }, {link},
            push + QStringList{u"donateUpcomingShift"_s}},
        {"schedule change while active", State::active,
            [&](KVAppDelegate &app) { app.handleBackgroundNotification(schedulePush); },
            {u"KVAppDelegateDidScheduleChangedNotification"_s}, push + QStringList{u"donateUpcomingShift"_s}},
        {"broadcast while active", State::active,
            [&](KVAppDelegate &app) { app.handleBackgroundNotification(broadcastPush); },
            {u"KVAppDelegateDidBroadcastMessagesChangedNotification"_s}, push},
        {"consent while inactive", State::inactive,
            [&](KVAppDelegate &app) { app.handleBackgroundNotification(consentPush); }, {link}, push, true},
        {"consent while active", State::active,
            [&](KVAppDelegate &app) { app.handleBackgroundNotification(consentPush); },
            {u"KVAppConsentRequriedNotification"_s}, push, true},
        {"silent kind without content-available", State::active,
            [&](KVAppDelegate &app) { app.handleBackgroundNotification(notSilent); }, {}, push},
        {"engagement client's push in background", State::background,
            [&](KVAppDelegate &app) { app.handleBackgroundNotification(engagementPush); }, {}, push},
        {"widget link in background", State::background,
            [](KVAppDelegate &app) {
                // openURL answers true for each link tried here; whether a deep link is posted
                // depends on the URL's host and on the app not being active.
                EXPECT_TRUE(app.openURL(QUrl(u"kelvaro://deepLinking?action_type=Schedule_Modified"_s)));
            },
            {link}, {}},
        {"widget link while active", State::active,
            [](KVAppDelegate &app) {
                EXPECT_TRUE(app.openURL(QUrl(u"kelvaro://deepLinking?action_type=Schedule_Modified"_s)));
            },
            {}, {}},
        {"foreign link", State::inactive,
            [](KVAppDelegate &app) { EXPECT_TRUE(app.openURL(QUrl(u"kelvaro://elsewhere?action_type=Overtime"_s))); },
            {}, {}},
        {"time-off activity", State::active,
            [](KVAppDelegate &app) { EXPECT_TRUE(app.continueUserActivity(u"Open_PTO_Request"_s)); }, {link}, {}},
        {"other activity", State::inactive,
            [](KVAppDelegate &app) { EXPECT_FALSE(app.continueUserActivity(u"Browse"_s)); }, {}, {}},
        {"tapped notification while active", State::active,
            [](KVAppDelegate &app) {
                // Unlike a silent push, a tap posts the deep link even in the active state, and it
                // has the shift brought up to date.
                app.didReceiveNotificationResponse({{u"action_type"_s, u"New_Message"_s}});
            },
            {link}, {u"updateShiftToLatest"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        // The consent cases leave the flag true in the shared defaults, so it must be reset or
        // later cases that expect false would fail.
        standard->setValue(u"consentRequired402177"_s, false);
        KVAppDelegate app(services());
        // A new delegate stands for the inactive state, so only the other two need a call.
        if (c.state == State::active)
            app.applicationDidBecomeActive();
        if (c.state == State::background)
            app.applicationDidEnterBackground();
        // The steps of the act alone.
        steps.clear();
        QStringList posted;
        for (const QString &name : {link, u"KVAppDelegateDidScheduleChangedNotification"_s,
                 u"KVAppDelegateDidBroadcastMessagesChangedNotification"_s, u"KVAppConsentRequriedNotification"_s})
            center.observe(name, &app, [&posted](const Notification &n) { posted << n.name; });
        c.act(app);
        EXPECT_EQ(posted, c.posted);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(standard->value(u"consentRequired402177"_s).toBool(), c.consent);
    }
}

// A tap opens what it points at first; with a shift reminded, the alert of how long until it starts comes
// over that screen and the badge loses the tapped notification's count; the reminder is planned again.
TEST_F(LaunchTest, ATapShowsTheRemindedShiftsAlertAndPlansTheReminderAgain)
{
    struct Case {
        const char *name;
        bool tracksShift;
        QVariantMap userInfo;
        QStringList steps;
    };
    // The badge step is the count in the payload less one: 3 gives badge=2. Without a number, or
    // with no shift tracked, no badge step is recorded.
    const QVariantMap badged{{u"aps"_s, QVariantMap{{u"badge"_s, 3}}}, {u"action_type"_s, u"New_Message"_s}};
    const QVariantMap plain{{u"action_type"_s, u"New_Message"_s}};
    const QVariantMap textBadge{{u"aps"_s, QVariantMap{{u"badge"_s, u"x"_s}}}};
    const QStringList tail{u"updateShiftToLatest"_s};
    const std::vector<Case> cases = {
        {"shift tracked, badge 3", true, badged,
            QStringList{u"posted"_s, u"presentTrackedShiftAlert"_s, u"badge=2"_s} + tail},
        {"shift tracked, no badge", true, plain, QStringList{u"posted"_s, u"presentTrackedShiftAlert"_s} + tail},
        {"shift tracked, a badge that is no number", true, textBadge,
            QStringList{u"posted"_s, u"presentTrackedShiftAlert"_s} + tail},
        {"no shift tracked", false, badged, QStringList{u"posted"_s} + tail},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KVAppDelegate app(services());
        app.applicationDidBecomeActive();
        env->tracksShift = c.tracksShift;
        steps.clear();
        // Writes into the same list as the environment, so the order of post, alert, badge and
        // update is checked as one sequence.
        center.observe(u"KVAppDidReceiveDeepLinkingPushNotification"_s, &app,
            [this](const Notification &) { steps << u"posted"_s; });
        app.didReceiveNotificationResponse(c.userInfo);
        EXPECT_EQ(steps, c.steps);
    }
}

// The capture has to exist before the push is handled. The key list comes out sorted because
// QVariantMap iterates in key order, so aps is first though it was written last.
TEST_F(LaunchTest, APushIsLoggedByItsKeysOnly)
{
    KVAppDelegate app(services());
    const test::LogCapture log;
    app.handleBackgroundNotification({{u"deviceToken"_s, u"f00dcafe-token"_s}, {u"employeeName"_s, u"Ann Ng"_s},
        {u"aps"_s, QVariantMap{{u"alert"_s, u"Ann, your shift moved"_s}}}});
    const QString text = test::LogCapture::text();
    EXPECT_TRUE(text.contains(u"push received keys=[aps,deviceToken,employeeName]"_s)) << qPrintable(text);
    for (const QString &secret : {u"f00dcafe"_s, u"Ann"_s})
        EXPECT_FALSE(text.contains(secret)) << qPrintable(secret);
}

// The same activity is accepted and posted at once when nothing is pending. Here the launch push
// comes first, so the call answers false and posts nothing.
TEST_F(LaunchTest, ATimeOffActivityWaitsBehindAPendingLaunchLink)
{
    standard->setValue(u"wasLaunchedBefore"_s, true);
    KVAppDelegate app(services());
    LaunchOptions options;
    options.remoteNotification = QVariantMap{{u"action_type"_s, u"New_Message"_s}};
    (void)app.applicationDidFinishLaunching(options);
    int posted = 0;
    center.observe(u"KVAppDidReceiveDeepLinkingPushNotification"_s, &app, [&](const Notification &) { ++posted; });
    EXPECT_FALSE(app.continueUserActivity(u"Open_PTO_Request"_s));
    EXPECT_EQ(posted, 0);
}

TEST_F(LaunchTest, ForegroundAfterTheTimeOutRequestsLogoutInsteadOfRestartingTheTimer)
{
    KVAppDelegate app(services());
    QStringList posted;
    center.observe(
        u"KVAuthenticationLogoutRequestNotification"_s, &app, [&](const Notification &n) { posted << n.name; });

    // The idle date is the clock less the seconds already idle: 9:00:00 less 60 s is 8:59:00.
    // Moving the clock on by 16 minutes makes 17 minutes of idle time, over the limit of 15.
    idle.elapsed = 60;
    app.applicationWillResignActive();
    EXPECT_EQ(idle.stops, 1);
    ASSERT_TRUE(app.backgroundIdleDate());
    EXPECT_EQ(*app.backgroundIdleDate(), now.addSecs(-60));

    now = now.addSecs(qint64{16} * 60);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(posted.isEmpty()) << "posted on the next turn of the main queue";
    QCoreApplication::processEvents();
    EXPECT_EQ(posted.size(), 1);
    EXPECT_EQ(idle.alerts, 1);
    EXPECT_EQ(idle.activations, 0);
}

// Two ways to end in a restart: 10 minutes is under the limit of 15, and with reacts off even 60
// minutes does not count. activations runs on through both parts, hence 2 at the end.
TEST_F(LaunchTest, ForegroundWithinTheTimeOutOrWithoutTheRuleRestartsTheTimer)
{
    KVAppDelegate app(services());
    app.applicationWillResignActive();
    now = now.addSecs(qint64{10} * 60);
    app.applicationWillEnterForeground();
    EXPECT_EQ(idle.activations, 1);

    idle.reacts = false;
    app.applicationWillResignActive();
    now = now.addSecs(qint64{60} * 60);
    app.applicationWillEnterForeground();
    // A queued logout request would run here, so the check of alerts that follows covers it too.
    QCoreApplication::processEvents();
    EXPECT_EQ(idle.activations, 2);
    EXPECT_EQ(idle.alerts, 0);
}

TEST_F(LaunchTest, BecomingActiveClearsTheIdleDateAndAnnouncesItHalfASecondLater)
{
    KVAppDelegate app(services());
    int announced = 0;
    center.observe(u"KVApplicationDidBecomeActive"_s, &app, [&](const Notification &n) {
        ++announced;
        EXPECT_EQ(n.object, &app);
    });
    app.applicationWillResignActive();
    app.applicationDidBecomeActive();
    EXPECT_FALSE(app.backgroundIdleDate());
    EXPECT_EQ(announced, 0);
    // The announcement comes later, so the event loop has to run; two seconds leave ample room for
    // the half second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return announced == 1; }, 2000));
}

TEST_F(LaunchTest, TerminationClearsTheUsersDataUnderTheInactivityLogoutPermissionAndTheConsentFlag)
{
    standard->setValue(u"consentRequired402177"_s, true);
    int clears = 0;
    KVAppDelegate app(services());
    center.observe(u"KVClearAuthDataNotification"_s, &app, [&](const Notification &) { ++clears; });
    app.applicationWillTerminate();
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(standard->value(u"consentRequired402177"_s).toBool(), false);

    // The second delegate shares the counter, so clears staying at 1 shows that nothing is posted
    // without the permission.
    env->inactivityLogoutPermission = false;
    KVAppDelegate other(services());
    center.observe(u"KVClearAuthDataNotification"_s, &other, [&](const Notification &) { ++clears; });
    other.applicationWillTerminate();
    EXPECT_EQ(clears, 1);
}

} // namespace
} // namespace kv
