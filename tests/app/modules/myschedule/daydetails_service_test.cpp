// The day details' gateway against the loopback server: store-day ranges, everybody's shifts without
// the hidden peers, the shift actions as the server receives them, and the failures that stay quiet.
#include "myschedule/daydetails/everyoneelserows.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/daydetails/shiftoverlapsservice.h"
#include "myschedule/shiftitemtype.h"

#include "kvkit/mobilecore/session/sessionharness.h"
#include "myscheduletestsupport.h"

#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/network/kvbasicerror.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** Ann (id 77) signed in; the posted fixture puts her 9:00 shift on the first day asked for. */
class DayDetailsServiceTest : public testing::Test {
protected:
    // Runs before each test body, so every test starts with a fresh server, session and user. A
    // failed sign-in throws because gtest's ASSERT macros cannot be used in a constructor; gtest
    // then reports the exception and does not run the test body.
    DayDetailsServiceTest()
    {
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        testserver::registerDayDetailsRoutes(harness.server);
        testserver::registerShiftTradeWriteRoutes(harness.server);
        harness.setOnline(true);
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
        // The signed-in user the service sees comes from this object, apart from the harness
        // login. It must be 77 because the tests expect employeeId 77 in the requests for the
        // user's own shifts.
        auth->user = 77;
    }

    // Each call builds new cache layers over the harness's one network and session, so no layer
    // object is shared between two services. The service shares auth with the fixture, which is
    // why a test can add a permission after building the service and see the next call act on it.
    [[nodiscard]] MyScheduleDetailsService makeService()
    {
        MyScheduleDetailsService::Layers layers{
            std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session),
            std::make_shared<ClientCacheLayer>(harness.network, harness.session),
            std::make_shared<EmployeeCacheLayer>(harness.network, harness.session),
            std::make_shared<OffersCacheLayer>(harness.network, harness.session),
            std::make_shared<ShiftsCacheLayer>(harness.network, harness.session),
        };
        return {auth, std::move(layers), harness.network, harness.session};
    }

    // Matches by path prefix and keeps the order of arrival. The list covers the whole test so
    // far, so a count taken late includes earlier calls, and a short prefix such as
    // /kv/rest/offers would also match /kv/rest/offers/801/accept.
    [[nodiscard]] QList<testserver::Request> requestsTo(const QString &pathStart) const
    {
        QList<testserver::Request> out;
        for (const auto &request : harness.server.requests())
            if (request.path.startsWith(pathStart))
                out.append(request);
        return out;
    }

    // Keeps the order of the shifts, so comparing the result checks their order as well as which
    // ones came back. The pointers must not be null.
    static std::vector<std::int64_t> idsOf(const std::vector<ShiftDTOPtr> &shifts)
    {
        std::vector<std::int64_t> ids;
        for (const auto &shift : shifts)
            ids.push_back(shift->shiftID);
        return ids;
    }

    SessionHarness harness;
    // Shared with the services under test. Tests grant a right by inserting into its
    // clientPermissions, with no new sign-in.
    std::shared_ptr<FixedSession> auth = std::make_shared<FixedSession>();
};

TEST_F(DayDetailsServiceTest, DayLoadsAskForOneStoreDayAndRefuseATextThatIsNoDay)
{
    auto service = makeService();
    // The clocks go forward that night in the store: the range is 23 hours, still midnight to midnight.
    EXPECT_EQ(idsOf(await(service.fetchShiftsInCurrentDay(u"2026-03-08"_s, RefreshPolicy::reload))),
        (std::vector<std::int64_t>{5001}));
    auto own = requestsTo(u"/kv/rest/shifts/posted"_s);
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].queryValue(u"start"), u"2026-03-08T00:00:00"_s);
    // The range ends at the next day's midnight, and both ends are plain wall-clock times without
    // an offset. Adding 24 hours to the start would give 01:00 on this day, which is what the date
    // was picked to catch.
    EXPECT_EQ(own[0].queryValue(u"end"), u"2026-03-09T00:00:00"_s);
    EXPECT_EQ(own[0].queryValue(u"employeeId"), u"77"_s);

    EXPECT_EQ(idsOf(await(service.fetchAllShiftsInCurrentDay(u"2026-03-08"_s, RefreshPolicy::reload))),
        (std::vector<std::int64_t>{5001, 5002, 5003}));
    // Everybody's shifts use the same route as the user's own, told apart by employeeId -1. The
    // request for 77 is still in the list, so the last one is read.
    EXPECT_EQ(requestsTo(u"/kv/rest/shifts/posted"_s).last().queryValue(u"employeeId"), u"-1"_s);

    // An unreadable day is an error before anything is sent, not today's shifts.
    const auto before = harness.server.requests().size();
    // Three ways to be unreadable: no date at all, the right shape for a day that does not exist,
    // and a null string.
    for (const QString &bad : {u"tomorrow"_s, u"2026-02-30"_s, QString()}) {
        EXPECT_THROW(await(service.fetchShiftsInCurrentDay(bad, RefreshPolicy::useCache)), KVBasicError)
            << bad.toStdString();
        EXPECT_THROW(await(service.fetchNonWorkingEmployees(bad)), KVBasicError) << bad.toStdString();
    }
    EXPECT_EQ(harness.server.requests().size(), before);
}

TEST_F(DayDetailsServiceTest, TheOverlapCheckReloadsTheUsersDayEachTimeAndAnUnreadableShiftMeetsNothing)
{
    // The overlap service shares this details service, so its loads show up at the server as
    // ordinary requests for posted shifts.
    auto details = std::make_shared<MyScheduleDetailsService>(makeService());
    ShiftOverlapsService overlaps(auth, details);
    // An open shift from 16:00 to 18:00 meets the last hour of Ann's own 9:00 to 17:00 shift that day.
    const QString day = u"2026-05-12"_s;
    // The last argument is the length in minutes: 16:00 plus 120 gives 18:00. Against 9:00 to
    // 17:00 the overlap runs from the later start, 16:00, to the earlier end, 17:00.
    auto taken = scheduleShift(6001, day, u"16:00"_s, 120);
    // Two rounds, because a result served from the cache could only show up on the second one.
    for (int check = 0; check < 2; ++check) {
        const auto overlap = await(overlaps.getOverlap(taken, {}));
        ASSERT_TRUE(overlap) << check;
        EXPECT_EQ(overlap->first, wallClock(scheduleZone, 2026, 5, 12, 16, 0));
        EXPECT_EQ(overlap->second, wallClock(scheduleZone, 2026, 5, 12, 17, 0));
    }
    const auto asked = requestsTo(u"/kv/rest/shifts/posted"_s);
    ASSERT_EQ(asked.size(), 2) << "each check asks the server for the user's day";
    EXPECT_EQ(asked[1].queryValue(u"start"), u"2026-05-12T00:00:00"_s);
    EXPECT_EQ(asked[1].queryValue(u"employeeId"), u"77"_s);
    // Leaving out the user's shift of that day, nothing else meets it.
    EXPECT_FALSE(await(overlaps.getOverlap(taken, {scheduleShift(5001, {}, {}, 0)})));

    // A shift whose day cannot be read has no times to meet anything: no banner, and no error either.
    const auto before = harness.server.requests().size();
    for (const QString &bad : {u"not a day"_s, u"2026-02-30"_s, QString()}) {
        // Declared inside the loop so that no value carries over from the previous text.
        std::optional<ShiftOverlaps::Interval> none;
        EXPECT_NO_THROW(none = await(overlaps.getOverlap(scheduleShift(6002, bad, u"16:00"_s, 120), {})))
            << bad.toStdString();
        EXPECT_FALSE(none) << bad.toStdString();
    }
    EXPECT_EQ(harness.server.requests().size(), before);
}

TEST_F(DayDetailsServiceTest, WorkingShiftsReloadAndLeaveOutHiddenPeersWhenTheStoreHidesThem)
{
    auto service = makeService();
    // Priya (83) is the store's hidden peer here; her 8:00 shift is in day part 1.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/employee/hidden-peers"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray{83}); },
        testserver::TestServer::Access::Protected);
    const QString day = u"2026-05-12"_s;
    EXPECT_EQ(idsOf(await(service.filterWorkingShifts(day, std::nullopt, RefreshPolicy::useCache))),
        (std::vector<std::int64_t>{5001, 5002, 5003}));
    // The hidden peers are asked for only when the store has the right, so Priya's shift stays in
    // the list above even though the route would name her.
    EXPECT_TRUE(requestsTo(u"/kv/rest/employee/hidden-peers"_s).isEmpty()) << "no right, no request";

    auth->clientPermissions.insert(static_cast<std::int64_t>(KV_PERM::hiddenPeers));
    // 5002 is the one that drops out: it is Priya's shift, and the other two keep their order.
    EXPECT_EQ(idsOf(await(service.filterWorkingShifts(day, std::nullopt, RefreshPolicy::useCache))),
        (std::vector<std::int64_t>{5001, 5003}));
    EXPECT_EQ(
        idsOf(await(service.filterWorkingShifts(day, 3, RefreshPolicy::useCache))), (std::vector<std::int64_t>{5003}));
    // Priya's is the only shift in day part 1, so hiding her leaves an empty list rather than an
    // error.
    EXPECT_TRUE(await(service.filterWorkingShifts(day, 1, RefreshPolicy::useCache)).empty());
    // Every call asked the server again, whatever the policy said.
    EXPECT_EQ(requestsTo(u"/kv/rest/shifts/posted"_s).size(), 4);
}

// Each action as the server receives it.
struct ActionCase {
    const char *name;
    // Starts the action on the service it is given and returns the task, which the loop awaits
    // while that service is still alive.
    std::function<QCoro::Task<void>(MyScheduleDetailsService &)> send;
    QByteArray method;
    QString path;
    QString query; ///< "name=value&..." in the order sent, decoded
    QByteArray body; ///< compact JSON, or empty
};

TEST_F(DayDetailsServiceTest, ActionsReachTheServerAsItExpectsThem)
{
    // The actions differ in where their data travels: a pick-up sends its reason as a JSON body, a
    // swap sends it in the query, and accepting a swap repeats the id as a bare number. The
    // ampersand in the swap's reason checks that it is escaped on the way and does not split the
    // query.
    const ActionCase cases[] = {
        {"pick up", [](auto &s) { return s.pickupShift(5004, u"Can cover"_s); }, "POST",
            u"/kv/rest/shifts/5004/pickup"_s, {}, R"({"reason":"Can cover"})"},
        {"cancel a trade", [](auto &s) { return s.cancelTradeShift(5001); }, "DELETE", u"/kv/rest/shifts/5001/cancel"_s,
            {}, {}},
        {"swap", [](auto &s) { return s.swapShift(5001, 5007, u"Exam & class"_s); }, "POST",
            u"/kv/rest/shifts/5001/swap"_s, u"reason=Exam & class&swapShiftId=5007"_s, {}},
        {"accept a swap", [](auto &s) { return s.acceptSwap(902); }, "POST", u"/kv/rest/shifts/swap/902/accept"_s, {},
            "902"},
        {"release the end of a shift",
            [](auto &s) {
                // The negative minutes go into the path with their sign. Of the reason, only the
                // text is sent; its type does not appear in the body.
                return s.releasePartilaShift(
                    5001, -120, ShiftTradeReasonDTO{u"Class runs late"_s, ShiftReleaseReasonType::personal});
            },
            "POST", u"/kv/rest/shifts/5001/release/-120"_s, {}, R"({"reason":"Class runs late"})"},
        {"accept an offer", [](auto &s) { return s.acceptOffer(801); }, "POST", u"/kv/rest/offers/801/accept"_s, {},
            {}},
        {"decline an offer", [](auto &s) { return s.rejectOffer(801); }, "POST", u"/kv/rest/offers/801/reject"_s, {},
            {}},
    };
    auto service = makeService();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = harness.server.requests().size();
        EXPECT_NO_THROW(await(c.send(service)));
        const auto requests = harness.server.requests();
        // Fatal on purpose: without exactly one new request, the last entry could belong to an
        // earlier action and the checks below would compare the wrong one.
        ASSERT_EQ(requests.size(), before + 1) << "sent once, never repeated";
        const auto &sent = requests.last();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.path, c.path);
        QStringList query;
        for (const auto &item : sent.query)
            query << item.first + u'=' + item.second;
        EXPECT_EQ(query.join(u'&'), c.query);
        // Objects and arrays are rewritten in compact form so that spacing does not matter.
        // QJsonDocument does not read a bare number as a document, so the body 902 comes back null
        // and is compared as sent.
        const QByteArray body = sent.body.isEmpty() ? QByteArray()
            : QJsonDocument::fromJson(sent.body).isNull()
            ? sent.body
            : QJsonDocument::fromJson(sent.body).toJson(QJsonDocument::Compact);
        EXPECT_EQ(body, c.body);
    }

    // A refusal reaches the caller with the server's status.
    harness.server.addRoute(
        testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(409, u"TRADE_CLOSED"_s, u"The trade is already approved"_s);
        },
        testserver::TestServer::Access::Protected);
    // A try block instead of EXPECT_THROW, because the status has to be read from the caught
    // error.
    try {
        await(service.cancelTradeShift(5001));
        ADD_FAILURE() << "a refused cancel reported success";
    } catch (const KVBasicError &error) {
        EXPECT_EQ(error.statusCode(), 409);
    }
}

TEST_F(DayDetailsServiceTest, NonWorkingPerDayPartLeavesOutOnlyARowWithoutADate)
{
    auto service = std::make_shared<MyScheduleDetailsService>(makeService());
    // Day part 2 starts at 11; the copy is given an end at 16, and those two hours become the
    // range in the request.
    auto lunch = std::make_shared<DayPartDTO>(*scheduleDayPart(2, 11));
    lunch->endTimeHour = 16;
    auto undated = scheduleShift(5001, u"not a day"_s, u"09:00"_s, 480);
    // The first row takes its day from a shift whose date cannot be read, the second carries its
    // own date. The call must skip the first and still answer for the second.
    const std::vector<ShiftItemType> rows{ShiftItemType::regular(scheduleDayPart(1, 6), undated),
        ShiftItemType::empty(wallClock(scheduleZone, 2026, 5, 10), lunch)};
    EXPECT_EQ(await(EveryoneElseRows::nonWorkingInDayParts(service, rows, scheduleZone)),
        (std::vector<std::int64_t>{81, 86}));
    const auto sent = requestsTo(u"/kv/rest/shifts/non-working/"_s);
    ASSERT_EQ(sent.size(), 1) << "the undated row asks nothing";
    // The day part's own times, with the store's offset.
    EXPECT_EQ(sent[0].path, u"/kv/rest/shifts/non-working/2026-05-10T11:00:00-07:00/2026-05-10T16:00:00-07:00"_s);
}

TEST_F(DayDetailsServiceTest, NonWorkingOffersAndTheirQuietFailures)
{
    auto service = makeService();
    EXPECT_EQ(await(service.fetchNonWorkingEmployees(u"2026-05-10"_s)), (std::vector<std::int64_t>{81, 86}));
    const auto nonWorking = requestsTo(u"/kv/rest/shifts/non-working/"_s);
    ASSERT_EQ(nonWorking.size(), 1);
    // A whole day goes out as local midnights without an offset, unlike the day part ranges, which
    // carry one.
    EXPECT_EQ(nonWorking[0].path, u"/kv/rest/shifts/non-working/2026-05-10T00:00:00/2026-05-11T00:00:00"_s);

    // Without the store's offers right nothing is asked; with it, a failing load is no offers.
    EXPECT_TRUE(await(service.fetchOffers(RefreshPolicy::reload, 77)).empty());
    EXPECT_TRUE(requestsTo(u"/kv/rest/offers"_s).isEmpty());
    auth->clientPermissions.insert(static_cast<std::int64_t>(KV_PERM::offeredShifts));
    EXPECT_FALSE(await(service.fetchOffers(RefreshPolicy::reload, 77)).empty());
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/offers"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"E500"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    // Reload makes the call reach the failing route although offers were loaded just before. The
    // empty result shows that neither the error nor those earlier offers come back to the caller.
    EXPECT_TRUE(await(service.fetchOffers(RefreshPolicy::reload, 77)).empty());
}

} // namespace
} // namespace kv::test
