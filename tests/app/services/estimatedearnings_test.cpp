// The pay estimate over real HTTP: the user's week is fetched, the shift put in as the user's own, the
// list costed by the server and its figure written back; the older and swap forms, the store setting,
// failures and a service that goes mid-call.
#include "olderroadharness.h"

#include "authorization/authorization.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shifttradedto.h"
#include "dto/schedule/shifttradetype.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "services/estimatedearingsservice.h"
#include "services/estimatedearningsshiftconverter.h"
#include "services/shiftsservice.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

// Prices of the earnings store: a minute costs 25, past 40 hours of the week 37 (25 * 3 / 2).
constexpr std::int64_t regular8h = std::int64_t{480} * 25;
// Evaluated from left to right: 480 * 25 is 12000, times 3 is 36000, halved is 18000. Dividing
// last keeps the result whole.
constexpr std::int64_t overtime8h = std::int64_t{480} * 25 * 3 / 2;
// No pricing in these tests yields 77, because each result is 0 or a multiple of 25. Finding it
// afterwards means that no figure was written.
constexpr std::int64_t untouched = 77;

// By default the owner is 31, someone other than the signed-in user 84. Tests that need the user's
// own shift pass 84. The shift runs from 09:00 to 17:00.
ShiftDTOPtr shiftOn(std::int64_t id, const QString &day, std::int64_t owner = 31, const QString &time = u"09:00"_s)
{
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = id;
    shift->ownerID = owner;
    shift->clientID = 4021;
    shift->startDate = day;
    shift->startTime = time;
    shift->duration = 480;
    shift->jobID = 7;
    shift->scheduled = true;
    shift->totalCost = untouched;
    return shift;
}

// The older model holds its id as text and its day and hours as separate numbers. An end hour
// below the start hour describes a shift that runs into the next day.
OlderShiftPtr olderOn(const QString &id, unsigned day, unsigned startHour = 9, unsigned endHour = 17)
{
    auto shift = std::make_shared<older::Shift>();
    shift->shiftId = id;
    shift->year = 2025;
    shift->month = 6;
    shift->day = day;
    shift->startFullHour = startHour;
    shift->startMinute = u"00"_s;
    shift->endFullHour = endHour;
    shift->endMinute = u"00"_s;
    // Job, schedule and location are names here, not ids. The converter looks them up in the
    // store's config, where this set gives job 7, role 3 and location 11.
    shift->jobJob = u"cook"_s;
    shift->scheduleJob = u"KITCHEN"_s;
    shift->loc = u"Grill"_s;
    shift->partId = u"2"_s;
    shift->totalCost = untouched;
    // The older model has two figures, one for the shift and one for the swap the user asked for.
    // Both start with the marker, so a test can tell which was written.
    shift->swapTotalCost = untouched;
    return shift;
}

SwapDescription swapOn(const QString &tradeId, const QString &date, const QString &location = u"kitchen"_s)
{
    // A swap is a map of texts with hour, minute and AM/PM kept apart. From 2 PM to 8 PM makes 360
    // minutes. The value under `swaplocation` is matched against schedule names, so `kitchen`
    // finds a schedule and `cellar` finds none.
    return {{u"tradeId"_s, tradeId}, {u"swapJob"_s, u"Cook"_s}, {u"swaplocation"_s, location},
        {u"swapShiftPartId"_s, u"3"_s}, {u"swapShiftDate"_s, date}, {u"swapShiftStartHour"_s, u"2"_s},
        {u"swapShiftStartMinute"_s, u"00"_s}, {u"swapShiftStartAmpm"_s, u"PM"_s}, {u"swapShiftEndHour"_s, u"8"_s},
        {u"swapShiftEndMinute"_s, u"00"_s}, {u"swapShiftEndAmpm"_s, u"PM"_s}};
}

// Runs the event loop until `done` holds or a generous limit passes.
bool earningsWaitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer limit(std::chrono::seconds(20));
    // Completions are delivered through the event loop, so the wait has to keep processing events;
    // sleeping would hold them back.
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more after the loop, so a condition that came true in the last pass still counts
    // although the time is up.
    return done();
}

// Each test gets its own server with the schedule and earnings routes. signInAs must be called
// before the service is used, because it creates the service and everything the service depends
// on.
class EstimatedEarningsTest : public testing::Test {
protected:
    EstimatedEarningsTest()
    {
        testserver::registerScheduleRoutes(h.server);
        testserver::registerEarningsRoutes(h.server);
    }

    // Signs in (cole.cost's store shows shift costs, ann.ng's does not) and builds the service.
    void signInAs(const QString &user, const QString &password)
    {
        // Signing in comes first: the objects below are all built on the harness's session and
        // network for this user.
        h.signIn(user, password);
        auth = std::make_shared<Authorization>(h.facade);
        auto client = std::make_shared<ClientCacheLayer>(h.network, h.session);
        converter = std::make_shared<EstimatedEarningsShiftConverter>(auth, client);
        service = std::make_shared<EstimatedEaringsService>(std::make_shared<ShiftsService>(h.network, h.session), auth,
            std::make_shared<ShiftsCacheLayer>(h.network, h.session), h.session, converter);
        // Drops the requests made so far, so the counts in a test start at zero and cover its own
        // calls.
        h.server.clearRequests();
    }

    [[nodiscard]] qsizetype sentTo(const QString &path) const { return h.requestsAt(path).size(); }
    [[nodiscard]] qsizetype weekRequests() const { return sentTo(u"/kv/rest/shifts/posted"_s); }
    [[nodiscard]] qsizetype costRequests() const { return sentTo(u"/kv/rest/shifts/cost"_s); }

    // Declared first and therefore destroyed last: the service and its helpers go before the
    // harness whose network and session they use.
    OlderRoadHarness h;
    std::shared_ptr<Authorization> auth;
    std::shared_ptr<EstimatedEarningsShiftConverter> converter;
    std::shared_ptr<EstimatedEaringsService> service;
};

// Own and other shifts are priced against the first shift's week: the user's own shift replaces its
// week entry (no double count), another's comes on top (into overtime); one week request in all.
TEST_F(EstimatedEarningsTest, OwnShiftsArePricedAgainstTheFirstShiftsWeekWithOneWeekRequest)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    // Owned by 31 and not part of the user's week, so pricing it adds eight hours to the 40
    // already there.
    const auto other = shiftOn(900, u"2025-06-04"_s);
    // Shift 503 is already in the user's week. Putting it in again has to replace that entry,
    // which keeps the week at 40 hours and the price at the regular rate.
    const auto own = shiftOn(503, u"2025-06-03"_s, 84);
    const auto nextWeek = shiftOn(901, u"2025-06-11"_s);
    await(service->updateWithCost(std::vector{other, own, nextWeek}));

    EXPECT_EQ(other->totalCost, overtime8h) << "five week shifts and this one: 48 hours";
    EXPECT_EQ(own->totalCost, regular8h) << "its own entry is replaced, not counted twice";
    EXPECT_EQ(nextWeek->totalCost, overtime8h) << "priced with the first shift's week";
    EXPECT_EQ(weekRequests(), 1);
    // One costing per shift, although the week was fetched once for all three.
    ASSERT_EQ(costRequests(), 3);
    for (const auto &request : h.requestsAt(u"/kv/rest/shifts/cost"_s)) {
        const QJsonArray sent = QJsonDocument::fromJson(request.body).array();
        EXPECT_EQ(request.header("Authorization"), h.accessToken().toUtf8());
        // The body is a whole week, not a single shift: five entries where the user's own shift
        // was replaced, six where another's was added.
        EXPECT_GE(sent.size(), 5);
        // The shift being priced is put at the end of the list. This holds for another's shift as
        // well, because it is sent with the user as owner.
        EXPECT_EQ(sent.last().toObject().value(u"ownerId"_s).toInteger(), 84) << "put in as the user's own";
    }
}

// With the store setting off, or nothing to price, no operation sends anything or writes anything,
// and the older screens' completions still run once.
TEST_F(EstimatedEarningsTest, NothingIsSentWithTheSettingOffOrNothingToPrice)
{
    struct Case {
        const char *name;
        QString user;
        QString password;
        bool emptyLists;
    };
    // The first user's store hides costs, so even full lists must send nothing. The second user's
    // store shows them, so the empty lists alone have to stop the work.
    for (const Case &c : {Case{"setting off", u"ann.ng"_s, u"Harbour-42"_s, false},
             Case{"empty lists", u"cole.cost"_s, u"Wharf-55"_s, true}}) {
        // Signing in again replaces the service and clears the request log, so the second case
        // starts from nothing.
        signInAs(c.user, c.password);
        const auto shift = shiftOn(900, u"2025-06-04"_s);
        const auto older = olderOn(u"503"_s, 3);
        const std::vector<ShiftDTOPtr> shifts = c.emptyLists ? std::vector<ShiftDTOPtr>{} : std::vector{shift};
        const std::vector<OlderShiftPtr> olders = c.emptyLists ? std::vector<OlderShiftPtr>{} : std::vector{older};
        auto offered = shiftOn(902, u"2025-06-04"_s);
        // In the second case the list passed on is not empty but holds no offered shift, which
        // must count as nothing to price.
        offered->offered = !c.emptyLists;
        await(service->updateWithCost(shifts));
        await(service->updateWithCost(shift, shifts));
        await(service->updateOfferedShiftWithCost({offered}));
        await(service->updateWithCost(olders));
        await(service->updateWithCost(older, olders));
        await(service->updateWithCostOfSwaps(shift, shifts));
        int completions = 0;
        bool offTheMainThread = false;
        const auto completed = [&] {
            ++completions;
            // Gathered with |= so that one completion on a wrong thread is remembered even if the
            // other runs on the right one.
            offTheMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        };
        service->updateWithCost(olders, completed);
        service->updateWithCost(older, olders, completed);
        // Even with nothing to do, the completion must not run inside the call; a caller may still
        // be setting up what the completion uses.
        EXPECT_EQ(completions, 0) << "the call returns before its completion runs";
        ASSERT_TRUE(earningsWaitFor([&] { return completions == 2; })) << c.name;
        // The wait stops as soon as the count reaches two. One more pass lets a surplus completion
        // arrive before the count is checked again.
        QCoreApplication::processEvents();
        EXPECT_EQ(completions, 2) << c.name << ": each completion runs once";
        EXPECT_FALSE(offTheMainThread) << c.name;
        EXPECT_TRUE(h.server.requests().isEmpty()) << c.name;
        EXPECT_EQ(shift->totalCost, untouched) << c.name;
        EXPECT_EQ(offered->totalCost, untouched) << c.name;
        EXPECT_EQ(older->totalCost, untouched) << c.name;
    }
}

// What each failure leaves: a failed week keeps the figure, a failed or silent costing writes 0.
TEST_F(EstimatedEarningsTest, AFailedWeekKeepsTheFigureAndAFailedOrSilentCostingWritesZero)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    using testserver::Method;
    using testserver::Request;
    using testserver::Response;
    // `expected` is what all three records must hold afterwards: the marker 77 where nothing may
    // be written, 0 where the costing gave no figure.
    struct Case {
        const char *name;
        QString path;
        Method method;
        testserver::Handler answer;
        std::int64_t expected;
    };
    // The last two cases answer with success but without a usable price: an empty list, then an
    // object where a list is expected. Both must end like a refused costing.
    const std::vector<Case> cases{
        {"the week fails", u"/kv/rest/shifts/posted"_s, Method::Get,
            [](const Request &) { return Response::error(500, u"DOWN"_s, u"down"_s); }, untouched},
        {"the costing fails", u"/kv/rest/shifts/cost"_s, Method::Post,
            [](const Request &) { return Response::error(500, u"DOWN"_s, u"down"_s); }, 0},
        {"the answer lacks the shift", u"/kv/rest/shifts/cost"_s, Method::Post,
            [](const Request &) { return Response::json(QJsonArray()); }, 0},
        {"the answer is not shifts", u"/kv/rest/shifts/cost"_s, Method::Post,
            [](const Request &) {
                return Response::json(QJsonObject{{u"totalCost"_s, 5}});
            },
            0},
    };
    for (const Case &c : cases) {
        // Registering the routes again undoes the override of the previous case. Without it the
        // failed week would stay in force and the costing cases would never reach their route.
        testserver::registerEarningsRoutes(h.server);
        h.server.addRoute(c.method, c.path, c.answer, testserver::TestServer::Access::Protected);
        // New records in each round: a 0 written by one case would otherwise hide whether the next
        // one wrote anything.
        const auto shift = shiftOn(900, u"2025-06-04"_s);
        auto offered = shiftOn(902, u"2025-06-04"_s);
        offered->offered = true;
        const auto older = olderOn(u"503"_s, 3);
        // The three calls take the plain, the offered and the older form through the same failure,
        // and the outcome has to agree.
        await(service->updateWithCost(std::vector{shift}));
        await(service->updateOfferedShiftWithCost({offered}));
        await(service->updateWithCost(std::vector{older}));
        EXPECT_EQ(shift->totalCost, c.expected) << c.name;
        EXPECT_EQ(offered->totalCost, c.expected) << c.name;
        EXPECT_EQ(older->totalCost, c.expected) << c.name;
    }
}

// Offered shifts only are priced, each with its own week and re-owned; the rest are not touched.
TEST_F(EstimatedEarningsTest, OnlyOfferedShiftsArePricedEachReOwnedInItsWeek)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    auto offered = shiftOn(900, u"2025-06-04"_s);
    offered->offered = true;
    // Set along with `offered` so the request can show that both flags are cleared when the shift
    // is put in as the user's own.
    offered->house = true;
    const auto notOffered = shiftOn(901, u"2025-06-04"_s);
    await(service->updateOfferedShiftWithCost({offered, notOffered}));
    // Five shifts of eight hours and this one make 48 hours, so the added eight are all overtime.
    EXPECT_EQ(offered->totalCost, overtime8h);
    EXPECT_EQ(notOffered->totalCost, untouched);
    EXPECT_EQ(weekRequests(), 1);
    EXPECT_EQ(costRequests(), 1);
    // The priced shift is the last entry of the week that was sent, so its flags are read from
    // there.
    const QJsonObject put
        = QJsonDocument::fromJson(h.requestsAt(u"/kv/rest/shifts/cost"_s).front().body).array().last().toObject();
    EXPECT_FALSE(put.value(u"offered"_s).toBool());
    EXPECT_FALSE(put.value(u"house"_s).toBool());
    EXPECT_TRUE(offered->offered) << "the caller's record keeps its flags";
}

// The older models: the week of the first, then the first requested swap, then the first model's
// inbound swaps, then each model; later models' swaps are not looked at.
TEST_F(EstimatedEarningsTest, OlderModelsPriceTheFirstRequestedSwapTheFirstInboundSwapsAndEachModel)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    const auto first = olderOn(u"503"_s, 3);
    // The id of the shift the user asked to swap for. It is looked for among the possible swaps of
    // shift 503 and priced into `swapTotalCost`.
    first->swapShiftId = u"5007"_s;
    // June has 30 days, so 6/31 cannot be converted. That swap has to be passed over without
    // stopping the pricing of the other one.
    first->inboundSwaps = QMap<QString, SwapDescription>{
        {u"7001"_s, swapOn(u"7001"_s, u"6/4/2025"_s)}, {u"7002"_s, swapOn(u"7002"_s, u"6/31/2025"_s)}};
    const auto second = olderOn(u"777"_s, 4);
    // The second model also has a requested and an inbound swap. Both are there to show that they
    // are left alone.
    second->swapShiftId = u"5002"_s;
    second->inboundSwaps = QMap<QString, SwapDescription>{{u"7003"_s, swapOn(u"7003"_s, u"6/4/2025"_s)}};
    const auto unknownId = olderOn(u"5x3"_s, 4);

    await(service->updateWithCost(std::vector{first, second, unknownId}));

    EXPECT_EQ(first->totalCost, regular8h) << "its own week entry replaced";
    EXPECT_EQ(second->totalCost, overtime8h);
    EXPECT_EQ(unknownId->totalCost, 0) << "an id that is not a number matches nothing";
    EXPECT_EQ(first->swapTotalCost, regular8h) << "the swap's week without the user's shift, the swap in";
    EXPECT_EQ(second->swapTotalCost, untouched) << "only the first requested swap";
    // From 2 PM to 8 PM is 360 minutes, which gives 9000. The week without the user's own shift
    // has 32 hours, and six more make 38, so no overtime applies.
    EXPECT_EQ(first->inboundSwaps->value(u"7001"_s).value(u"totalCost"_s), QString::number(360 * 25));
    EXPECT_FALSE(first->inboundSwaps->value(u"7002"_s).contains(u"totalCost"_s)) << "no such day: unchanged";
    EXPECT_FALSE(second->inboundSwaps->value(u"7003"_s).contains(u"totalCost"_s)) << "only the first model's";
    EXPECT_EQ(sentTo(u"/kv/rest/shifts/503/possible-swaps"_s), 1);
    EXPECT_EQ(weekRequests(), 2) << "the models' week and the requested swap's week";
    // Five in all. The swap on 6/31 is dropped before any request, while the model with the
    // unreadable id is still sent and counted.
    EXPECT_EQ(costRequests(), 1 + 1 + 3) << "the swap, one inbound swap, each model";
}

// Swap candidates: the forms by candidate week fetch each week once and price each candidate in its
// week without the user's shift; the form by candidate fetches each candidate's week.
TEST_F(EstimatedEarningsTest, SwapCandidatesArePricedInTheirWeeksWithoutTheUsersShift)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    // The shift to be given away. It has to leave the week before a candidate goes in, or the
    // candidate would be priced as overtime.
    const auto mine = shiftOn(503, u"2025-06-03"_s, 84);
    {
        const auto a = shiftOn(900, u"2025-06-04"_s);
        const auto b = shiftOn(901, u"2025-06-05"_s);
        const auto later = shiftOn(902, u"2025-06-11"_s);
        await(service->updateWithCostOfSwaps(mine, {a, b, later}));
        // Taking out 503 leaves 32 hours, and the candidate brings the week back to 40, just
        // within the regular rate.
        EXPECT_EQ(a->totalCost, regular8h);
        EXPECT_EQ(b->totalCost, regular8h);
        EXPECT_EQ(later->totalCost, regular8h);
        // The candidates on 4 and 5 June share a week, and the one on 11 June needs the next.
        EXPECT_EQ(weekRequests(), 2) << "two distinct weeks";
        EXPECT_EQ(costRequests(), 3);
    }
    // Cleared between the blocks so that each form's requests are counted on their own.
    h.server.clearRequests();
    {
        const auto older = olderOn(u"503"_s, 3);
        const auto a = olderOn(u"900"_s, 4);
        const auto b = olderOn(u"901"_s, 5);
        await(service->updateWithCost(older, {a, b}));
        EXPECT_EQ(a->totalCost, regular8h);
        EXPECT_EQ(b->totalCost, regular8h);
        EXPECT_EQ(weekRequests(), 1) << "one week for both";
        EXPECT_EQ(costRequests(), 2);
    }
    h.server.clearRequests();
    {
        const auto a = shiftOn(900, u"2025-06-04"_s);
        const auto b = shiftOn(901, u"2025-06-05"_s);
        // The same days as in the block above, but through the form that works candidate by
        // candidate: the shared week is fetched twice, and the figures come out the same.
        await(service->updateWithCost(mine, std::vector{a, b}));
        EXPECT_EQ(a->totalCost, regular8h);
        EXPECT_EQ(b->totalCost, regular8h);
        EXPECT_EQ(weekRequests(), 2) << "one week request per candidate";
        EXPECT_EQ(costRequests(), 2);
    }
}

// A partly released shift goes into the week with only its released part: from its start for a positive
// figure, up to its end for a negative one, on its own day; the caller's record keeps its times.
TEST_F(EstimatedEarningsTest, APartlyReleasedShiftIsPricedWithItsReleasedPartOnly)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    struct Case {
        const char *name;
        std::int64_t tradedMinutes;
        QString startTime;
        std::int64_t duration;
    };
    // The shift runs from 09:00 to 17:00. A figure of 120 keeps 09:00 to 11:00; -180 counts back
    // from the end and keeps 14:00 to 17:00.
    for (const Case &c :
        {Case{"the first two hours", 120, u"09:00"_s, 120}, Case{"the last three hours", -180, u"14:00"_s, 180}}) {
        h.server.clearRequests();
        const auto shift = shiftOn(503, u"2025-06-03"_s, 84);
        ShiftTradeDTO trade;
        trade.type = ShiftTradeType::partialRelease;
        // The source is optional and has to be created before its fields can be set. Its id names
        // the shift being priced, 503.
        trade.source = ShiftTradeSourceDTO{};
        trade.source->sourceId = 503;
        trade.source->tradeDurationMinutes = c.tradedMinutes;
        shift->trades = {trade};
        await(service->updateWithCost(std::vector{shift}));
        // 120 minutes cost 3000 and 180 cost 4500. The released part replaces the full entry in
        // the week, so the total stays below 40 hours.
        EXPECT_EQ(shift->totalCost, c.duration * 25) << c.name;
        ASSERT_EQ(costRequests(), 1) << c.name;
        const QJsonObject put
            = QJsonDocument::fromJson(h.requestsAt(u"/kv/rest/shifts/cost"_s).front().body).array().last().toObject();
        EXPECT_EQ(put.value(u"id"_s).toInteger(), 503) << c.name;
        EXPECT_EQ(put.value(u"startDate"_s).toString(), u"2025-06-03"_s) << c.name;
        EXPECT_EQ(put.value(u"startTime"_s).toString(), c.startTime) << c.name;
        EXPECT_EQ(put.value(u"duration"_s).toInteger(), c.duration) << c.name;
        // The shortened times belong to the copy that was sent; the record passed in still
        // describes the full shift.
        EXPECT_EQ(shift->startTime, u"09:00"_s) << c.name;
        EXPECT_EQ(shift->duration, 480) << c.name;
    }
}

// A swap candidate whose week cannot be fetched keeps its figure in every candidate form, while one whose
// costing fails gets 0.
TEST_F(EstimatedEarningsTest, ACandidateWithoutItsWeekKeepsItsFigureAndAFailedCostingWritesZero)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    using testserver::Method;
    using testserver::Request;
    using testserver::Response;
    struct Case {
        const char *name;
        QString path;
        Method method;
        std::int64_t expected;
    };
    for (const Case &c : {Case{"the week fails", u"/kv/rest/shifts/posted"_s, Method::Get, untouched},
             Case{"the costing fails", u"/kv/rest/shifts/cost"_s, Method::Post, 0}}) {
        // Restores the working routes before one of them is replaced, so each round has exactly
        // one failing path.
        testserver::registerEarningsRoutes(h.server);
        h.server.addRoute(
            c.method, c.path, [](const Request &) { return Response::error(500, u"DOWN"_s, u"down"_s); },
            testserver::TestServer::Access::Protected);
        // The three candidates are separate records, one for each form, so every form has to
        // produce the result by itself.
        const auto mine = shiftOn(503, u"2025-06-03"_s, 84);
        const auto byCandidate = shiftOn(900, u"2025-06-04"_s);
        const auto byWeek = shiftOn(901, u"2025-06-04"_s);
        const auto older = olderOn(u"902"_s, 4);
        await(service->updateWithCost(mine, std::vector{byCandidate}));
        await(service->updateWithCostOfSwaps(mine, {byWeek}));
        // The older form takes the user's shift as an older model too; a new one is enough, since
        // nothing is read from it afterwards.
        await(service->updateWithCost(olderOn(u"503"_s, 3), {older}));
        EXPECT_EQ(byCandidate->totalCost, c.expected) << c.name;
        EXPECT_EQ(byWeek->totalCost, c.expected) << c.name;
        EXPECT_EQ(older->totalCost, c.expected) << c.name;
    }
}

// A service that goes while its week is on the way writes 0 for each shift and sends no costing.
TEST_F(EstimatedEarningsTest, AServiceGoneMidCallWritesZero)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    const auto a = shiftOn(900, u"2025-06-04"_s);
    const auto b = shiftOn(901, u"2025-06-05"_s);
    // The task starts running at the call and stops at its first wait, so the week request is
    // already under way when the next line drops the service.
    auto pricing = service->updateWithCost(std::vector{a, b});
    // The fixture holds the service, and this lets it go. Converter, authorization and session
    // stay alive, so the service is what is missing when the answer arrives.
    service.reset();
    // The task has to finish although its service is gone. A caller waiting on it must not hang.
    await(std::move(pricing));
    // Zero and not the marker 77: this differs from a failed week, which leaves the figure alone.
    EXPECT_EQ(a->totalCost, 0);
    EXPECT_EQ(b->totalCost, 0);
    EXPECT_EQ(costRequests(), 0);
}

// The shifts service over HTTP, counting how many of its calls of each kind are waiting at once.
class CallsInFlight final : public ShiftsServiceProtocol {
public:
    // `most` keeps the highest value `now` has reached and never goes down, so it can be read
    // after all calls have ended.
    struct Count {
        int now = 0;
        int most = 0;
    };

    // Wraps a real service and passes each call on, so requests still travel over HTTP and the
    // figures stay real while the calls are counted.
    explicit CallsInFlight(std::shared_ptr<ShiftsServiceProtocol> real) : m_real(std::move(real)) {}

    [[nodiscard]] QCoro::Task<std::vector<ShiftDTOPtr>> postedShifts(
        std::optional<std::int64_t> employeeId, QString startDate, QString endDate) const override
    {
        // The real call is started here, as an argument, and then handed over to be counted while
        // it is waited for.
        return counted(weeks, m_real->postedShifts(employeeId, std::move(startDate), std::move(endDate)));
    }
    [[nodiscard]] QCoro::Task<std::vector<ShiftDTOPtr>> costedShifts(std::vector<ShiftDTOPtr> shifts) const override
    {
        return counted(costings, m_real->costedShifts(std::move(shifts)));
    }

    // Held by pointer for two reasons: the const methods above can still change the counts, and a
    // call that is still waiting keeps its own count alive.
    std::shared_ptr<Count> weeks = std::make_shared<Count>();
    std::shared_ptr<Count> costings = std::make_shared<Count>();

private:
    // Static, with both arguments taken by value, so a waiting call depends on its own copies and
    // not on this object.
    static QCoro::Task<std::vector<ShiftDTOPtr>> counted(
        std::shared_ptr<Count> count, QCoro::Task<std::vector<ShiftDTOPtr>> call)
    {
        // The count goes up before the comparison, so a call is part of its own peak: with two
        // waiting, the third raises `most` to 3.
        count->most = std::max(count->most, ++count->now);
        try {
            std::vector<ShiftDTOPtr> answer = co_await std::move(call);
            --count->now;
            co_return answer;
        } catch (...) {
            // A failed call has stopped waiting as well. Without this step `now` would stay too
            // high and later peaks would be overstated. The error then goes on to the caller
            // unchanged.
            --count->now;
            throw;
        }
    }

    std::shared_ptr<ShiftsServiceProtocol> m_real;
};

// Every shift of a call is priced at once: all its costing requests (and a swap list's week requests)
// are on their way together, and every shift gets its figure.
TEST_F(EstimatedEarningsTest, AllShiftsOfACallArePricedTogether)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    const auto counting = std::make_shared<CallsInFlight>(std::make_shared<ShiftsService>(h.network, h.session));
    // Takes the place of the service made at sign-in. Authorization and converter are reused, so
    // only the source of the shifts differs.
    service = std::make_shared<EstimatedEaringsService>(
        counting, auth, std::make_shared<ShiftsCacheLayer>(h.network, h.session), h.session, converter);
    std::vector<ShiftDTOPtr> shifts;
    for (int i = 0; i < 12; ++i)
        shifts.push_back(shiftOn(900 + i, u"2025-06-04"_s));
    await(service->updateWithCost(shifts));
    // The twelve shifts are priced separately and not added up: each comes on top of the same 40
    // hours, so each costs the full overtime price.
    for (const auto &shift : shifts)
        EXPECT_EQ(shift->totalCost, overtime8h) << shift->shiftID;
    EXPECT_EQ(costRequests(), 12);
    // Pricing one shift after another would give the same figures and the same twelve requests,
    // but a peak of 1.
    EXPECT_EQ(counting->costings->most, 12) << "no shift waits for another's costing";

    const auto mine = shiftOn(503, u"2025-06-03"_s, 84);
    std::vector<ShiftDTOPtr> candidates;
    // The days alternate between two dates of one week. This form still asks once per candidate,
    // so six requests are expected, not one or two.
    for (int i = 0; i < 6; ++i)
        candidates.push_back(shiftOn(950 + i, i % 2 == 0 ? u"2025-06-04"_s : u"2025-06-05"_s));
    await(service->updateWithCost(mine, candidates));
    for (const auto &candidate : candidates)
        EXPECT_EQ(candidate->totalCost, regular8h) << candidate->shiftID;
    // The peak covers the whole test, but the first call needed a single week, so a value of 6 can
    // come only from the candidates.
    EXPECT_EQ(counting->weeks->most, 6) << "each candidate's week is asked for at once";
}

// The converter: names looked up case-insensitively (the location only under the matched job), ids
// read as decimal integers, times as the store's wall clock.
TEST(DecimalShiftId, AnOptionalSignAndDigitsOnly)
{
    // The accepted forms are digits with an optional sign. Spaces and a trailing newline are
    // refused, not trimmed. The escaped pair is made of Arabic-Indic digits, which Unicode counts
    // as digits but which are not 0 to 9. The last text exceeds the 64-bit range and must give
    // nothing, not a cut-off number.
    const std::pair<QString, std::optional<std::int64_t>> cases[] = {
        {u"12"_s, 12},
        {u"+12"_s, 12},
        {u"-7"_s, -7},
        {u""_s, std::nullopt},
        {u"1a2"_s, std::nullopt},
        {u"12\n"_s, std::nullopt},
        {u" 12"_s, std::nullopt},
        {u"12 "_s, std::nullopt},
        {u"+"_s, std::nullopt},
        {u"\u0661\u0662"_s, std::nullopt},
        {u"99999999999999999999"_s, std::nullopt},
    };
    for (const auto &[text, id] : cases)
        EXPECT_EQ(decimalShiftId(text), id) << text.toStdString();
}

TEST_F(EstimatedEarningsTest, TheConverterDescribesOlderShiftsAndSwapsAsTheUsersOwn)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    // Ids that cannot be found are expected as 0, so a record with unknown names still converts
    // and can be sent for costing.
    struct OlderCase {
        const char *name;
        OlderShiftPtr shift;
        std::int64_t id, jobID, roleID, locationID, duration;
        QString startDate, startTime;
    };
    // From 22:00 to 06:00 is 480 minutes. The shift keeps the date it starts on, and the leading
    // plus in the id is accepted.
    const auto overnight = olderOn(u"+12"_s, 3, 22, 6);
    const auto otherJobsLocation = olderOn(u"1a2"_s, 3);
    // The location exists in the config but not under the job `cook`, so it must give 0 even
    // though the name itself is known.
    otherJobsLocation->loc = u"front counter"_s;
    const auto noNames = olderOn(QString(), 3);
    // The names are optional, and here they are unset, not empty. Without a job there is no list
    // to search for the location either, so all three ids are 0.
    noNames->jobJob.reset();
    noNames->scheduleJob.reset();
    const std::vector<OlderCase> olders{
        {"overnight, leading plus", overnight, 12, 7, 3, 11, 480, u"2025-06-03"_s, u"22:00"_s},
        {"a location under another job", otherJobsLocation, 0, 7, 3, 0, 480, u"2025-06-03"_s, u"09:00"_s},
        {"no names, no id", noNames, 0, 0, 0, 0, 480, u"2025-06-03"_s, u"09:00"_s},
    };
    for (const OlderCase &c : olders) {
        const ShiftDTOPtr converted = await(converter->convertToDtoShift(*c.shift));
        ASSERT_TRUE(converted) << c.name;
        EXPECT_EQ(converted->shiftID, c.id) << c.name;
        EXPECT_EQ(converted->jobID, c.jobID) << c.name;
        EXPECT_EQ(converted->roleID, c.roleID) << c.name;
        EXPECT_EQ(converted->locationID, c.locationID) << c.name;
        EXPECT_EQ(converted->duration, c.duration) << c.name;
        EXPECT_EQ(converted->startDate, c.startDate) << c.name;
        EXPECT_EQ(converted->startTime, c.startTime) << c.name;
        EXPECT_EQ(converted->ownerID, 84) << c.name;
        EXPECT_EQ(converted->clientID, 4021) << c.name;
        // The field must hold the value 0; an unset field would fail this check.
        EXPECT_EQ(converted->specialEventID, std::optional<std::int64_t>(0)) << c.name;
        EXPECT_TRUE(converted->scheduled) << c.name;
    }
    // Names match whatever their letter case, the first of equal names wins, and a location is looked up
    // under the matched job only.
    ScheduleConfigDTO twice;
    // Builds a job with a single location, so the location id that comes back shows which of two
    // equally named jobs was chosen.
    const auto jobWith = [](std::int64_t id, const QString &name, std::int64_t locationID, const QString &location) {
        auto job = std::make_shared<JobDTO>();
        job->jobID = id;
        job->name = name;
        auto place = std::make_shared<JobLocationDTO>();
        place->locationID = locationID;
        place->name = location;
        job->locationListDTO = {place};
        return JobDTOPtr(job);
    };
    const auto scheduleWith = [](std::int64_t id, const QString &name) {
        auto schedule = std::make_shared<ScheduleDTO>();
        schedule->scheduleID = id;
        schedule->name = name;
        return ScheduleDTOPtr(schedule);
    };
    // The names differ in letter case alone. The shift says `cook` and `KITCHEN`, so an exact
    // comparison would find neither job nor schedule.
    twice.jobs = {jobWith(21, u"COOK"_s, 31, u"grill"_s), jobWith(22, u"Cook"_s, 32, u"Grill"_s)};
    twice.schedules = {scheduleWith(41, u"kitchen"_s), scheduleWith(42, u"Kitchen"_s)};
    // This overload is given the config and returns at once; the one used above is awaited.
    const ShiftDTOPtr first = converter->convertToDtoShift(*olderOn(u"5"_s, 3), twice);
    EXPECT_EQ(first->jobID, 21);
    EXPECT_EQ(first->locationID, 31);
    EXPECT_EQ(first->roleID, 41);

    const auto incomplete = olderOn(u"1"_s, 3);
    // A shift without a usable date cannot be placed in a week. The older form reports this with
    // an exception, while a swap that cannot be converted gives null.
    incomplete->year = 0;
    EXPECT_THROW((void)await(converter->convertToDtoShift(*incomplete)), ShiftConversionError);

    struct SwapCase {
        const char *name;
        SwapDescription swap;
        bool converts;
        std::int64_t locationID;
    };
    // A swap needs its full set of keys. One without its job gives null, unlike a name that is
    // present but unknown, which gives 0.
    SwapDescription missingKey = swapOn(u"7001"_s, u"6/4/2025"_s);
    missingKey.remove(u"swapJob"_s);
    const std::vector<SwapCase> swaps{
        {"lower-case location", swapOn(u"7001"_s, u"6/4/2025"_s), true, 3},
        // Both sides are lowercased: a location written with capitals finds its schedule too.
        {"capitalised location", swapOn(u"7001"_s, u"6/4/2025"_s, u"Kitchen"_s), true, 3},
        {"no such schedule", swapOn(u"7001"_s, u"6/4/2025"_s, u"cellar"_s), true, 0},
        {"no such day", swapOn(u"7001"_s, u"2/30/2025"_s), false, 0},
        {"a missing key", missingKey, false, 0},
    };
    for (const SwapCase &c : swaps) {
        const ShiftDTOPtr converted = await(converter->convertToDtoShift(c.swap));
        ASSERT_EQ(bool(converted), c.converts) << c.name;
        // A null result is the expected outcome for some cases, so the fields are checked only
        // when there is a record.
        if (!converted)
            continue;
        EXPECT_EQ(converted->shiftID, 7001) << c.name;
        EXPECT_EQ(converted->jobID, 7) << c.name;
        // For a swap the id of the matched schedule goes into `locationID`, and the role stays 0.
        // Older shifts differ: there the schedule gives the role.
        EXPECT_EQ(converted->roleID, 0) << c.name;
        EXPECT_EQ(converted->locationID, c.locationID) << c.name;
        EXPECT_EQ(converted->startTime, u"14:00"_s) << c.name;
        EXPECT_EQ(converted->duration, 360) << c.name;
        EXPECT_EQ(converted->dayPartID, 3) << c.name;
    }

    auto offered = shiftOn(900, u"2025-06-04"_s);
    offered->offered = true;
    offered->house = true;
    // The result is a new record with the user as owner and both flags cleared, while id and times
    // are carried over so the costing answer can be matched to it.
    const ShiftDTOPtr mine = converter->convertFromOfferToUser(*offered);
    EXPECT_EQ(mine->ownerID, 84);
    EXPECT_EQ(mine->clientID, 4021);
    EXPECT_FALSE(mine->offered);
    EXPECT_FALSE(mine->house);
    EXPECT_EQ(mine->shiftID, 900);
    EXPECT_EQ(mine->startTime, offered->startTime);
    EXPECT_TRUE(offered->offered) << "the given record is not changed";
}

} // namespace

namespace {

// Starts from a complete swap and replaces hours and AM/PM, so the minutes stay at 00 and all
// other keys are present.
SwapDescription swapBetween(const QString &date, const QString &startHour, const QString &startAmpm,
    const QString &endHour, const QString &endAmpm)
{
    SwapDescription swap = swapOn(u"7001"_s, date);
    swap.insert(u"swapShiftStartHour"_s, startHour);
    swap.insert(u"swapShiftStartAmpm"_s, startAmpm);
    swap.insert(u"swapShiftEndHour"_s, endHour);
    swap.insert(u"swapShiftEndAmpm"_s, endAmpm);
    return swap;
}

// Swaps whose end is written before their start end on the next store day, which may be 23 or 25 hours
// long in the store's zone (Chicago: the clocks change on 8 March and 1 November 2026).
TEST_F(EstimatedEarningsTest, AnOvernightSwapEndsOnTheNextStoreDayAndIsPricedSo)
{
    signInAs(u"cole.cost"_s, u"Wharf-55"_s);
    struct OvernightCase {
        const char *name;
        SwapDescription swap;
        std::int64_t minutes;
        QString startDate, startTime;
    };
    // From 10 PM to 6 AM is normally 480 minutes. In the night the clocks go forward an hour is
    // missing, which leaves 420; in the night they go back one is repeated, which makes 540. An
    // end of 12 AM is hour 0, before the start at 4 PM, so it belongs to the next day. A start at
    // 12 AM stays on its own date.
    const std::vector<OvernightCase> cases{
        {"10 PM to 6 AM", swapBetween(u"6/4/2025"_s, u"10"_s, u"PM"_s, u"6"_s, u"AM"_s), 480, u"2025-06-04"_s,
            u"22:00"_s},
        {"into the night the clocks go forward", swapBetween(u"3/7/2026"_s, u"10"_s, u"PM"_s, u"6"_s, u"AM"_s), 420,
            u"2026-03-07"_s, u"22:00"_s},
        {"into the night the clocks go back", swapBetween(u"10/31/2026"_s, u"10"_s, u"PM"_s, u"6"_s, u"AM"_s), 540,
            u"2026-10-31"_s, u"22:00"_s},
        {"until midnight", swapBetween(u"6/4/2025"_s, u"4"_s, u"PM"_s, u"12"_s, u"AM"_s), 480, u"2025-06-04"_s,
            u"16:00"_s},
        {"a day swap stays on its day", swapBetween(u"6/4/2025"_s, u"2"_s, u"PM"_s, u"8"_s, u"PM"_s), 360,
            u"2025-06-04"_s, u"14:00"_s},
        {"starting after midnight", swapBetween(u"6/5/2025"_s, u"12"_s, u"AM"_s, u"6"_s, u"AM"_s), 360, u"2025-06-05"_s,
            u"00:00"_s},
    };
    for (const OvernightCase &c : cases) {
        const ShiftDTOPtr converted = await(converter->convertToDtoShift(c.swap));
        ASSERT_TRUE(converted) << c.name;
        // The duration is the time that really passes between the two instants; subtracting the
        // clock readings would give 480 in all three overnight cases.
        EXPECT_EQ(converted->duration, c.minutes) << c.name;
        // The date is that of the start, even when most of the shift falls on the following day.
        EXPECT_EQ(converted->startDate, c.startDate) << c.name;
        EXPECT_EQ(converted->startTime, c.startTime) << c.name;
    }

    // The server prices what the converter describes: an overnight swap offered to the user costs 8 hours.
    const auto mine = olderOn(u"503"_s, 3);
    // Put in as an inbound swap of the first model, because the service prices the swaps of that
    // one alone.
    mine->inboundSwaps
        = QMap<QString, SwapDescription>{{u"7001"_s, swapBetween(u"6/4/2025"_s, u"10"_s, u"PM"_s, u"6"_s, u"AM"_s)}};
    await(service->updateWithCost(std::vector{mine}));
    // Without the user's own shift the week has 32 hours, and these eight bring it to 40, so the
    // regular 12000 applies. A swap holds its figure as text, hence the comparison with a string.
    EXPECT_EQ(mine->inboundSwaps->value(u"7001"_s).value(u"totalCost"_s), QString::number(regular8h));
}

} // namespace
