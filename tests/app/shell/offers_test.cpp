// The offers service and offered-shift pushes against the loopback server: which offer an answer goes to,
// the one wording of a failed answer, a 401 that still goes through the token refresh, and a push button
// that reaches the server once and completes once.

#include "fixedauthorization.h"

#include "shell/pushes/actionablepushnotificationhandler.h"
#include "shell/pushes/pushnotifications.h"
#include "shell/offers/offersservice.h"
#include "shell/launch/appnotifications.h"
#include "usernotifications/desktopnotifier.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "dto/offers/bulkoffermodeldto.h"
#include "dto/offers/bulkviolationsdto.h"
#include "dto/offers/offermodeldto.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

// Offers of user 77: shift 5 is offered twice (the first in the server's order counts), shift 9 only by an
// offer that is no longer active.
constexpr auto offersOfAnn = R"([
  {"id": 11, "clientId": 4021, "shiftId": 5, "active": true, "otherEmployeeOffersCount": 0},
  {"id": 12, "clientId": 4021, "shiftId": 5, "active": true, "otherEmployeeOffersCount": 0},
  {"id": 13, "clientId": 4021, "shiftId": 9, "active": false, "otherEmployeeOffersCount": 0}
])";

// A load whose value does not matter, only how it ends.
template <class T> QCoro::Task<void> ended(QCoro::Task<T> load)
{
    (void)co_await std::move(load);
}

/** Ann signed in with the offer routes; answers to offers 11 to 13 are taken. */
class OffersFixture : public testing::Test {
protected:
    // The setup can fail, and gtest's ASSERT macros cannot be used in a constructor, so a failed
    // login throws; the test then fails before its body runs.
    OffersFixture()
    {
        // These routes come first because the fixed offer list below is registered on top of them,
        // and the tests count on that list being the one served.
        testserver::registerOfferRoutes(harness.server);
        harness.server.addRoute(
            testserver::Method::Get, u"/kv/rest/offers"_s,
            [](const testserver::Request &) { return testserver::Response::rawJson(offersOfAnn); },
            testserver::TestServer::Access::Protected);
        // Answers succeed with an empty response until a test calls answerOffersWith again with
        // something else.
        answerOffersWith(testserver::Response::empty());
        harness.setOnline(true);
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
        // Drops the requests the login made, so that the counts and path lists in the tests start
        // from nothing.
        harness.server.clearRequests();
    }

    // Sets one response for single and bulk answers alike. Each handler holds its own copy, so the
    // argument may be a temporary. Calling it again mid-test changes what later answers get. The
    // GET of the offer list is left alone, so accepting shift 5 still finds offer 11 and then
    // meets the new response.
    void answerOffersWith(const testserver::Response &response)
    {
        for (const QString &path : {u"/kv/rest/offers/{offerId}/accept"_s, u"/kv/rest/offers/{offerId}/reject"_s,
                 u"/kv/rest/offers/bulk-pickup"_s, u"/kv/rest/offers/bulk/decline"_s})
            harness.server.addRoute(
                testserver::Method::Post, path, [response](const testserver::Request &) { return response; },
                testserver::TestServer::Access::Protected);
    }

    // Paths of the answers the server received, in the order of its request log. The method check
    // keeps out the GETs of the offer list, which share the same path prefix.
    [[nodiscard]] QStringList answersSent() const
    {
        QStringList paths;
        for (const auto &request : harness.server.requests())
            if (request.method == "POST" && request.path.startsWith(u"/kv/rest/offers"_s))
                paths << request.path;
        return paths;
    }

    // Runs the task to its end and turns a thrown error into a value to compare. Null means the
    // task succeeded, so a check on the error's kind also fails when nothing was thrown.
    std::exception_ptr failureOf(QCoro::Task<void> task)
    {
        try {
            await(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    // Matches the reworded error in full: text, title and the absence of a status code. A 409 that
    // kept its number would not match, even with the right text.
    static bool isOfferUnavailable(const std::exception_ptr &error)
    {
        const auto basic = basicErrorOf(error);
        return basic && basic->kind() == KVBasicError::Case::genericError && !basic->statusCode()
            && basic->msg() == u"The shift is no longer available."_s && basic->title() == u"Error"_s;
    }

    // The order of these members matters: the service is built from the harness and the
    // authorization, so both must be declared before it, and it is destroyed before them.
    SessionHarness harness;
    // Kept here as well as in the service, so that a test can change the interval after the
    // service has been built.
    std::shared_ptr<FixedAuthorization> auth = std::make_shared<FixedAuthorization>();
    OffersService service{
        auth, harness.session, std::make_shared<OffersCacheLayer>(harness.network, harness.session), harness.network};
};

using OffersServiceTest = OffersFixture;

// Shift 5 has two active offers, 11 and 12, and both answers must name 11.
TEST_F(OffersServiceTest, AnswersGoToTheFirstActiveOfferOfTheShiftAskedOfTheServer)
{
    await(service.acceptOffer(5));
    await(service.rejectOffer(5));
    EXPECT_EQ(answersSent(), QStringList({u"/kv/rest/offers/11/accept"_s, u"/kv/rest/offers/11/reject"_s}));
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/offers"_s), 2) << "every answer asks for the offers again";
    // The offer is named by the path alone; a single answer carries no body, unlike the bulk ones.
    EXPECT_TRUE(harness.server.lastRequest()->body.isEmpty());

    // Shift 9 has just the inactive offer 13 and shift 404 has none. Both must end in the same
    // error, raised without a POST.
    for (const std::int64_t shiftId : {std::int64_t{9}, std::int64_t{404}}) {
        EXPECT_TRUE(isOfferUnavailable(failureOf(service.acceptOffer(shiftId)))) << shiftId;
        EXPECT_TRUE(isOfferUnavailable(failureOf(service.rejectOffer(shiftId)))) << shiftId;
    }
    EXPECT_EQ(answersSent().size(), 2) << "an inactive or missing offer is never answered";
}

TEST_F(OffersServiceTest, ARefusalIsWordedAsTheShiftNoLongerAvailableAndAServerFailureAsSuch)
{
    struct Case {
        int status;
        bool reworded;
    };
    // The counterpart of isOfferUnavailable: the error keeps the server's status and has the
    // general wording.
    const auto isServerError = [](const std::exception_ptr &error, int status) {
        const auto basic = basicErrorOf(error);
        return basic && basic->kind() == KVBasicError::Case::genericError && basic->statusCode() == status
            && basic->msg() == u"The server could not answer. Please try again later."_s;
    };
    // The 4xx rows are reworded as a shift that is gone, the 5xx rows are not. A 401 is missing
    // here because it keeps an error of its own, tested further down.
    for (const Case c : {Case{409, true}, Case{404, true}, Case{400, true}, Case{500, false}, Case{503, false}}) {
        answerOffersWith(testserver::Response::error(c.status, u"E"_s, u"Refused"_s));
        // The three calls run one after the other, each finished before the next starts, and all
        // of them meet the status set just above.
        for (const auto &failure : {failureOf(service.acceptOffer(5)), failureOf(service.acceptBulkOffer({12, 13})),
                 failureOf(service.declineBulkOffer({12}))}) {
            // The two checks expect opposite results, so each failure must match exactly one
            // wording. For 409 the first holds and the second does not; for 503 it is the reverse.
            EXPECT_EQ(isOfferUnavailable(failure), c.reworded) << c.status;
            EXPECT_EQ(isServerError(failure, c.status), !c.reworded) << c.status;
        }
    }
    // The rule itself: errors that are no answer of the server pass unchanged.
    const auto other = std::make_exception_ptr(std::runtime_error("disk"));
    // Comparing exception pointers asks for the very same exception object, so a copy with equal
    // text would not pass.
    EXPECT_EQ(OffersErrorHandleable::processAceptRejectOffer(other), other);
}

TEST_F(OffersServiceTest, AnUnauthorizedAnswerKeepsItsOwnErrorAndRefreshesTheToken)
{
    // An expired token: the answer fails as unauthorized, not as a gone offer, and the session refreshes.
    harness.server.tokens().expireToken(harness.session->authenticated()->jwt().value_or(QString()));
    const auto failure = failureOf(service.acceptOffer(5));
    ASSERT_TRUE(basicErrorOf(failure));
    EXPECT_EQ(basicErrorOf(failure)->kind(), KVBasicError::Case::unauthorized);
    // The refresh is not part of the failed answer's task, so the event loop has to run until the
    // server has seen it.
    ASSERT_TRUE(spinUntil([this] { return harness.requestsTo(u"/kv/rest/auth/v1/refresh"_s) == 1; }));

    // With the new token the next answer goes through.
    ASSERT_TRUE(spinUntil([this] {
        // The refresh request reaching the server does not mean that the session already holds the
        // new token. Waiting until the server accepts the session's own token closes that gap;
        // without it the next accept could still go out with the expired one.
        const QString token = harness.session->authenticated()->jwt().value_or(QString());
        return harness.server.tokens().check(token).status == testserver::TokenRegistry::Status::Valid;
    }));
    await(service.acceptOffer(5));
    EXPECT_EQ(answersSent().constLast(), u"/kv/rest/offers/11/accept"_s);
}

TEST_F(OffersServiceTest, BulkOffersSendTheirShiftIdsAndReadTheirPeriodInTheStoreZone)
{
    await(service.acceptBulkOffer({12, 13, 14}));
    EXPECT_EQ(harness.server.lastRequest()->path, u"/kv/rest/offers/bulk-pickup"_s);
    // The body is a bare JSON array of shift ids, not an object with a named field.
    EXPECT_EQ(harness.server.lastRequest()->body, "[12,13,14]");
    await(service.declineBulkOffer({7}));
    EXPECT_EQ(harness.server.lastRequest()->path, u"/kv/rest/offers/bulk/decline"_s);
    EXPECT_EQ(harness.server.lastRequest()->body, "[7]");

    // The authorization has no interval yet at this point. The count is taken now so that the bulk
    // calls above do not matter.
    const qsizetype before = harness.server.requests().size();
    EXPECT_TRUE(await(service.getBulkOffersForPeriod(1, 2)).empty());
    EXPECT_EQ(harness.server.requests().size(), before) << "no span, no request";

    // 2026-03-09 04:30 UTC is still the 8th in Chicago.
    auth->interval = AuthorizationProtocol::Interval{
        Instant::fromSecondsSince1970(1773030600), Instant::fromSecondsSince1970(1773030600 + 7 * 86400)};
    EXPECT_TRUE(await(service.getBulkOffersForPeriod(1, 2)).empty());
    const auto sent = harness.server.lastRequest();
    EXPECT_EQ(sent->path, u"/kv/rest/offers/bulk"_s);
    // The employee is the signed-in user 77, not either of the numbers passed to the call.
    EXPECT_EQ(sent->queryValue(u"employeeId"), u"77"_s);
    // Chicago is five hours behind UTC at this moment, daylight time having begun that same
    // morning, so 04:30 on the 9th is 23:30 on the 8th. Formatting in UTC would send 2026-03-09.
    EXPECT_EQ(sent->queryValue(u"start"), u"2026-03-08"_s);
    // Seven days later is 04:30 UTC on the 16th, which is 23:30 on the 15th in the store.
    EXPECT_EQ(sent->queryValue(u"end"), u"2026-03-15"_s);

    EXPECT_FALSE(await(service.getBulkViolations(5, Instant::fromSecondsSince1970(1773030600))).rtrViolated());
    // The single date follows the same rule as the period: the same moment is sent as the 8th.
    EXPECT_EQ(harness.server.lastRequest()->queryValue(u"date"), u"2026-03-08"_s);
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/offers/bulk/violations"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"E"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    // A failing server is named as such, not as a shift that is gone.
    const auto failure
        = basicErrorOf(failureOf(ended(service.getBulkViolations(5, Instant::fromSecondsSince1970(1773030600)))));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->msg(), u"The server could not answer. Please try again later."_s);
    EXPECT_EQ(failure->statusCode(), 500);
}

/** What an offered-shift push answer left behind. */
struct PushRecord {
    std::vector<UserNotification> scheduled;
    int scheduleChanged = 0;
    int completions = 0;
};

// Adds the push side to the offer fixture. What a handled push does shows in the record: local
// notifications, schedule reloads and completions. The answers themselves still show in
// answersSent.
class OfferedShiftPushTest : public OffersFixture {
protected:
    OfferedShiftPushTest()
    {
        // The dispatcher posts to this same center, so a reload it asks for is counted here.
        center.observe(
            AppNotifications::scheduleChanged(), &center, [this](const Notification &) { ++record.scheduleChanged; });
    }

    // The environment handed over refers back to this fixture, so a dispatcher must not outlive
    // the test. The tests keep it as a local variable.
    ActionablePushNotificationHandler makeDispatcher()
    {
        OfferedShiftActionablePushHanlder::Services s;
        s.network = harness.network;
        s.environment = std::make_shared<FixtureEnvironment>(*this);
        s.notifications = &center;
        return ActionablePushNotificationHandler(std::move(s));
    }

    // The harness's session, active while `active` holds; a local notification is recorded, not shown.
    class FixtureEnvironment final : public OfferedShiftPushEnvironment {
    public:
        explicit FixtureEnvironment(OfferedShiftPushTest &test) : t(test) {}
        std::weak_ptr<AuthSession> authCache() override { return t.harness.session; }
        // Read at the time of the call, so a test can change the flag after the dispatcher has
        // been made.
        bool isApplicationActive() override { return t.active; }
        void scheduleLocalNotification(const UserNotification &n, std::chrono::milliseconds delay) override
        {
            // Checked here rather than in the tests, so the one-second delay is verified for each
            // notification that gets scheduled.
            EXPECT_EQ(delay, std::chrono::seconds(1));
            t.record.scheduled.push_back(n);
        }

    private:
        OfferedShiftPushTest &t;
    };

    // Builds what the desktop would report for a pressed button. An invalid variant leaves the id
    // out altogether, which is a different case from an id of the wrong type.
    static NotificationResponse response(const QString &action, const QVariant &offerId)
    {
        NotificationResponse r;
        r.actionIdentifier = action;
        r.categoryIdentifier = u"OFFERED_SHIFT"_s;
        if (offerId.isValid())
            r.userInfo.insert(u"long_action_id"_s, offerId);
        return r;
    }

    // Returns whether the response was taken. One that is not taken is not waited for, since no
    // completion is expected from it.
    bool handleAndWait(const ActionablePushNotificationHandler &dispatcher, const NotificationResponse &r)
    {
        // Read before the call, so a completion that comes while handle is still running is
        // counted too.
        const int before = record.completions;
        // Captures the fixture and no local variable, so a late second completion can still be
        // counted after this function has returned.
        const bool taken = dispatcher.handle(r, [this] { ++record.completions; });
        if (taken) {
            // EXPECT, because ASSERT cannot be used in a function that returns a value.
            EXPECT_TRUE(spinUntil([&] { return record.completions > before; }));
        }
        return taken;
    }

    NotificationCenter center;
    bool active = true;
    PushRecord record;
};

TEST_F(OfferedShiftPushTest, OnlyAnOfferButtonWithATextOfferIdIsTaken)
{
    const auto dispatcher = makeDispatcher();
    struct Case {
        const char *name;
        QString action;
        QVariant offerId;
        bool taken;
    };
    // The id must be text that reads as a number in full: the text 4711 is taken, the integer 4711
    // and the text 47a are not. A valid id is not enough without one of the two button actions.
    const Case cases[] = {
        {"accept", u"OFFERED_SHIFT_ACCEPT_ACTION"_s, u"4711"_s, true},
        {"reject", u"OFFERED_SHIFT_REJECT_ACTION"_s, u"4712"_s, true},
        {"id as a number", u"OFFERED_SHIFT_ACCEPT_ACTION"_s, 4711, false},
        {"id not a number", u"OFFERED_SHIFT_ACCEPT_ACTION"_s, u"47a"_s, false},
        {"no id", u"OFFERED_SHIFT_ACCEPT_ACTION"_s, QVariant(), false},
        {"plain tap", u"default"_s, u"4711"_s, false},
        {"dismissed", u"dismiss"_s, u"4711"_s, false},
        {"other action", u"SOMETHING_ELSE"_s, u"4711"_s, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(handleAndWait(dispatcher, response(c.action, c.offerId)), c.taken) << c.name;
    // Neither 4711 nor 4712 is in the served offer list, so the id from the push goes straight
    // into the path without a lookup.
    EXPECT_EQ(answersSent(), QStringList({u"/kv/rest/offers/4711/accept"_s, u"/kv/rest/offers/4712/reject"_s}));
    EXPECT_EQ(record.completions, 2) << "once per taken response; none for the others";
}

TEST_F(OfferedShiftPushTest, TheAnswerReloadsOpenSchedulesOnlyWhileActiveAndA500TellsTheUser)
{
    const auto dispatcher = makeDispatcher();
    ASSERT_TRUE(handleAndWait(dispatcher, response(u"OFFERED_SHIFT_ACCEPT_ACTION"_s, u"11"_s)));
    EXPECT_EQ(record.scheduleChanged, 1);
    // The same dispatcher is used on, and the second accept succeeds like the first; just the
    // reload is left out.
    active = false;
    ASSERT_TRUE(handleAndWait(dispatcher, response(u"OFFERED_SHIFT_ACCEPT_ACTION"_s, u"11"_s)));
    EXPECT_EQ(record.scheduleChanged, 1) << "in the background nothing reloads";
    EXPECT_TRUE(record.scheduled.empty());

    for (const int status : {409, 404, 401}) {
        answerOffersWith(testserver::Response::error(status, u"E"_s, u"Refused"_s));
        ASSERT_TRUE(handleAndWait(dispatcher, response(u"OFFERED_SHIFT_REJECT_ACTION"_s, u"11"_s)));
    }
    EXPECT_TRUE(record.scheduled.empty()) << "a refused reject is not told";

    answerOffersWith(testserver::Response::error(500, u"E"_s, u"Gone"_s));
    ASSERT_TRUE(handleAndWait(dispatcher, response(u"OFFERED_SHIFT_REJECT_ACTION"_s, u"11"_s)));
    // Stops the test here if nothing was scheduled, as the next lines index the first entry.
    ASSERT_EQ(record.scheduled.size(), 1u);
    EXPECT_EQ(record.scheduled[0].identifier, u"Shift_Not_Available"_s);
    EXPECT_EQ(record.scheduled[0].body, u"Shift no longer available"_s);
    // Two accepts, three refused rejects and one reject met by a 500 make six: a failed answer
    // completes as well.
    EXPECT_EQ(record.completions, 6);
}

// An accept the user believes went through must not fail unseen.
TEST_F(OfferedShiftPushTest, ARefusedAcceptTellsTheUser)
{
    const auto dispatcher = makeDispatcher();
    struct Case {
        int status;
        const char *told;
    };
    // A 401 is told under an identifier of its own and not as a shift that is gone. The
    // identifiers are kept as plain characters and converted for the comparison.
    for (const Case c : {Case{409, "Shift_Not_Available"}, Case{404, "Shift_Not_Available"},
             Case{400, "Shift_Not_Available"}, Case{401, "Offer_Not_Accepted"}}) {
        // Without this the size check would fail from the second row on, as the record gathers
        // over the whole test.
        record.scheduled.clear();
        answerOffersWith(testserver::Response::error(c.status, u"E"_s, u"Refused"_s));
        ASSERT_TRUE(handleAndWait(dispatcher, response(u"OFFERED_SHIFT_ACCEPT_ACTION"_s, u"11"_s))) << c.status;
        ASSERT_EQ(record.scheduled.size(), 1u) << c.status;
        EXPECT_EQ(record.scheduled[0].identifier, QString::fromLatin1(c.told)) << c.status;
        EXPECT_FALSE(record.scheduled[0].body.isEmpty()) << c.status;
    }
    // The application counts as active throughout, so it is the refusal that keeps the schedules
    // from reloading.
    EXPECT_EQ(record.scheduleChanged, 0);
}

TEST_F(OfferedShiftPushTest, CategoriesAreRegisteredOnceWithTheMessagingClientsOwn)
{
    const auto dispatcher = makeDispatcher();
    // No connection was ever opened under this name, so the notifier holds a disconnected one and
    // the test needs no bus.
    DesktopNotifier notifier(QDBusConnection(u"kv-no-bus"_s), u"Kelvaro"_s);
    const NotificationCategory own = dispatcher.handlers().front()->getCategory();
    const NotificationCategory messaging{u"MESSAGING_CARD"_s, {{u"OPEN"_s, u"Open"_s}}, false};
    // The handler's own category is passed in as well, in second place. The result must hold it
    // once and in first place, so two categories and not three.
    dispatcher.registerCategories({messaging, own}, notifier);
    ASSERT_EQ(notifier.categories().size(), 2);
    EXPECT_EQ(notifier.categories()[0], own);
    EXPECT_EQ(notifier.categories()[1], messaging);
    EXPECT_EQ(own.identifier, u"OFFERED_SHIFT"_s);
    ASSERT_EQ(own.actions.size(), 2);
    EXPECT_EQ(own.actions[0], (NotificationAction{u"OFFERED_SHIFT_ACCEPT_ACTION"_s, u"Accept"_s}));
    EXPECT_EQ(own.actions[1], (NotificationAction{u"OFFERED_SHIFT_REJECT_ACTION"_s, u"Reject"_s}));
    EXPECT_TRUE(own.customDismissAction);
}

TEST_F(OfferedShiftPushTest, AResponseNoHandlerTakesIsRoutedAsATapAndCompletesOnce)
{
    const auto dispatcher = makeDispatcher();
    DesktopNotifier notifier(QDBusConnection(u"kv-no-bus"_s), u"Kelvaro"_s);
    QList<QVariantMap> taps;
    PushNotifications pushes(notifier, dispatcher, [&taps](const QVariantMap &info) { taps << info; });
    QStringList completed;
    QObject::connect(
        &pushes, &PushNotifications::responseCompleted, [&completed](const QString &id) { completed << id; });

    EXPECT_FALSE(pushes.present({{u"aps"_s, QVariantMap{{u"alert"_s, u"An open shift"_s}}}}))
        << "without a notification service nothing is shown, and nothing fails";

    // The three responses cover the three ways through: a tap that is passed on, a dismissal that
    // just completes, and a button that sends an answer. Their identifiers tell the completions
    // apart.
    auto tap = response(u"default"_s, u"11"_s);
    tap.notificationIdentifier = u"n1"_s;
    pushes.respond(tap);
    auto dismissed = response(u"dismiss"_s, u"11"_s);
    dismissed.notificationIdentifier = u"n2"_s;
    pushes.respond(dismissed);
    auto accepted = response(u"OFFERED_SHIFT_ACCEPT_ACTION"_s, u"11"_s);
    accepted.notificationIdentifier = u"n3"_s;
    pushes.respond(accepted);
    ASSERT_TRUE(spinUntil([&] { return completed.size() == 3; }));
    // Leaves time for a surplus completion to arrive; checking right after the third would miss a
    // fourth.
    spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(completed, QStringList({u"n1"_s, u"n2"_s, u"n3"_s}));
    ASSERT_EQ(taps.size(), 1) << "the plain tap opens what the push points at; a dismissal opens nothing";
    EXPECT_EQ(taps[0].value(u"long_action_id"_s), u"11"_s);
    // The tap and the dismissal carry offer id 11 too, yet just the button press may send an
    // answer.
    EXPECT_EQ(answersSent(), QStringList({u"/kv/rest/offers/11/accept"_s}));
}

TEST(PushNotificationText, OnlyPushesWithATextAreShown)
{
    // An alert given as plain text becomes the body. The category is read from inside aps, while
    // the offer id stays reachable in userInfo, where the push handler looks for it.
    const auto text = PushNotifications::notificationFor(
        {{u"aps"_s, QVariantMap{{u"alert"_s, u"Take a shift?"_s}, {u"category"_s, u"OFFERED_SHIFT"_s}}},
            {u"long_action_id"_s, u"801"_s}});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->body, u"Take a shift?"_s);
    EXPECT_EQ(text->categoryIdentifier, u"OFFERED_SHIFT"_s);
    EXPECT_EQ(text->userInfo.value(u"long_action_id"_s), u"801"_s);
    // An alert can also be a map, whose title and body are then taken separately.
    const auto parts = PushNotifications::notificationFor(
        {{u"aps"_s, QVariantMap{{u"alert"_s, QVariantMap{{u"title"_s, u"Schedule"_s}, {u"body"_s, u"Posted"_s}}}}}});
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->title, u"Schedule"_s);
    EXPECT_EQ(parts->body, u"Posted"_s);
    // A push without an alert gives no notification, and neither does one whose alert is neither
    // text nor a map, such as the number 5.
    EXPECT_FALSE(PushNotifications::notificationFor({{u"aps"_s, QVariantMap{{u"content-available"_s, 1}}}}));
    EXPECT_FALSE(PushNotifications::notificationFor({{u"aps"_s, QVariantMap{{u"alert"_s, 5}}}}));
}

} // namespace
} // namespace kv::test
