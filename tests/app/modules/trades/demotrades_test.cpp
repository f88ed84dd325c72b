// The demo store's trades over real HTTP: the demo server takes the trade writes of its own shifts, still
// checks whose shift it is and whom a swap asks, and keeps each trade so the week list shows it after a
// reload; its staff may be chosen to take a release.

#include "kvkit/mobilecore/session/awaittask.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include "app/modules/myschedule/myscheduletestsupport.h"

#include "dto/schedule/shifttradedto.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "myschedule/myscheduleservice.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/shifttradesmapper.h"
#include "trades/shifttraderequests.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tradeshiftbook.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Demo shift ids: 880000 + day * 10 + slot; slot 1 is the demo employee's, 2 a coworker's, 3 an open one.
constexpr std::int64_t demoEricsMonday = 880001;
// Coworker's slot of day 0, the same Monday as 880001. The swap cases use the two as a pair, in
// both directions.
constexpr std::int64_t demoCoworkersMonday = 880002;
constexpr std::int64_t demoOpenTuesday = 880013;
constexpr std::int64_t demoOtherStoreThursday = 880034;
// Day 11, slot 5: 880000 + 11 * 10 + 5. It is a coworker's released shift, so picking it up is
// accepted while cancelling its release is refused.
constexpr std::int64_t demoPickupOfDayEleven = 880115;
// A trade id, not a shift id: accepting a swap names the trade, while releases, pick-ups and
// withdrawals name the shift.
constexpr std::int64_t demoSwapAskedOfACoworker = 9502;
// Day 9, slot 1: the demo employee's own shift in the second week. It starts out released, so a
// withdrawal works without a release first.
constexpr std::int64_t demoReleasedWednesday = 880091;

// Signs the demo employee in against a harness of its own for each test, so tests only need to
// send requests and read the answers.
class DemoTrades : public testing::Test {
protected:
    DemoTrades()
    {
        testserver::registerTradeRoutes(harness.server);
        testserver::registerShiftTradeWriteRoutes(harness.server);
        testserver::registerDemoRoutes(harness.server);
        testserver::addDemoTradeShifts(harness.server);
        harness.setOnline(true);
        // A constructor cannot use ASSERT macros, because they return. Throwing stops the test
        // here, before its body runs without a session.
        if (!harness.login(u"eric.employee"_s, u"Harbour-Demo-2"_s).success)
            throw std::runtime_error("the demo employee did not sign in");
    }

    /** Empty when the server took the request, else why it refused it. */
    static QString refusalOf(QCoro::Task<void> request)
    {
        // Awaiting the task either completes or rethrows its error here. The error's text becomes
        // the result, so an unexpected failure shows its message in the failed comparison.
        try {
            await(std::move(request));
            return {};
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
    }

    SessionHarness harness;
    // Built from harness, so it must stay declared after it: members are initialised in
    // declaration order.
    ShiftTradeRequests requests{harness.network, harness.session};
};

TEST_F(DemoTrades, ReleaseToACoworkerOffersTheHourlyStaffButTheOwner)
{
    ShiftTradeService service(harness.network, harness.session);
    std::vector<std::int64_t> ids;
    for (const auto &coworker : await(service.getReleasePossibleEmployees(demoEricsMonday)))
        ids.push_back(coworker.id);
    // The comparison covers order as well as content. 502 is the demo employee, who owns the
    // shift, and 506 is the hidden coworker, refused again by name in the ledger test below.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{503, 504, 505, 507, 508}))
        << "hourly staff but the owner and the hidden peer";
    // 870001 lies below the demo ids, which start at 880000. An unknown shift gives an empty list
    // here, while releasing it is refused with a message.
    EXPECT_TRUE(await(service.getReleasePossibleEmployees(870001)).empty()) << "nobody for a shift the store lacks";
}

// One write and the answer expected for it. The name also becomes the gtest case name, so it must
// be unique and hold only letters, digits and underscores.
struct DemoTradeCase {
    const char *name;
    // A call to make later: the cases are built before a fixture exists, so the function receives
    // the signed-in requests object when the test runs.
    std::function<QCoro::Task<void>(ShiftTradeRequests &)> send;
    const char *refusal; ///< none: accepted
};

// gtest finds this by argument-dependent lookup. Without it a failure would print the case as raw
// bytes, since std::function is not printable.
void PrintTo(const DemoTradeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Uses WithParamInterface, not TestWithParam, because DemoTrades already derives from
// testing::Test and a second Test base would clash.
class DemoTradeWrites : public DemoTrades, public testing::WithParamInterface<DemoTradeCase> {};

TEST_P(DemoTradeWrites, AreCheckedAsTheFixturesAre)
{
    // An accepted request gives a null QString and the table holds an empty string. QString
    // compares the two as equal, so "" stands for accepted.
    EXPECT_EQ(refusalOf(GetParam().send(requests)), QString::fromUtf8(GetParam().refusal));
}

const ShiftTradeReasonDTO demoReason{u"Personal"_s, ShiftReleaseReasonType::personal};

// gtest builds a new fixture for each case, so each one signs in again and none relies on a trade
// that another case sent.
INSTANTIATE_TEST_SUITE_P(Demo, DemoTradeWrites,
    testing::Values(
        DemoTradeCase{"release_own", [](auto &r) { return r.releaseShift(demoEricsMonday, demoReason); }, ""},
        DemoTradeCase{"release_part_of_own",
            [](auto &r) {
                // The offset is in minutes, and a negative one gives away the end of the shift:
                // -120 is its last two hours. The empty second field names no coworker.
                return r.releasePartialShift(demoEricsMonday, -120, PartialReleaseDTO{u"Personal"_s, {}});
            },
            ""},
        DemoTradeCase{"release_own_at_the_other_store",
            [](auto &r) { return r.releaseShift(demoOtherStoreThursday, demoReason); }, ""},
        DemoTradeCase{"release_a_coworkers", [](auto &r) { return r.releaseShift(demoCoworkersMonday, demoReason); },
            "Only the shift's owner can trade it"},
        DemoTradeCase{"offset_as_long_as_the_shift",
            [](auto &r) {
                // 480 minutes is as long as the shift itself, and an offset has to be shorter than
                // that; -120 above is accepted.
                return r.releasePartialShift(demoEricsMonday, 480, PartialReleaseDTO{u"Personal"_s, {}});
            },
            "The offset does not fit the shift"},
        DemoTradeCase{"pick_up_open", [](auto &r) { return r.pickupShift(demoOpenTuesday, u"Happy to"_s); }, ""},
        DemoTradeCase{
            "pick_up_released", [](auto &r) { return r.pickupShift(demoPickupOfDayEleven, u"Happy to"_s); }, ""},
        DemoTradeCase{"pick_up_own", [](auto &r) { return r.pickupShift(demoEricsMonday, u"Mine"_s); },
            "You already work this shift"},
        DemoTradeCase{"cancel_own_release", [](auto &r) { return r.cancelTradeShift(demoReleasedWednesday); }, ""},
        DemoTradeCase{"cancel_without_a_trade", [](auto &r) { return r.cancelTradeShift(demoEricsMonday); },
            "This shift has no pending trade"},
        DemoTradeCase{"cancel_a_coworkers_release", [](auto &r) { return r.cancelTradeShift(demoPickupOfDayEleven); },
            "This trade is not yours to withdraw"},
        DemoTradeCase{"swap_with_a_coworker",
            [](auto &r) { return r.swapShift(demoEricsMonday, demoCoworkersMonday, u"Family"_s); }, ""},
        DemoTradeCase{"swap_a_coworkers_shift",
            [](auto &r) { return r.swapShift(demoCoworkersMonday, demoEricsMonday, u"Family"_s); },
            "Only the shift's owner can trade it"},
        DemoTradeCase{"accept_a_swap_asked_of_a_coworker",
            [](auto &r) { return r.acceptSwap(demoSwapAskedOfACoworker); }, "This swap was not asked of you"},
        DemoTradeCase{"unknown_shift", [](auto &r) { return r.releaseShift(870001, demoReason); }, "No such shift"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Eric's week-2 Friday, an open shift that Tuesday, a coworker's released shift that Friday, and Eric's
// week-2 Monday that two coworkers ask him to swap (with the shifts they offer).
constexpr std::int64_t ledgerEricsShift = 880111;
constexpr std::int64_t ledgerOpenShift = 880083;
// The same shift as demoPickupOfDayEleven, on the same day 11 as Eric's 880111.
constexpr std::int64_t ledgerReleased = 880115;
constexpr std::int64_t ledgerAskedShift = 880071;
// Day 8, slot 2: the shift the second coworker offers in exchange. Eric turns that request down by
// naming this shift, not his own.
constexpr std::int64_t ledgerSecondAsker = 880082;
constexpr std::int64_t ledgerFirstAskTrade = 9504;
// The signed-in employee's id. The fixture gives it to the session, and the swap test checks that
// no candidate shift belongs to it.
constexpr qint64 ledgerEric = 502;

// A session whose work interval is set by the test. Both overloads ignore the week numbers they
// are asked for and return the same range, or none until weeks is filled.
class DemoLedgerSession : public FixedSession {
public:
    std::optional<Interval> weeks;
    std::optional<Interval> workInterval(int) override { return weeks; }
    std::optional<Interval> workInterval(int, int) override { return weeks; }
};

/** How the week list shows a shift: the trade it carries, by kind and state. */
struct Listed {
    ShiftTradeType type;
    // Empty when the trade carries no state, as with an open shift that is merely a possible
    // pick-up.
    std::optional<ShiftTradeState::Kind> state;
    bool operator==(const Listed &) const = default;
};

// Prints the enum values as numbers, with -1 for no state, so a failed comparison of lists can be
// read.
void PrintTo(const Listed &l, std::ostream *os)
{
    *os << "type " << int(l.type) << ", state " << (l.state ? int(*l.state) : -1);
}

/**
 * The demo store keeps what its employee writes: each trade write shows in the week list's next load
 * (the schedule, the trades and their shifts, read by the app's own services and joined as the list
 * joins them), and its withdrawal takes it out again.
 */
class DemoTradeLedger : public DemoTrades {
protected:
    DemoTradeLedger()
    {
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        testserver::registerTimeOffRoutes(harness.server);
        // The base constructor has already registered the demo routes. They are registered again
        // here so that they also come after the schedule, offer and time-off routes added just
        // above.
        testserver::registerDemoRoutes(harness.server);
        auth->zone = u"America/New_York"_s;
        auth->user = ledgerEric;
        auth->client = 9100;
        auth->otherStores = std::vector<ClientItem>{ClientItem(kv::StoreId(9200), u"Harbour Point"_s)};
        auth->clientPermissions = {static_cast<std::int64_t>(KV_PERM::offeredShifts)};
        const QDate weekStart = testserver::demoWeekStart();
        const Instant first = wallClock(auth->zone, weekStart.year(), weekStart.month(), weekStart.day());
        // Four weeks from local midnight of the demo week's first day. The range is 28 * 86400 - 1
        // = 2419199 seconds, so it stops one second before day 28 and matches the weeks 1 to 4
        // asked for below.
        auth->weeks = {first, first.addingSeconds(28 * 86400.0 - 1)};
    }

    /** What the list shows after a reload, by shift id, for every shift it lists with a trade. */
    std::map<std::int64_t, std::vector<Listed>> listed()
    {
        // Asks for a reload, so that a write made just before is read back from the server and not
        // from a cached schedule.
        const auto shifts = await(schedule.fetchAndFilterShifts(RefreshPolicy::reload, 1, 4));
        const auto trades = await(tradeService->getTrades());
        const auto tradeShifts = await(tradeService->getTradeShifts(RefreshPolicy::reload));
        std::map<std::int64_t, std::vector<Listed>> out;
        // Joins the three answers as the list does. A key is created only when a shift has a
        // trade, so shifts without one are missing from the map.
        for (const auto &shift : ShiftTradesMapper(auth, nullptr).map(shifts, tradeShifts, trades))
            for (const ShiftTradeDTO &trade : shift->trades)
                out[shift->shiftID].push_back(
                    {trade.type, trade.state ? std::optional(trade.state->kind) : std::nullopt});
        return out;
    }

    // Reloads everything on each call. An empty result means either that the shift carries no
    // trade or that it is not listed at all.
    [[nodiscard]] std::vector<Listed> listedAs(std::int64_t shiftId)
    {
        const auto all = listed();
        const auto it = all.find(shiftId);
        return it == all.end() ? std::vector<Listed>{} : it->second;
    }

    // Keeps the order the service gives, and the tests compare against ordered lists.
    [[nodiscard]] std::vector<std::int64_t> possiblePickups()
    {
        std::vector<std::int64_t> ids;
        const auto all = await(schedule.fetchShifts(RefreshPolicy::reload, 1, 4));
        for (const auto &shift : all.possiblePickupsShifts)
            ids.push_back(shift->shiftID);
        return ids;
    }

    // This and tradeService must stay declared before schedule, which is built from them. The
    // constructor body fills in the session afterwards, and schedule sees that because both share
    // one object.
    std::shared_ptr<DemoLedgerSession> auth = std::make_shared<DemoLedgerSession>();
    std::shared_ptr<ShiftTradeService> tradeService
        = std::make_shared<ShiftTradeService>(harness.network, harness.session);
    MyScheduleService schedule{auth, std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session),
        std::make_shared<OffersCacheLayer>(harness.network, harness.session),
        std::make_shared<AutoTradesCacheLayer>(harness.network, harness.session), tradeService};
};

using Kind = ShiftTradeState::Kind;

TEST_F(DemoTradeLedger, ReleasesWholeInPartAndToACoworkerShowUntilWithdrawn)
{
    EXPECT_TRUE(listedAs(ledgerEricsShift).empty());
    EXPECT_EQ(refusalOf(requests.releaseShift(ledgerEricsShift, demoReason)), QString());
    EXPECT_EQ(
        listedAs(ledgerEricsShift), (std::vector<Listed>{{ShiftTradeType::release, Kind::releasedPendingPickup}}));
    // One pending trade blocks another of a different kind: the whole release has to be withdrawn
    // before a partial one is accepted.
    EXPECT_EQ(refusalOf(requests.releasePartialShift(ledgerEricsShift, -120, PartialReleaseDTO{u"Sick"_s, {}})),
        u"This shift already has a pending trade"_s);
    EXPECT_EQ(refusalOf(requests.cancelTradeShift(ledgerEricsShift)), QString());
    EXPECT_TRUE(listedAs(ledgerEricsShift).empty()) << "the withdrawn release is gone";

    // The last two hours, then the whole shift to one coworker, who must take it.
    EXPECT_EQ(
        refusalOf(requests.releasePartialShift(ledgerEricsShift, -120, PartialReleaseDTO{u"Sick"_s, {}})), QString());
    EXPECT_EQ(listedAs(ledgerEricsShift),
        (std::vector<Listed>{{ShiftTradeType::partialRelease, Kind::releasedPendingPickup}}));
    // The list shows only type and state, so the length and reason are checked on the stored trade
    // itself. The minutes come back with their sign.
    const auto sources = await(tradeService->getSources());
    const auto part = std::ranges::find_if(sources, [](const auto &s) { return s.sourceId == ledgerEricsShift; });
    // ASSERT, because part is dereferenced next.
    ASSERT_NE(part, sources.end());
    EXPECT_EQ(part->tradeDurationMinutes, -120);
    EXPECT_EQ(part->reason, u"Sick"_s);
    EXPECT_EQ(refusalOf(requests.cancelTradeShift(ledgerEricsShift)), QString());
    // Offset 0 means the whole shift, and 506 is the coworker missing from the release candidates.
    // The refusal leaves no trade behind, so the same release to 503 is accepted next.
    EXPECT_EQ(refusalOf(requests.releasePartialShift(ledgerEricsShift, 0, PartialReleaseDTO{u"Sick"_s, 506})),
        u"This coworker cannot take the shift"_s)
        << "not someone hidden from him";
    EXPECT_EQ(
        refusalOf(requests.releasePartialShift(ledgerEricsShift, 0, PartialReleaseDTO{u"Sick"_s, 503})), QString());
    // Naming a coworker changes the state: the release waits for approval and not for a pick-up.
    // With offset 0 it is listed as a release, not a partial one.
    EXPECT_EQ(
        listedAs(ledgerEricsShift), (std::vector<Listed>{{ShiftTradeType::release, Kind::releasedPendingApproval}}));
}

TEST_F(DemoTradeLedger, PickUpsOfOpenAndReleasedShiftsShowUntilWithdrawn)
{
    // Before anyone acts, an open shift is already listed with a trade, but one without a state.
    // Withdrawing a pick-up must therefore bring back this entry, not an empty list.
    EXPECT_EQ(listedAs(ledgerOpenShift), (std::vector<Listed>{{ShiftTradeType::possiblePickup, std::nullopt}}));
    EXPECT_EQ(refusalOf(requests.pickupShift(ledgerOpenShift, u"Happy to"_s)), QString());
    EXPECT_EQ(listedAs(ledgerOpenShift),
        (std::vector<Listed>{{ShiftTradeType::pendingApproval, Kind::pickedUpPendingApproval}}));
    EXPECT_EQ(
        refusalOf(requests.pickupShift(ledgerOpenShift, u"Again"_s)), u"This shift already has a pending pick-up"_s);
    EXPECT_EQ(refusalOf(requests.cancelTradeShift(ledgerOpenShift)), QString());
    EXPECT_EQ(listedAs(ledgerOpenShift), (std::vector<Listed>{{ShiftTradeType::possiblePickup, std::nullopt}}));

    // The coworker's released shift leaves the possible pick-ups while Eric's pick-up waits; the Saturday's
    // three releases stay.
    const std::vector<std::int64_t> saturday{880123, 880124, 880125};
    std::vector<std::int64_t> all{ledgerReleased};
    all.insert(all.end(), saturday.begin(), saturday.end());
    // Holds released shifts only: the open 880083 is absent, although the list shows it as a
    // possible pick-up.
    EXPECT_EQ(possiblePickups(), all);
    EXPECT_EQ(refusalOf(requests.pickupShift(ledgerReleased, u"I can cover"_s)), QString());
    EXPECT_EQ(possiblePickups(), saturday);
    EXPECT_EQ(listedAs(ledgerReleased),
        (std::vector<Listed>{{ShiftTradeType::pendingApproval, Kind::pickedUpPendingApproval}}));
    // Day 7, slot 2: a coworker's shift that is neither open nor released, so the pick-up is
    // refused.
    EXPECT_EQ(refusalOf(requests.pickupShift(880072, u"Mine now"_s)), u"This shift is not open for pick-up"_s)
        << "a coworker's shift that is not released";
    EXPECT_EQ(refusalOf(requests.cancelTradeShift(ledgerReleased)), QString());
    // Withdrawing the pick-up leaves the coworker's release in place, so the shift returns to the
    // front of the list.
    EXPECT_EQ(possiblePickups(), all);
}

TEST_F(DemoTradeLedger, SwapsAskedAcceptedDeniedAndWithdrawnShow)
{
    // Two coworkers ask Eric for one shift.
    EXPECT_EQ(listedAs(ledgerAskedShift),
        (std::vector<Listed>{
            {ShiftTradeType::swapAcceptor, Kind::swapRequest}, {ShiftTradeType::swapAcceptor, Kind::swapRequest}}));
    // He turns the second down (on the coworker's shift it asks with), then takes the first.
    EXPECT_EQ(refusalOf(requests.cancelTradeShift(ledgerSecondAsker)), QString());
    // One request is left, trade 9504. Turning down one coworker does not touch the other's
    // request for the same shift.
    EXPECT_EQ(listedAs(ledgerAskedShift), (std::vector<Listed>{{ShiftTradeType::swapAcceptor, Kind::swapRequest}}));
    EXPECT_EQ(refusalOf(requests.acceptSwap(ledgerFirstAskTrade)), QString());
    EXPECT_EQ(listedAs(ledgerAskedShift).size(), 1u);
    // Accepting turns Eric's entry from swapAcceptor into swapInitiator, still as a single trade
    // on the shift.
    EXPECT_EQ(listedAs(ledgerAskedShift).front().type, ShiftTradeType::swapInitiator) << "now waiting for approval";
    EXPECT_EQ(refusalOf(requests.acceptSwap(ledgerFirstAskTrade)), u"This swap has been answered"_s);

    // His own swap: offered the coworkers' shifts of his job, it waits for the coworker's answer.
    const auto candidates = await(requests.possibleSwaps(ledgerEricsShift));
    // Stops the test on an empty list, which would let the loop pass without checking anything and
    // make front() below invalid.
    ASSERT_FALSE(candidates.empty());
    for (const auto &candidate : candidates) {
        EXPECT_NE(candidate->ownerID, ledgerEric);
        EXPECT_EQ(candidate->jobID, 12);
        EXPECT_NE(candidate->shiftID, ledgerReleased) << "a shift in a trade is not offered";
    }
    const std::int64_t theirs = candidates.front()->shiftID;
    EXPECT_EQ(refusalOf(requests.swapShift(ledgerEricsShift, theirs, u"Family"_s)), QString());
    EXPECT_EQ(listedAs(ledgerEricsShift),
        (std::vector<Listed>{{ShiftTradeType::swapInitiator, Kind::swappedPendingAcceptance}}));
    // Asking the same swap twice is refused while the first waits, with the same message as a
    // second release.
    EXPECT_EQ(refusalOf(requests.swapShift(ledgerEricsShift, theirs, u"Family"_s)),
        u"This shift already has a pending trade"_s);
    // Eric can withdraw his request before the coworker answers, and his shift then carries no
    // trade.
    EXPECT_EQ(refusalOf(requests.cancelTradeShift(ledgerEricsShift)), QString());
    EXPECT_TRUE(listedAs(ledgerEricsShift).empty());
}

} // namespace
} // namespace kv::test
