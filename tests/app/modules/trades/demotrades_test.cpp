// The demo store's trades over real HTTP: the demo server takes the trade writes of its own shifts and
// still checks whose shift it is and whom a swap asks; its staff may be chosen to take a release.

#include "kvkit/mobilecore/session/awaittask.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include "myschedule/shifttradeservice.h"
#include "trades/shifttraderequests.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tradeshiftbook.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Demo shift ids: 880000 + day * 10 + slot; slot 1 is the demo employee's, 2 a coworker's, 3 an open one.
constexpr std::int64_t demoEricsMonday = 880001;
constexpr std::int64_t demoCoworkersMonday = 880002;
constexpr std::int64_t demoOpenTuesday = 880013;
constexpr std::int64_t demoOtherStoreThursday = 880034;
constexpr std::int64_t demoPickupOfDayEleven = 880115;
constexpr std::int64_t demoSwapAskedOfACoworker = 9502;

class DemoTrades : public testing::Test {
protected:
    DemoTrades()
    {
        testserver::registerTradeRoutes(harness.server);
        testserver::registerShiftTradeWriteRoutes(harness.server);
        testserver::registerDemoRoutes(harness.server);
        testserver::addDemoTradeShifts(harness.server);
        harness.setOnline(true);
        if (!harness.login(u"eric.employee"_s, u"Harbour-Demo-2"_s).success)
            throw std::runtime_error("the demo employee did not sign in");
    }

    /** Empty when the server took the request, else why it refused it. */
    static QString refusalOf(QCoro::Task<void> request)
    {
        try {
            await(std::move(request));
            return {};
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
    }

    SessionHarness harness;
    ShiftTradeRequests requests{harness.network, harness.session};
};

TEST_F(DemoTrades, ReleaseToACoworkerOffersTheHourlyStaffButTheOwner)
{
    ShiftTradeService service(harness.network, harness.session);
    std::vector<std::int64_t> ids;
    for (const auto &coworker : await(service.getReleasePossibleEmployees(demoEricsMonday)))
        ids.push_back(coworker.id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{503, 504, 505, 507, 508}))
        << "hourly staff but the owner and the hidden peer";
    EXPECT_TRUE(await(service.getReleasePossibleEmployees(870001)).empty()) << "nobody for a shift the store lacks";
}

struct DemoTradeCase {
    const char *name;
    std::function<QCoro::Task<void>(ShiftTradeRequests &)> send;
    const char *refusal; ///< none: accepted
};

void PrintTo(const DemoTradeCase &c, std::ostream *os)
{
    *os << c.name;
}

class DemoTradeWrites : public DemoTrades, public testing::WithParamInterface<DemoTradeCase> {};

TEST_P(DemoTradeWrites, AreCheckedAsTheFixturesAre)
{
    EXPECT_EQ(refusalOf(GetParam().send(requests)), QString::fromUtf8(GetParam().refusal));
}

const ShiftTradeReasonDTO demoReason{u"Personal"_s, ShiftReleaseReasonType::personal};

INSTANTIATE_TEST_SUITE_P(Demo, DemoTradeWrites,
    testing::Values(
        DemoTradeCase{"release_own", [](auto &r) { return r.releaseShift(demoEricsMonday, demoReason); }, ""},
        DemoTradeCase{"release_part_of_own",
            [](auto &r) {
                return r.releasePartialShift(demoEricsMonday, -120, PartialReleaseDTO{u"Personal"_s, {}});
            },
            ""},
        DemoTradeCase{"release_own_at_the_other_store",
            [](auto &r) { return r.releaseShift(demoOtherStoreThursday, demoReason); }, ""},
        DemoTradeCase{"release_a_coworkers", [](auto &r) { return r.releaseShift(demoCoworkersMonday, demoReason); },
            "Only the shift's owner can trade it"},
        DemoTradeCase{"offset_as_long_as_the_shift",
            [](auto &r) {
                return r.releasePartialShift(demoEricsMonday, 480, PartialReleaseDTO{u"Personal"_s, {}});
            },
            "The offset does not fit the shift"},
        DemoTradeCase{"pick_up_open", [](auto &r) { return r.pickupShift(demoOpenTuesday, u"Happy to"_s); }, ""},
        DemoTradeCase{
            "pick_up_released", [](auto &r) { return r.pickupShift(demoPickupOfDayEleven, u"Happy to"_s); }, ""},
        DemoTradeCase{"pick_up_own", [](auto &r) { return r.pickupShift(demoEricsMonday, u"Mine"_s); },
            "You already work this shift"},
        DemoTradeCase{"cancel_own", [](auto &r) { return r.cancelTradeShift(demoEricsMonday); }, ""},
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
