// The schedule's container model against the loopback server: the pay-card banner from the server's
// configuration, the bell and the unread banner from the store's messages and the last-seen mark,
// the broadcast list's seen mark on the server and the bus, and the offline notice.
#include "myschedule/broadcastmessagelistviewmodel.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/zantoofferservice.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include "shell/client/clientservice.h"

#include "dto/broadcast/broadcastmessagedto.h"
#include "dto/calendar/storeformatters.h"
#include "mobilecore/cachelayers/ewacachelayer.h"
#include "mobilecore/util/notificationcenter.h"
#include "testserver/fixtures.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// What the container hands the broadcast list; records the calls it receives.
class RecordingScheduleCoordinator final : public MyScheduleCoordinatorProtocol {
public:
    [[nodiscard]] bool isNewDesignEnabled() const override { return true; }
    // Takes the list by value and keeps it, so a test can later inspect exactly what was handed
    // over and in what order.
    void showBroadcastMessagesView(std::vector<BroadcastMessageDTO> messages) override
    {
        shown.push_back(std::move(messages));
    }
    void showSelectStoreView(bool) override {}
    void dismissModal() override { ++dismissed; }
    void dismissView(bool) override {}

    // One entry per call, oldest call first, so the size also tells how often the list was opened.
    std::vector<std::vector<BroadcastMessageDTO>> shown;
    int dismissed = 0;
};

// Keeps the order of the messages, so comparing its result checks the sorting as well as which
// messages are present.
std::vector<std::int64_t> idsOf(const std::vector<BroadcastMessageDTO> &messages)
{
    std::vector<std::int64_t> ids;
    for (const auto &m : messages)
        ids.push_back(m.id);
    return ids;
}

/** The demo employee, whose store has earned-wage access on, against fixed-date messages. */
class ScheduleContainerTest : public testing::Test {
protected:
    // Routes go in before the login, which needs the server. A test that calls answer() later
    // relies on the newer route taking over from the one registered here for the same method and
    // path.
    ScheduleContainerTest()
    {
        testserver::registerEwaRoutes(harness.server);
        testserver::registerDemoRoutes(harness.server);
        // The tests' own messages, fixed in time: 41 before the mark, 42 after it.
        testserver::registerBroadcastMessageRoutes(harness.server,
            testserver::fixtureArray(u"client/broadcast-messages.json"_s), u"2026-03-07T10:00:00.000-06:00"_s);
        harness.setOnline(true);
        // A fatal gtest assertion cannot be used in a constructor, so a failed login throws
        // instead and the test body never runs without a session.
        if (!harness.login(u"eric.employee"_s, u"Harbour-Demo-2"_s).success)
            throw std::runtime_error("the demo employee did not sign in");
    }

    // Builds a new model on each call, but over the fixture's one client, store, notification
    // center and coordinator. That sharing is what lets a change made through another view model
    // reach this one.
    std::unique_ptr<MyScheduleContainerViewModel> makeModel()
    {
        MyScheduleContainerViewModel::Dependencies deps;
        // A plain pointer into the fixture, as is the notification center below. Tests hold the
        // model in a local variable, so it is gone before the fixture's members are.
        deps.reachabilityBridge = &harness.reachability;
        deps.zantoService = std::make_shared<ZantoOfferService>(
            harness.session, std::make_shared<EWACacheLayer>(harness.network, harness.session));
        deps.clientService = client;
        deps.store = store;
        deps.notificationCenter = &center;
        deps.coordinator = coordinator;
        deps.title = u"My Schedule"_s;
        return std::make_unique<MyScheduleContainerViewModel>(std::move(deps));
    }

    // Serves one fixed response for the path. The handler captures the response by value because
    // it runs long after this call has returned.
    void answer(testserver::Method method, const QString &path, testserver::Response response)
    {
        harness.server.addRoute(
            method, path, [response](const testserver::Request &) { return response; },
            testserver::TestServer::Access::Protected);
    }

    // Passes the text on unparsed, so a case can also serve something that is not a date. Only the
    // GET is replaced; the PUT on the same path keeps its handler.
    void answerLastSeen(const QString &text)
    {
        answer(testserver::Method::Get, u"/kv/rest/client/broadcast-messages/last-seen"_s,
            testserver::Response::json(QJsonObject{{u"last_broadcast_date"_s, text}}));
    }

    // Counts by path alone, so a GET and a PUT to the same path both add to the number.
    [[nodiscard]] qsizetype requestsTo(const QString &path) const { return harness.requestsTo(path); }

    // The order of these members matters: the client is built from the harness's network and
    // session, and the store takes the address of the center, so both must be declared first.
    SessionHarness harness;
    NotificationCenter center;
    std::shared_ptr<ClientService> client = std::make_shared<ClientService>(harness.network, harness.session);
    std::shared_ptr<MyScheduleStore> store = std::make_shared<MyScheduleStore>(&center);
    std::shared_ptr<RecordingScheduleCoordinator> coordinator = std::make_shared<RecordingScheduleCoordinator>();
};

struct PayCardCase {
    const char *name;
    std::optional<QString> state; ///< none: the key is left out
    // 200 serves the configuration; another value serves an error with that status, and the state
    // is then not used.
    int status;
    bool banner;
};

// gtest finds this by argument lookup, so it must stay in the namespace of the type. Failures then
// print the case's name instead of its raw bytes.
void PrintTo(const PayCardCase &c, std::ostream *os)
{
    *os << c.name;
}

class PayCardBanner : public ScheduleContainerTest, public testing::WithParamInterface<PayCardCase> {};

TEST_P(PayCardBanner, ShowsOnlyForAFlowThatHasOne)
{
    const PayCardCase &c = GetParam();
    QJsonObject config = QJsonDocument::fromJson(*testserver::fixture(u"ewa/banner-info.json"_s)).object();
    // The fixture brings its own state, so it is taken out first; otherwise the case without a
    // state would still send one.
    config.remove(u"state"_s);
    if (c.state)
        config.insert(u"state"_s, *c.state);
    answer(testserver::Method::Get, u"/kv/rest/ewa/banner-info"_s,
        c.status == 200 ? testserver::Response::json(config)
                        : testserver::Response::error(c.status, u"DOWN"_s, u"Down"_s));
    auto model = makeModel();
    await(model->fetchZantoConfig());
    EXPECT_EQ(model->isZantoBannerVisible(), c.banner);
    // A configuration is kept for every 200 answer, even with a missing or unknown state. Whether
    // the banner shows is decided separately from whether a configuration was loaded.
    EXPECT_EQ(model->zantoConfig().has_value(), c.status == 200);
    if (c.banner) {
        EXPECT_EQ(model->zantoBannerTitle(), u"Get paid before payday"_s);
        EXPECT_EQ(model->zantoBannerMessage(), u"$150 of your earned pay is available now."_s);
    } else {
        EXPECT_TRUE(model->zantoBannerTitle().isEmpty());
    }
}

// A missing or unknown state must count as no banner, not as an error. The names become part of
// the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(States, PayCardBanner,
    testing::Values(PayCardCase{"linked", u"LINKED_EWA_NO_ZANTO_CARD"_s, 200, true},
        PayCardCase{"noBanner", u"NO_BANNER"_s, 200, false}, PayCardCase{"missing", std::nullopt, 200, false},
        PayCardCase{"unknown", u"SOMETHING_NEW"_s, 200, false}, PayCardCase{"serverDown", u""_s, 500, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScheduleContainerTest, EveryShowingAsksTheServerForThePayCardThenTheMessages)
{
    auto model = makeModel();
    for (int showing = 1; showing <= 2; ++showing) {
        model->beginAppearanceTransition(true);
        model->endAppearanceTransition();
        // The mark is the last of the requests a showing makes, so once its count reaches this
        // pass's number the pay-card count can be checked without another wait.
        ASSERT_TRUE(
            spinUntil([&] { return requestsTo(u"/kv/rest/client/broadcast-messages/last-seen"_s) == showing; }));
        // Never from the cache file, though the first answer is still fresh.
        EXPECT_EQ(requestsTo(u"/kv/rest/ewa/banner-info"_s), showing);
        // Hides the view again, so that the second pass is a new showing and not a repeat of the
        // first.
        model->beginAppearanceTransition(false);
        model->endAppearanceTransition();
    }
    const auto requests = harness.server.requests();
    // Index of the first request to each path, or -1 if there was none. The paths are compared
    // whole, so the last-seen request is not mistaken for the messages request.
    qsizetype payCard = -1;
    qsizetype messages = -1;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        if (requests[i].path == u"/kv/rest/ewa/banner-info"_s && payCard < 0)
            payCard = i;
        if (requests[i].path == u"/kv/rest/client/broadcast-messages"_s && messages < 0)
            messages = i;
    }
    EXPECT_LT(payCard, messages) << "the pay card first, then the messages";
    EXPECT_TRUE(model->isZantoBannerVisible());
}

struct UnreadCase {
    const char *name;
    std::optional<QString> lastSeen; ///< none: the server's text is not a date
    // Expected ids in the order the server sent them, not newest first.
    std::vector<std::int64_t> unread;
};

void PrintTo(const UnreadCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnreadMessages : public ScheduleContainerTest, public testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadMessages, AreThoseCreatedAfterTheLastSeenMark)
{
    const UnreadCase &c = GetParam();
    answerLastSeen(c.lastSeen.value_or(u"not a date"_s));
    auto model = makeModel();
    await(model->fetchBroadcastMessages());
    EXPECT_EQ(idsOf(model->messages()), (std::vector<std::int64_t>{41, 42}));
    EXPECT_EQ(idsOf(model->sortedMessages()), (std::vector<std::int64_t>{42, 41})) << "newest first";
    EXPECT_TRUE(model->isBellVisible()) << "the bell follows every message, read or not";
    EXPECT_EQ(idsOf(model->unreadMessages()), c.unread);
    // With both unread the title is that of 41, the older one, because the unread list keeps the
    // server's order. Tapping the banner, by contrast, opens the sorted list.
    EXPECT_EQ(model->hasUnreadMessages(), !c.unread.empty());
    // The banner leads with the first unread message and counts them from two.
    const QString leading = c.unread.empty() ? QString()
        : c.unread.front() == 41             ? u"Cooler service"_s
                                             : u"Inventory night"_s;
    EXPECT_EQ(model->unreadBannerTitle(), leading);
    // No unread message gives an empty header, one gives the singular without a number, and two
    // give "New Broadcast Notifications (2)".
    EXPECT_EQ(model->unreadBannerHeader(),
        c.unread.empty()           ? QString()
            : c.unread.size() == 1 ? u"New Broadcast Notification"_s
                                   : u"New Broadcast Notifications (%1)"_s.arg(c.unread.size()));
}

// The comparison is strict: a mark equal to the creation time of 42 leaves nothing unread, while
// one millisecond earlier leaves 42. The offsets differ between cases, so instants must be
// compared, not text. Without a valid mark nothing counts as unread, rather than everything.
INSTANTIATE_TEST_SUITE_P(Marks, UnreadMessages,
    testing::Values(UnreadCase{"betweenTheTwo", u"2026-03-07T10:00:00.000-06:00"_s, {42}},
        UnreadCase{"exactlyAtTheNewest", u"2026-03-09T14:30:00.000-05:00"_s, {}},
        UnreadCase{"aMillisecondBefore", u"2026-03-09T14:29:59.999-05:00"_s, {42}},
        UnreadCase{"beforeBoth", u"2026-03-01T00:00:00.000Z"_s, {41, 42}}, UnreadCase{"noValidMark", std::nullopt, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScheduleContainerTest, FailedLoadsHideWhatTheyFeedAndReachNoUser)
{
    answer(testserver::Method::Get, u"/kv/rest/client/broadcast-messages"_s,
        testserver::Response::error(500, u"DOWN"_s, u"Down"_s));
    auto model = makeModel();
    // Seeds one message, so the empty list afterwards shows that the failed load cleared it and
    // not that it was empty all along.
    model->applyMessages({BroadcastMessageDTO{}});
    await(model->fetchBroadcastMessages());
    EXPECT_TRUE(model->messages().empty());
    EXPECT_FALSE(model->isBellVisible());
    EXPECT_TRUE(model->lastSeenDate().has_value()) << "the mark is read whatever the messages gave";

    answer(testserver::Method::Get, u"/kv/rest/client/broadcast-messages/last-seen"_s,
        testserver::Response::error(500, u"DOWN"_s, u"Down"_s));
    // The previous load left a mark in the model; this one must drop it instead of keeping the old
    // value.
    await(model->fetchBroadcastMessages());
    EXPECT_FALSE(model->lastSeenDate().has_value());

    // Offline: the notice shows and the pay-card load fails at once, so its banner goes too.
    await(model->fetchZantoConfig());
    ASSERT_TRUE(model->isZantoBannerVisible());
    const auto before = requestsTo(u"/kv/rest/ewa/banner-info"_s);
    harness.setOnline(false);
    // The change of reachability arrives through the event loop, so the test waits for it before
    // it starts the load.
    ASSERT_TRUE(spinUntil([&] { return !model->isReachable(); }));
    await(model->fetchZantoConfig());
    EXPECT_FALSE(model->isZantoBannerVisible());
    // An unchanged count shows that the offline load failed before a request went out.
    EXPECT_EQ(requestsTo(u"/kv/rest/ewa/banner-info"_s), before);
    harness.setOnline(true);
    EXPECT_TRUE(spinUntil([&] { return model->isReachable(); }));
}

TEST_F(ScheduleContainerTest, TheListMarksTheNewestSeenAndTheBannerGoesWithoutAReload)
{
    auto model = makeModel();
    await(model->fetchBroadcastMessages());
    ASSERT_TRUE(model->hasUnreadMessages());
    // Hands over all messages, the already read 41 included, and not only the unread one that the
    // banner announces.
    model->unreadBannerTapped();
    ASSERT_EQ(coordinator->shown.size(), 1u);
    ASSERT_EQ(idsOf(coordinator->shown.front()), (std::vector<std::int64_t>{42, 41}));

    // The list gets the same client and store as the container, but no reference to the container
    // itself.
    BroadcastMessageListViewModel::Dependencies deps;
    deps.service = client;
    deps.store = store;
    deps.coordinator = coordinator;
    BroadcastMessageListViewModel list(coordinator->shown.front(), deps);
    // Watches the model's signals and row counts from here on and aborts on an inconsistency.
    // Declared after the list, it is destroyed before it.
    const QAbstractItemModelTester tester(list.messagesModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(list.messagesModel()->rowCount(), 2);
    // Taken before the marking, since the container's own load has already asked for this path.
    const auto seenRequests = requestsTo(u"/kv/rest/client/broadcast-messages/last-seen"_s);
    await(list.markSeen());

    // The server got the newest message's instant as plain text, and the container heard it on the bus.
    const auto requests = harness.server.requests();
    // Searches from the end to find the latest PUT. The iterator points into the local list of
    // requests, which must outlive it.
    const auto put = std::find_if(requests.rbegin(), requests.rend(), [](const testserver::Request &r) {
        return r.method == "PUT" && r.path == u"/kv/rest/client/broadcast-messages/last-seen"_s;
    });
    ASSERT_NE(put, requests.rend());
    const Instant newest = coordinator->shown.front().front().createdDate();
    EXPECT_EQ(put->body, iso8601DateTime().string(newest).toUtf8());
    EXPECT_TRUE(spinUntil([&] { return !model->hasUnreadMessages(); }));
    // Had the container fetched the mark again to update its banner, the count would have risen by
    // two.
    EXPECT_EQ(requestsTo(u"/kv/rest/client/broadcast-messages/last-seen"_s), seenRequests + 1)
        << "the PUT, and nothing more";
    // The server keeps the mark: the next showing agrees.
    await(model->fetchBroadcastMessages());
    EXPECT_FALSE(model->hasUnreadMessages());

    list.dismiss();
    EXPECT_EQ(coordinator->dismissed, 1);
}

TEST_F(ScheduleContainerTest, AMessagesPushReloadsTheMessages)
{
    auto model = makeModel();
    await(model->fetchBroadcastMessages());
    // Two messages must be there first, or the empty list below would prove nothing about the
    // reload.
    ASSERT_EQ(model->messages().size(), 2u);
    answer(testserver::Method::Get, u"/kv/rest/client/broadcast-messages"_s, testserver::Response::json(QJsonArray()));
    // Posting only starts the reload. The new answer arrives later, hence the wait on the next
    // line.
    center.post(QString::fromUtf16(MyScheduleContainerViewModel::broadcastMessagesChangedNotification));
    EXPECT_TRUE(spinUntil([&] { return model->messages().empty(); }));
    EXPECT_FALSE(model->isBellVisible());
}

} // namespace
} // namespace kv::test
