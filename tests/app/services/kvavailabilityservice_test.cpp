#include "servicecalls.h"

#include "services/kvavailabilityservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Availability = KVAvailabilityService;

older::AvailabilityDTO weeklyAvailability()
{
    return older::AvailabilityDTO::initWithJSONData(
        readSourceFile(u"testserver/fixtures/availability/weekly-availability.json"_s));
}

older::AvailabilityDTO withoutManagerOrReason()
{
    auto availability = weeklyAvailability();
    availability.managerId.reset();
    availability.reason.reset();
    return availability;
}

std::map<QByteArray, QByteArray> availabilityJson()
{
    return olderSession({{"Content-Type", "application/json"}});
}

class AvailabilityCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    AvailabilityCalls() { testserver::registerAvailabilityRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_P(AvailabilityCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(All, AvailabilityCalls,
    testing::Values(ServiceCallCase{"managers", [](auto &c) { return Availability(c).availabilityApprovalManagers(); },
                        "GET", "/kv/rest/new/useravailability/approvalManagers", "", olderSession(), {"Version"}},
        ServiceCallCase{"week", [](auto &c) { return Availability(c).availability(); }, "GET",
            "/kv/rest/new/useravailability/availability", "", olderSession(), {"Version"}},
        ServiceCallCase{"submit", [](auto &c) { return Availability(c).updateAvailability(weeklyAvailability()); },
            "POST", "/kv/rest/new/useravailability/availability", "", availabilityJson(), {"Version"},
            weeklyAvailability().JSONData(), 204},
        ServiceCallCase{"submit_without_manager_or_reason",
            [](auto &c) { return Availability(c).updateAvailability(withoutManagerOrReason()); }, "POST",
            "/kv/rest/new/useravailability/availability", "", availabilityJson(), {},
            withoutManagerOrReason().JSONData(), 204},
        ServiceCallCase{"submit_to_someone_not_a_manager",
            [](auto &c) {
                auto availability = weeklyAvailability();
                availability.managerId = 77;
                return Availability(c).updateAvailability(availability);
            },
            "POST", "/kv/rest/new/useravailability/availability", "", availabilityJson(), {}, std::nullopt, 409},
        ServiceCallCase{"cancel_sends_the_first_pending_id_only",
            [](auto &c) { return Availability(c).cancelAvailability(weeklyAvailability()); }, "POST",
            "/kv/rest/new/useravailability/cancelavailability", "", availabilityJson(), {},
            QByteArray(R"({"requestId":7301})"), 204},
        ServiceCallCase{"approve_without_reason_sends_empty_text",
            [](auto &c) { return Availability(c).approveDenyRequest(7301, true, {}); }, "POST",
            "/kv/rest/new/useravailability/approveDenyRequest", "", availabilityJson(), {},
            QByteArray(R"({"requestId":7301,"approve":true,"reason":""})"), 204},
        ServiceCallCase{"deny_an_unknown_change",
            [](auto &c) { return Availability(c).approveDenyRequest(9, false, u"Short staffed"_s); }, "POST",
            "/kv/rest/new/useravailability/approveDenyRequest", "", availabilityJson(), {},
            QByteArray(R"({"requestId":9,"approve":false,"reason":"Short staffed"})"), 404}),
    [](const auto &info) { return std::string(info.param.name); });

class KVAvailabilityServiceTest : public testing::Test {
protected:
    KVAvailabilityServiceTest() { testserver::registerAvailabilityRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_F(KVAvailabilityServiceTest, ASubmissionWithoutManagerOrReasonSendsANullManagerAndNoReason)
{
    const QByteArray body = withoutManagerOrReason().JSONData();
    EXPECT_TRUE(body.contains(R"("managerId":null)")) << body.constData();
    EXPECT_FALSE(body.contains("reason")) << body.constData();
}

TEST_F(KVAvailabilityServiceTest, NothingIsSentWithoutATokenOrWithoutAPendingChange)
{
    const RawAnswer unsigned_ = await(Availability(h.context).availability());
    EXPECT_EQ(KVAuthorization::domainAndCode(unsigned_.error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));

    h.signIn();
    auto nothingPending = weeklyAvailability();
    nothingPending.pending.reset();
    const RawAnswer cancelled = await(Availability(h.context).cancelAvailability(nothingPending));
    EXPECT_TRUE(cancelled.error);
    EXPECT_FALSE(cancelled.response);
    EXPECT_EQ(h.server.requestCount(), 0);
}

} // namespace
