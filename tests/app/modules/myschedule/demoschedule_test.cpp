// The demo store's schedule, which `make demo` shows: it runs from the current week for four weeks, so
// it is read here through the real schedule and trade services as the demo employee on whatever day
// the test runs.
#include "myschedule/myscheduleservice.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/shifttradesmapper.h"
#include "myscheduletestsupport.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include "dto/schedule/shifttradedto.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/offerstarget.h"
#include "testserver/routes/demoroutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

const QString demoZone = u"America/New_York"_s;

class DemoWeeksSession : public FixedSession {
public:
    std::optional<Interval> weeks;
    std::optional<Interval> workInterval(int) override { return weeks; }
    std::optional<Interval> workInterval(int, int) override { return weeks; }
};

class DemoScheduleTest : public testing::Test {
protected:
    DemoScheduleTest()
    {
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        testserver::registerTradeRoutes(harness.server);
        testserver::registerTimeOffRoutes(harness.server);
        testserver::registerDemoRoutes(harness.server);
        harness.setOnline(true);
        if (!harness.login(u"eric.employee"_s, u"Harbour-Demo-2"_s).success)
            throw std::runtime_error("the demo employee did not sign in");
        auth->zone = demoZone;
        auth->user = 502;
        auth->client = 9100;
        auth->otherStores = std::vector<ClientItem>{ClientItem(kv::StoreId(9200), u"Harbour Point"_s)};
        auth->clientPermissions = {static_cast<std::int64_t>(KV_PERM::offeredShifts)};
        auth->employeePermissions = {static_cast<std::int64_t>(KV_PERM::autoTradeRules)};
        today = testserver::demoToday();
        weekStart = testserver::demoWeekStart();
        // Up to the midnight after the fourth week, where the server ends a range.
        const QDate end = weekStart.addDays(28);
        auth->weeks = {wallClock(demoZone, weekStart.year(), weekStart.month(), weekStart.day()),
            wallClock(demoZone, end.year(), end.month(), end.day())};
    }

    [[nodiscard]] std::vector<QDate> daysOf(const std::vector<ShiftDTOPtr> &shifts) const
    {
        std::vector<QDate> days;
        for (const auto &shift : shifts)
            days.push_back(QDate::fromString(shift->startDate, Qt::ISODate));
        return days;
    }

    SessionHarness harness;
    QDate today;
    QDate weekStart;
    std::shared_ptr<DemoWeeksSession> auth = std::make_shared<DemoWeeksSession>();
    std::shared_ptr<ShiftTradeService> trades = std::make_shared<ShiftTradeService>(harness.network, harness.session);
    MyScheduleService service{auth, std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session),
        std::make_shared<OffersCacheLayer>(harness.network, harness.session),
        std::make_shared<AutoTradesCacheLayer>(harness.network, harness.session), trades};
};

TEST_F(DemoScheduleTest, FourWeeksFromThisOneWithOpenShiftsAnotherStoreAndPendingTrades)
{
    const ScheduleAllShiftsResult all = await(service.fetchShifts(RefreshPolicy::reload, 1, 4));
    // Eric's own shifts: three or four in each of the store's four weeks, all his, the first on this week's Monday.
    EXPECT_EQ(all.employeeShifts.size(), 14u);
    for (const auto &shift : all.employeeShifts)
        EXPECT_EQ(shift->ownerID, 502);
    const auto own = daysOf(all.employeeShifts);
    EXPECT_EQ(*std::ranges::min_element(own), testserver::demoShiftDay(0));
    EXPECT_EQ(testserver::demoShiftDay(0).dayOfWeek(), Qt::Monday);
    EXPECT_LT(*std::ranges::max_element(own), weekStart.addDays(28));
    // Every day of the store's four weeks is worked by someone, its first day (a Sunday) too.
    std::set<QDate> worked;
    for (const auto *shifts : {&all.employeeShifts, &all.otherShifts})
        for (const QDate &day : daysOf(*shifts))
            worked.insert(day);
    for (QDate day = weekStart; day < weekStart.addDays(28); day = day.addDays(1))
        EXPECT_TRUE(worked.contains(day)) << day.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(*worked.begin(), weekStart);
    // Coworkers and open shifts of the store (the pattern's six and the house shift of the manager's roster
    // today), and the weekly shift at the other store.
    EXPECT_TRUE(std::ranges::any_of(all.otherShifts, [](const ShiftDTOPtr &s) { return s->ownerID == 504; }));
    EXPECT_EQ(std::ranges::count_if(all.otherShifts, [](const ShiftDTOPtr &s) { return s->house; }), 7);
    ASSERT_EQ(all.otherStoreShifts.size(), 4u);
    for (const auto &shift : all.otherStoreShifts) {
        EXPECT_TRUE(shift->scheduledInOtherStore);
        EXPECT_EQ(shift->clientID, 9200);
    }
    EXPECT_EQ(all.possiblePickupsShifts.size(), 4u);
    // Every open shift of the pattern from today on is offered to him, and none of a day gone by: by an offer
    // and by the shift's own flag alike (the manager's roster leaves flagged shifts out, whatever their day).
    // The house shift the manager's roster adds today is offered to nobody.
    std::vector<std::int64_t> ahead;
    std::vector<std::int64_t> flagged;
    for (const auto &shift : all.otherShifts) {
        if (shift->house && QDate::fromString(shift->startDate, Qt::ISODate) >= today && shift->shiftID < 890000)
            ahead.push_back(shift->shiftID);
        if (shift->offered)
            flagged.push_back(shift->shiftID);
    }
    std::vector<std::int64_t> offered;
    for (const OfferModelDTO &offer : all.offers)
        offered.push_back(offer.shiftId);
    std::ranges::sort(ahead);
    std::ranges::sort(flagged);
    std::ranges::sort(offered);
    EXPECT_FALSE(offered.empty());
    EXPECT_EQ(offered, ahead);
    EXPECT_EQ(flagged, ahead);

    // The pending release and the pending swap land on Eric's shifts of the second and third weeks, and
    // two coworkers ask him to swap one more shift of the third.
    const ShiftTradesDTO pending = await(trades->getTrades());
    const auto tradeShifts = await(trades->getTradeShifts(RefreshPolicy::reload));
    ShiftTradesMapper mapper(auth, nullptr);
    const auto mapped = mapper.map(all.employeeShifts, tradeShifts, pending);
    std::vector<ShiftTradeType> kinds;
    for (const auto &shift : mapped)
        for (const ShiftTradeDTO &trade : shift->trades)
            kinds.push_back(trade.type);
    std::ranges::sort(kinds);
    EXPECT_EQ(kinds,
        (std::vector<ShiftTradeType>{ShiftTradeType::release, ShiftTradeType::swapInitiator,
            ShiftTradeType::swapAcceptor, ShiftTradeType::swapAcceptor}));
    // The coworkers' shifts Eric may pick up are open shifts, not his own.
    const auto pickups = mapper.map(all.possiblePickupsShifts, tradeShifts, pending);
    ASSERT_EQ(pickups.size(), 4u);
    for (const auto &pickup : pickups)
        EXPECT_TRUE(pickup->isPossiblePickups()) << pickup->shiftID;

    // The open shifts still ahead are offered to him after filtering.
    const auto filtered = await(service.fetchAndFilterShifts(RefreshPolicy::reload, 1, 4));
    EXPECT_TRUE(std::ranges::any_of(filtered, [](const ShiftDTOPtr &s) { return s->house; }));
}

TEST_F(DemoScheduleTest, AnAcceptedOfferHandsItsOpenShiftToWhoTookIt)
{
    const ScheduleAllShiftsResult before = await(service.fetchShifts(RefreshPolicy::reload, 1, 4));
    ASSERT_FALSE(before.offers.empty());
    const OfferModelDTO offer = before.offers.front();

    NetworkService<OffersTarget> offers(harness.network, harness.session);
    await(offers.provider().postAsyncRequest(OffersTarget::accept(offer.id)));

    // His from now on: among his own shifts, neither open nor offered, and no longer among the offers.
    const ScheduleAllShiftsResult after = await(service.fetchShifts(RefreshPolicy::reload, 1, 4));
    const auto taken
        = std::ranges::find_if(after.employeeShifts, [&](const ShiftDTOPtr &s) { return s->shiftID == offer.shiftId; });
    ASSERT_NE(taken, after.employeeShifts.end());
    EXPECT_EQ((*taken)->ownerID, 502);
    EXPECT_FALSE((*taken)->house);
    EXPECT_FALSE((*taken)->offered);
    EXPECT_EQ(after.employeeShifts.size(), before.employeeShifts.size() + 1);
    // The store's list, which holds everyone's shifts, has it as his too.
    for (const auto &shift : after.otherShifts)
        if (shift->shiftID == offer.shiftId) {
            EXPECT_EQ(shift->ownerID, 502);
            EXPECT_FALSE(shift->house);
        }
    EXPECT_FALSE(std::ranges::any_of(after.offers, [&](const OfferModelDTO &o) { return o.id == offer.id; }));
}

} // namespace
} // namespace kv::test
