// Pushes shown through a notification service on a bus of the test's own: the offer buttons travel with
// the notification, a pressed button reaches the server once, and the app copes without any service.

#include "fixedauthorization.h"
#include "privatebus.h"

#include "shell/pushes/actionablepushnotificationhandler.h"
#include "shell/pushes/pushnotifications.h"
#include "usernotifications/desktopnotifier.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "mobilecore/util/notificationcenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

class DesktopPushTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!bus.isUsable())
            GTEST_SKIP() << "no dbus-daemon program to start a private bus";
        service = std::make_unique<FakeNotificationService>(bus.connect(u"kv-test-service"_s));
        notifier = std::make_unique<DesktopNotifier>(bus.connect(u"kv-test-app"_s), u"Kelvaro"_s);
        testserver::registerOfferRoutes(harness.server);
        harness.setOnline(true);
        ASSERT_TRUE(harness.login(u"ann.ng"_s, u"Harbour-42"_s).success);
        harness.server.clearRequests();

        OfferedShiftActionablePushHanlder::Services s;
        s.network = harness.network;
        s.environment = std::make_shared<FixtureEnvironment>(*this);
        s.notifications = &center;
        dispatcher = std::make_unique<ActionablePushNotificationHandler>(std::move(s));
        dispatcher->registerCategories({}, *notifier);
        pushes = std::make_unique<PushNotifications>(
            *notifier, *dispatcher, [this](const QVariantMap &info) { taps << info; });
        QObject::connect(
            pushes.get(), &PushNotifications::responseCompleted, [this](const QString &) { ++completions; });
    }

    [[nodiscard]] qsizetype answersTo(const QString &path) const { return harness.requestsTo(path); }

    static QVariantMap offerPush(const QString &offerId)
    {
        return {{u"aps"_s,
                    QVariantMap{{u"alert"_s, u"Will you take Friday's close?"_s}, {u"category"_s, u"OFFERED_SHIFT"_s}}},
            {u"long_action_id"_s, offerId}};
    }

    // The harness's session in a background app: a local notification goes to the desktop notifier.
    class FixtureEnvironment final : public OfferedShiftPushEnvironment {
    public:
        explicit FixtureEnvironment(DesktopPushTest &test) : t(test) {}
        std::weak_ptr<AuthSession> authCache() override { return t.harness.session; }
        bool isApplicationActive() override { return false; }
        void scheduleLocalNotification(const UserNotification &n, std::chrono::milliseconds delay) override
        {
            t.notifier->schedule(n, delay);
        }

    private:
        DesktopPushTest &t;
    };

    PrivateBus bus;
    SessionHarness harness;
    NotificationCenter center;
    std::unique_ptr<FakeNotificationService> service;
    std::unique_ptr<DesktopNotifier> notifier;
    std::unique_ptr<ActionablePushNotificationHandler> dispatcher;
    std::unique_ptr<PushNotifications> pushes;
    QList<QVariantMap> taps;
    int completions = 0;
};

TEST_F(DesktopPushTest, AnOfferButtonPressedOnTheDesktopReachesTheServerOnce)
{
    ASSERT_TRUE(notifier->isAvailable());
    ASSERT_TRUE(pushes->present(offerPush(u"801"_s)));
    ASSERT_TRUE(spinUntil([this] { return !service->shown.isEmpty(); }));
    const auto shown = service->shown.constFirst();
    // The push's alert has no title: its text is the desktop's heading.
    EXPECT_EQ(shown.summary, u"Will you take Friday's close?"_s);
    EXPECT_EQ(shown.body, QString());
    EXPECT_EQ(shown.actions,
        QStringList({u"default"_s, QString(), u"OFFERED_SHIFT_ACCEPT_ACTION"_s, u"Accept"_s,
            u"OFFERED_SHIFT_REJECT_ACTION"_s, u"Reject"_s}));

    // The service reports a click to every listener, and may report it twice: one answer only.
    spinFor(std::chrono::milliseconds(50)); // the notifier learns the id from the service's reply
    service->invokeAction(shown.id, u"OFFERED_SHIFT_ACCEPT_ACTION"_s);
    service->invokeAction(shown.id, u"OFFERED_SHIFT_ACCEPT_ACTION"_s);
    service->invokeAction(shown.id + 100, u"OFFERED_SHIFT_ACCEPT_ACTION"_s);
    ASSERT_TRUE(spinUntil([this] { return completions == 1; }));
    spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(answersTo(u"/kv/rest/offers/801/accept"_s), 1);
    EXPECT_TRUE(taps.isEmpty());
}

// Any process on the session bus can send the service's signals; only the service that showed the
// notification is heard.
TEST_F(DesktopPushTest, ButtonsPressedByAnotherSenderAreIgnored)
{
    ASSERT_TRUE(pushes->present(offerPush(u"801"_s)));
    ASSERT_TRUE(spinUntil([this] { return !service->shown.isEmpty(); }));
    const uint id = service->shown.constFirst().id;
    spinFor(std::chrono::milliseconds(50)); // the notifier learns the id from the service's reply

    QDBusConnection intruder = bus.connect(u"kv-test-intruder"_s);
    sendNotificationSignal(intruder, u"ActionInvoked"_s, {id, u"OFFERED_SHIFT_REJECT_ACTION"_s});
    sendNotificationSignal(intruder, u"NotificationClosed"_s, {id, 2u});
    spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(answersTo(u"/kv/rest/offers/801/reject"_s), 0);

    // The notification is still the user's to answer.
    service->invokeAction(id, u"OFFERED_SHIFT_ACCEPT_ACTION"_s);
    ASSERT_TRUE(spinUntil([this] { return completions == 1; }));
    spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(answersTo(u"/kv/rest/offers/801/accept"_s), 1);
    EXPECT_EQ(answersTo(u"/kv/rest/offers/801/reject"_s), 0);
}

TEST_F(DesktopPushTest, TheBodyIsEscapedForAServiceThatReadsMarkup)
{
    const QString note = u"Front & Back: count the <Registers> \"twice\""_s;
    struct Case {
        const char *name;
        QStringList capabilities;
        QString body;
    };
    const Case cases[] = {
        {"markup", {u"body"_s, u"body-markup"_s, u"actions"_s},
            u"Front &amp; Back: count the &lt;Registers&gt; &quot;twice&quot;"_s},
        {"plain text", {u"body"_s, u"actions"_s}, note},
    };
    for (const Case &c : cases) {
        service->capabilities = c.capabilities;
        service->shown.clear();
        ASSERT_TRUE(notifier->show({u"note"_s, u"Front & Back"_s, note, QString(), {}})) << c.name;
        ASSERT_TRUE(spinUntil([this] { return !service->shown.isEmpty(); })) << c.name;
        EXPECT_EQ(service->shown.constFirst().body, c.body) << c.name;
        EXPECT_EQ(service->shown.constFirst().summary, u"Front & Back"_s) << c.name << ": the summary is never markup";
    }
}

TEST_F(DesktopPushTest, ATapOpensThePushAndADismissalOpensNothing)
{
    ASSERT_TRUE(pushes->present(offerPush(u"801"_s)));
    ASSERT_TRUE(pushes->present(offerPush(u"802"_s)));
    ASSERT_TRUE(spinUntil([this] { return service->shown.size() == 2; }));
    spinFor(std::chrono::milliseconds(50));
    service->invokeAction(service->shown[0].id, u"default"_s);
    service->close(service->shown[1].id, 2);
    ASSERT_TRUE(spinUntil([this] { return completions == 2; }));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0].value(u"long_action_id"_s), u"801"_s);
    EXPECT_EQ(answersTo(u"/kv/rest/offers/801/accept"_s) + answersTo(u"/kv/rest/offers/802/reject"_s), 0);
}

// An offer the server no longer has, whether the user accepted or rejected it, is told by a local notification
// whose heading says so: the notification has a body only, and a desktop shows the summary as its heading.
TEST_F(DesktopPushTest, AGoneOfferIsToldByALocalNotificationWithAHeading)
{
    struct Case {
        const char *action;
        const char *answer;
        int status;
    };
    uint pushes_ = 0;
    for (const Case c : {Case{"OFFERED_SHIFT_REJECT_ACTION", "reject", 500},
             Case{"OFFERED_SHIFT_ACCEPT_ACTION", "accept", 500}, Case{"OFFERED_SHIFT_ACCEPT_ACTION", "accept", 409}}) {
        SCOPED_TRACE(std::string(c.answer) + " answered " + std::to_string(c.status));
        const int status = c.status;
        harness.server.addRoute(
            testserver::Method::Post, u"/kv/rest/offers/{offerId}/"_s + QString::fromLatin1(c.answer),
            [status](const testserver::Request &) { return testserver::Response::error(status, u"E"_s, u"Gone"_s); },
            testserver::TestServer::Access::Protected);
        const QString offer = QString::number(801 + pushes_);
        ASSERT_TRUE(pushes->present(offerPush(offer)));
        ASSERT_TRUE(spinUntil([&] { return service->shown.size() == qsizetype(2 * pushes_ + 1); }));
        spinFor(std::chrono::milliseconds(50));
        service->invokeAction(service->shown.last().id, QString::fromLatin1(c.action));
        ASSERT_TRUE(spinUntil([&] { return service->shown.size() == qsizetype(2 * pushes_ + 2); }));
        EXPECT_EQ(service->shown.last().summary, u"Shift no longer available"_s);
        EXPECT_EQ(service->shown.last().body, QString()) << "the words once, as the heading";
        ++pushes_;
        EXPECT_EQ(completions, int(pushes_));
    }
}

// The app's notifier asks for its bus only when it first shows a notification (a start that shows none
// connects to no bus), and still hears the answer to that first notification.
TEST_F(DesktopPushTest, ANotifierGivenItsBusLaterAsksAtItsFirstNotificationAndHearsItsAnswer)
{
    int asked = 0;
    DesktopNotifier later(
        [this, &asked] {
            ++asked;
            return bus.connect(u"kv-test-later"_s);
        },
        u"Kelvaro"_s);
    QStringList answered;
    QObject::connect(&later, &DesktopNotifier::responded,
        [&answered](const NotificationResponse &r) { answered << r.notificationIdentifier; });
    later.setCategories({{u"OFFERED_SHIFT"_s, {{u"OFFERED_SHIFT_ACCEPT_ACTION"_s, u"Accept"_s}}, false}});
    EXPECT_EQ(asked, 0) << "no bus before the first notification";

    ASSERT_TRUE(later.show({u"offer-801"_s, u"Offer"_s, u"Will you take Friday's close?"_s, u"OFFERED_SHIFT"_s, {}}));
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(spinUntil([this] { return !service->shown.isEmpty(); }));
    const uint id = service->shown.constFirst().id;
    // The notifier learns the id from the service's reply; until then a press is not its notification's.
    ASSERT_TRUE(spinUntil([&] {
        service->invokeAction(id, u"OFFERED_SHIFT_ACCEPT_ACTION"_s);
        return !answered.isEmpty();
    }));
    EXPECT_EQ(answered, QStringList{u"offer-801"_s});
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace kv::test
