// The older schedule's broadcast messages: how one message of the schedule answer reads, which of them the
// banner announces against the server's last-seen mark and with which texts, and the mark the list records,
// over real HTTP as the demo employee.
#include "myschedule/older/broadcastmessagesprocessor.h"

#include "main/appgraph.h"
#include "models/schedule.h"
#include "myschedule/broadcastmessagelistviewmodel.h"
#include "myschedule/broadcastmessagesbannerviewmodel.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"
#include "shell/client/clientservice.h"
#include "shell/registry/registry.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/dateformatter.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The text is derived from the title, so "C" carries "C text" and a test can tell which message a
// banner took its lines from.
older::ScheduleSystemMessage broadcastRaw(Instant time, const QString &type, const QString &title = u"Title"_s)
{
    older::ScheduleSystemMessage raw;
    raw.time = time;
    raw.type = type;
    raw.title = title;
    raw.message = title + u" text"_s;
    return raw;
}

// Instants compared as the server keeps them, to the millisecond.
qint64 broadcastMs(std::optional<Instant> at)
{
    // Rounding drops any fraction of a millisecond, so two instants that differ by less can
    // compare equal. An absent instant becomes -1, which none of the 2024 times used here can
    // match.
    return at ? std::llround(at->toUDate()) : -1;
}

struct BroadcastTypeCase {
    const char *text;
    std::optional<BroadcastMessageDTO::TypeDTO> kind; ///< none: the message is skipped
};

TEST(OlderBroadcastDecode, TypeIsAStrictWholeNumberAndOnlyOneIsAWarning)
{
    using T = BroadcastMessageDTO::TypeDTO;
    // A sign and leading zeros are allowed, so "+1" and "01" both read as 1 and warn, while "-7"
    // is a valid number and informs. Spaces, a lone sign, empty text and a number too large for 64
    // bits are not whole numbers, and the message is skipped rather than shown as information.
    const BroadcastTypeCase cases[] = {{"1", T::warning}, {"+1", T::warning}, {"01", T::warning}, {"0", T::info},
        {"2", T::info}, {"-7", T::info}, {"x", std::nullopt}, {"", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"+", std::nullopt}, {"99999999999999999999", std::nullopt}};
    const Instant at = Instant::fromMilliseconds(1'709'649'000'000.0);
    for (const BroadcastTypeCase &c : cases) {
        const auto decoded = BroadcastMessagePartial::decode(broadcastRaw(at, QString::fromLatin1(c.text)));
        // Stops the test on a mismatch, so the dereference of `c.kind` below runs with both values
        // present.
        ASSERT_EQ(decoded.has_value(), c.kind.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(decoded->type, *c.kind) << c.text;
        }
    }
    // The type is valid here, so the rejection comes from the default-built instant, which counts
    // as no time.
    EXPECT_FALSE(BroadcastMessagePartial::decode(broadcastRaw(Instant(), u"0"_s))) << "a message without its time";
    older::ScheduleSystemMessage untitled = broadcastRaw(at, u"0"_s);
    // Only the title is removed; the message text was already built from it and stays, so the
    // missing title alone causes the rejection.
    untitled.title.reset();
    EXPECT_FALSE(BroadcastMessagePartial::decode(untitled)) << "a message without its title";
}

TEST(OlderBroadcastDecode, ListRecordKeepsTheInstantToTheMillisecond)
{
    // 5 March 2024 14:30 UTC and a millisecond.
    const auto decoded = BroadcastMessagePartial::decode(
        broadcastRaw(Instant::fromMilliseconds(1'709'649'000'001.0), u"1"_s, u"Delivery"_s));
    ASSERT_TRUE(decoded);
    // The list record holds its time as text, and `createdDate()` reads that text back. The odd
    // millisecond shows that neither direction cuts the time to whole seconds: it is written as
    // ".001" and returns as the same instant.
    const BroadcastMessageDTO dto = decoded->toListMessage();
    EXPECT_EQ(dto.createdDateStr, u"2024-03-05T14:30:00.001Z"_s);
    EXPECT_EQ(broadcastMs(dto.createdDate()), broadcastMs(decoded->time));
    EXPECT_EQ(dto.title, u"Delivery"_s);
    EXPECT_EQ(dto.type, BroadcastMessageDTO::TypeDTO::warning);
}

TEST(OlderBroadcastBanner, CountsFromTwoAndLeadsWithTheFirstMessage)
{
    // All three messages share one instant, so the lead can depend on their position alone and not
    // on their times.
    const Instant at = Instant::fromMilliseconds(1'709'649'000'000.0);
    std::vector<BroadcastMessagePartial> messages;
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        messages.push_back(*BroadcastMessagePartial::decode(broadcastRaw(at, u"0"_s, name)));
    EXPECT_FALSE(BroadcastMessagesBannerViewModel::make(std::vector<BroadcastMessagePartial>()))
        << "no messages, no banner";
    // The host hands the latest first: A, B, C as posted lead with C.
    std::ranges::reverse(messages);
    // Reversed, the vector is C, B, A: the header counts all 3, and title and text come from the
    // first element, C.
    EXPECT_EQ(BroadcastMessagesBannerViewModel::make(messages),
        (BroadcastMessagesBannerViewModel{u"New Broadcast Notifications (3)"_s, u"C"_s, u"C text"_s}));
    // Keeps C alone; a single message gets the header without a number.
    messages.resize(1);
    EXPECT_EQ(BroadcastMessagesBannerViewModel::make(messages)->header, u"New Broadcast Notification"_s);
}

/** The demo employee signed in over the loopback server, with the app's own client service and bus. */
class OlderBroadcasts : public testing::Test {
protected:
    // The order matters: the routes stand before the server listens, the app starts against the
    // listening server, and the mark is read once the employee is signed in. Tests place their
    // messages relative to this mark, so they don't depend on the date the demo store starts with.
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"olderschedule-broadcasts"_s));
        ASSERT_TRUE(app.signInThroughFacade(u"eric.employee"_s, u"Harbour-Demo-2"_s));
        service = app.graph->registry().resolve<ClientServiceProtocol>();
        store = app.graph->registry().resolve<MyScheduleStoreProtocol>();
        ASSERT_TRUE(service && store);
        const auto mark = serverMark();
        ASSERT_TRUE(mark);
        seen = *mark;
    }

    void TearDown() override { app.shutDown(); }

    // Asks through the app's own service, as `SetUp` has already done once; tests therefore
    // compare the number of GETs with a count taken just beforehand instead of an absolute figure.
    [[nodiscard]] std::optional<Instant> serverMark()
    {
        return test::await(service->getBroadcastMessagesLastSeen()).lastSeenDate();
    }

    // Matches method and path exactly and keeps the order in which the server lists its requests.
    [[nodiscard]] QList<testserver::Request> sentTo(const QByteArray &method, const QString &path) const
    {
        QList<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.method == method && request.path == path)
                out << request;
        return out;
    }

    /** Opens a list over messages posted at those instants and waits until its mark is settled. */
    void markSeen(const std::vector<Instant> &times)
    {
        // The order of `times` becomes the order of the rows, and the first row is the one whose
        // instant is recorded. The list must not be empty of meaning for the decoder: each message
        // uses type "0", which decodes, so the dereference holds.
        std::vector<BroadcastMessageDTO> messages;
        for (const Instant at : times)
            messages.push_back(BroadcastMessagePartial::decode(broadcastRaw(at, u"0"_s))->toListMessage());
        BroadcastMessageListViewModel::Dependencies deps;
        deps.service = service;
        deps.store = store;
        BroadcastMessageListViewModel list(std::move(messages), std::move(deps));
        test::await(list.markSeen());
        // The list is still alive during this wait, so work left in the event loop after the task
        // can finish before the counts are checked.
        QTest::qWait(50);
    }

    const QString lastSeenPath = u"/kv/rest/client/broadcast-messages/last-seen"_s;
    // Declared before `app`, the server is destroyed after it, as members go in reverse order.
    testserver::TestServer server;
    test::LaunchedGraph app;
    std::shared_ptr<ClientServiceProtocol> service;
    std::shared_ptr<MyScheduleStoreProtocol> store;
    Instant seen;
};

TEST_F(OlderBroadcasts, BannerKeepsTheMessagesPostedAfterTheServersMarkInTheirOrder)
{
    // With the mark at M, the message at M is dropped because only later ones are new, and M + 1
    // ms is kept. M - 3600 s is too old, M + 60 s is new but its type "x" can't be decoded, and M
    // + 7200 s is kept. The two that remain stay in the order given, not latest first.
    const std::vector<older::ScheduleSystemMessage> raw{broadcastRaw(seen, u"0"_s, u"AtTheMark"_s),
        broadcastRaw(seen.addingSeconds(0.001), u"0"_s, u"JustAfter"_s),
        broadcastRaw(seen.addingSeconds(-3600), u"1"_s, u"Older"_s),
        broadcastRaw(seen.addingSeconds(60), u"x"_s, u"Unreadable"_s),
        broadcastRaw(seen.addingSeconds(7200), u"1"_s, u"Latest"_s)};
    const auto fresh = test::await(broadcastmessages::prepareForBanner(service, raw));
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].title, u"JustAfter"_s);
    EXPECT_EQ(fresh[1].title, u"Latest"_s);
    EXPECT_EQ(fresh[1].type, BroadcastMessageDTO::TypeDTO::warning);

    // No answer asks the server nothing; an empty one still asks for the mark.
    const qsizetype asked = sentTo("GET", lastSeenPath).size();
    // An absent answer returns before the service is used, so the count stands still; an empty
    // vector is an answer and costs one GET.
    EXPECT_TRUE(test::await(broadcastmessages::prepareForBanner(service, std::nullopt)).empty());
    EXPECT_EQ(sentTo("GET", lastSeenPath).size(), asked);
    EXPECT_TRUE(
        test::await(broadcastmessages::prepareForBanner(service, std::vector<older::ScheduleSystemMessage>())).empty());
    EXPECT_EQ(sentTo("GET", lastSeenPath).size(), asked + 1);
}

TEST_F(OlderBroadcasts, ListRecordsItsFirstRowAsSeenAndAnnouncesItOnceTheServerHasIt)
{
    std::vector<Instant> announced;
    QObject context;
    store->subscribe(&context, [&](const MyScheduleAction &action) {
        // The bus carries other kinds of action too, so the handler filters before it takes the
        // date.
        if (action.kind == MyScheduleAction::Kind::broadcastMessagesLastSeenUpdated)
            announced.push_back(action.date);
    });

    // 5 March 2024 14:30 UTC leads: sent as the kit writes instants, at offset zero, and announced.
    const Instant first = Instant::fromMilliseconds(1'709'649'000'000.0);
    // Two rows go in, but one PUT comes out, with the instant of the first; the row two hours
    // older is not sent.
    markSeen({first, first.addingSeconds(-7200)});
    auto puts = sentTo("PUT", lastSeenPath);
    ASSERT_EQ(puts.size(), 1);
    // The body is the bare text of the instant, without JSON quotes around it.
    EXPECT_EQ(QString::fromUtf8(puts[0].body), u"2024-03-05T14:30:00.000Z"_s);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(broadcastMs(announced[0]), broadcastMs(first));
    EXPECT_EQ(broadcastMs(serverMark()), broadcastMs(first));

    // Every showing records its first row, as it stands.
    const Instant later = first.addingSeconds(3600);
    markSeen({later});
    ASSERT_EQ(sentTo("PUT", lastSeenPath).size(), 2);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(broadcastMs(announced[1]), broadcastMs(later));

    // Shown without messages, the list counts as seen by the analytics and asks or sends nothing.
    const qsizetype gets = sentTo("GET", lastSeenPath).size();
    {
        // Declared before the list because the tracking callback holds a reference to it, so it
        // must outlive the list.
        QStringList tracked;
        BroadcastMessageListViewModel::Dependencies deps;
        deps.service = service;
        deps.store = store;
        deps.trackScreen = [&tracked](const QString &screen) { tracked << screen; };
        BroadcastMessageListViewModel empty({}, std::move(deps));
        // Loading the view and then beginning and ending the appearance plays a complete showing
        // without a window; the screen view is tracked once over these steps.
        empty.loadViewIfNeeded();
        empty.beginAppearanceTransition(true);
        empty.endAppearanceTransition();
        QTest::qWait(50);
        EXPECT_EQ(tracked, QStringList{u"Schedule Broadcast Screen"_s});
    }
    EXPECT_EQ(sentTo("GET", lastSeenPath).size(), gets);
    EXPECT_EQ(sentTo("PUT", lastSeenPath).size(), 2);

    // A mark the server refuses leaves the bus silent.
    server.addRoute(
        testserver::Method::Put, lastSeenPath,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    // The PUT route now answers 500. The request still goes out, making 3, but the announcement
    // waits for a success and stays at 2. The GET route is untouched, so the mark can still be
    // read and is the earlier `later`.
    markSeen({later.addingSeconds(60)});
    EXPECT_EQ(sentTo("PUT", lastSeenPath).size(), 3);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(broadcastMs(serverMark()), broadcastMs(later));
}

} // namespace
} // namespace kv
