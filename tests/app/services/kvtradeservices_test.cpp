/*
 * Checks the shift trade calls from both ends: the request each one sends and the way the server's
 * verdict comes back. The parameterised suite gives each row a new harness with the trade routes
 * and hands both to runServiceCall. The single test at the end signs in itself, calls the service
 * directly and looks for a fragment of the XML answer. Dates are part of the address in these
 * calls, and reasons travel as form fields.
 */
#include "servicecalls.h"

#include "services/kvtradeservices.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Trades = KVTradeServices;

// Addresses write dates month first and without leading zeros, so this is 7.4.2024. The
// cancel_pickup row uses 7 March, written 3.7.2025.
const QDate julyFourth(2024, 7, 4);

std::map<QByteArray, QByteArray> tradeForm()
{
    // The headers of the POST rows: those of the older session plus the form content type. The GET
    // rows use olderSession alone.
    return olderSession({{"Content-type", "application/x-www-form-urlencoded"}});
}

class OlderTradeCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    // h is built before this body runs, so its server can already take the routes.
    OlderTradeCalls() { testserver::registerOlderTradeRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_P(OlderTradeCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

// An absent reason is handled in two ways: pickup, release and deny then have no body, while a
// swap still sends reason= with nothing after it. Form encoding turns "late & ill" into
// late+%26+ill, so the ampersand is not taken for a field separator. A release names
// targetEmployeeId only when a coworker is given. Row names become test names, so they must differ
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, OlderTradeCalls,
    testing::Values(
        ServiceCallCase{"pickup_without_reason_has_no_body",
            [](auto &c) { return Trades(c).pickupShift({}, julyFourth, 1234); }, "POST",
            "/kv/rest/trade/pickupShiftWithReason/7.4.2024/1234/", "", tradeForm(), {"Version"}, QByteArray()},
        ServiceCallCase{"pickup_with_reason",
            [](auto &c) { return Trades(c).pickupShift(u"late & ill"_s, julyFourth, 1234); }, "POST",
            "/kv/rest/trade/pickupShiftWithReason/7.4.2024/1234/", "", tradeForm(), {},
            QByteArray("reason=late+%26+ill")},
        ServiceCallCase{"cancel_pickup", [](auto &c) { return Trades(c).cancelPickup(QDate(2025, 3, 7), 1235); }, "GET",
            "/kv/rest/trade/cancelPickup/3.7.2025/1235/", "", olderSession(), {"Version"}, QByteArray()},
        ServiceCallCase{"release_to_anyone_without_reason_has_no_body",
            [](auto &c) { return Trades(c).releaseShift({}, julyFourth, 1234, 3, std::nullopt); }, "POST",
            "/kv/rest/trade/releaseShiftWithReason/7.4.2024/1234/3/", "", tradeForm(), {}, QByteArray()},
        ServiceCallCase{"release_to_one_coworker",
            [](auto &c) { return Trades(c).releaseShift({}, julyFourth, 1234, 3, 42); }, "POST",
            "/kv/rest/trade/releaseShiftWithReason/7.4.2024/1234/3/", "", tradeForm(), {},
            QByteArray("targetEmployeeId=42")},
        ServiceCallCase{"release_with_reason_and_coworker",
            [](auto &c) { return Trades(c).releaseShift(u"Exam"_s, julyFourth, 1234, 3, 42); }, "POST",
            "/kv/rest/trade/releaseShiftWithReason/7.4.2024/1234/3/", "", tradeForm(), {},
            QByteArray("reason=Exam&targetEmployeeId=42")},
        ServiceCallCase{"cancel_release", [](auto &c) { return Trades(c).cancelRelease(julyFourth, 1234); }, "GET",
            "/kv/rest/trade/cancelRelease/7.4.2024/1234/", "", olderSession()},
        ServiceCallCase{"swaps_of_a_shift", [](auto &c) { return Trades(c).swaps(julyFourth, 1234); }, "GET",
            "/kv/rest/trade/swaps/7.4.2024/1234/", "", olderSession()},
        ServiceCallCase{"swap_without_reason_names_an_empty_one",
            [](auto &c) { return Trades(c).swapShift(julyFourth, 1234, 2201, 5, {}); }, "POST",
            "/kv/rest/trade/swapWithReason/7.4.2024/1234/2201/5/", "", tradeForm(), {}, QByteArray("reason=")},
        ServiceCallCase{"swap_with_reason",
            [](auto &c) { return Trades(c).swapShift(julyFourth, 1234, 2201, 5, u"Exam week"_s); }, "POST",
            "/kv/rest/trade/swapWithReason/7.4.2024/1234/2201/5/", "", tradeForm(), {}, QByteArray("reason=Exam+week")},
        ServiceCallCase{"accept_swap", [](auto &c) { return Trades(c).acceptSwap(julyFourth, 1234, 88); }, "GET",
            "/kv/rest/trade/acceptSwap/7.4.2024/1234/88/", "", olderSession()},
        ServiceCallCase{"approve_has_the_fixed_date", [](auto &c) { return Trades(c).approveTrade(u"ok"_s, 77, 5); },
            "POST", "/kv/rest/trade/approveWithReason/77/5/1.1.2009/", "", tradeForm(), {}, QByteArray("reason=ok")},
        ServiceCallCase{"deny_without_reason_has_no_body", [](auto &c) { return Trades(c).denyTrade({}, 77, 5); },
            "POST", "/kv/rest/trade/denyWithReason/77/5/1.1.2009/", "", tradeForm(), {"Version"}, QByteArray()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KVTradeServicesTest, TheServersVerdictReachesTheCallerAsItsEnvelope)
{
    OlderRoadHarness h;
    testserver::registerOlderTradeRoutes(h.server);
    h.signIn();
    // The lambdas in the table refer to this object, so it has to live as long as the loop that
    // calls them.
    const Trades service(h.context);
    struct Case {
        const char *name;
        std::function<QCoro::Task<RawAnswer>()> call;
        QByteArray expected;
    };
    // A refusal is not a failed call: shift 9 and trade 78 are turned down inside the answer's
    // body, with status 200 like the rest. A caller has to read the envelope to learn the verdict.
    // Each expected text is a fragment of that body, not the whole.
    const std::vector<Case> cases{
        {"a shift that is gone", [&] { return service.pickupShift({}, julyFourth, 9); },
            "<error>This shift is no longer available.</error>"},
        {"swaps of a shift", [&] { return service.swaps(julyFourth, 1235); }, "<shift id=\"2202\""},
        {"a gone trade", [&] { return service.denyTrade(u"no cover"_s, 78, 5); }, "<success>false</success>"},
        {"a release with its form", [&] { return service.releaseShift(u"x"_s, julyFourth, 1235, 1, 31); },
            "<success>true</success>"},
    };
    for (const Case &c : cases) {
        const RawAnswer answer = await(c.call());
        // Error and response are asserted first, because the status below is read through the
        // response.
        ASSERT_FALSE(answer.error) << c.name;
        ASSERT_TRUE(answer.response) << c.name;
        EXPECT_EQ(answer.response->statusCode, 200) << c.name << ": " << answer.data.value_or("").constData();
        // Missing data counts as empty, which contains none of the fragments, so the case fails
        // without reading an absent value.
        EXPECT_TRUE(answer.data.value_or(QByteArray()).contains(c.expected)) << c.name;
    }
}

} // namespace
