#include "servicecalls.h"

#include "services/kvpuncheditsservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using PunchEdits = KVPunchEditsService;

// The pending change of the fixture; its id needs more than 32 bits.
constexpr std::int64_t pendingPunchEdit = 3000000001;

class PunchEditCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    PunchEditCalls() { testserver::registerPunchEditRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_P(PunchEditCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(All, PunchEditCalls,
    testing::Values(ServiceCallCase{"load", [](auto &c) { return PunchEdits(c).loadPunchEdits(); }, "GET",
                        "/kv/rest/new/userpunch/punchedits", "", olderSession(), {"Version"}},
        ServiceCallCase{"answer_with_the_whole_64_bit_id",
            [](auto &c) { return PunchEdits(c).updatePunchEdit(pendingPunchEdit, 1); }, "POST",
            "/kv/rest/new/userpunch/punchedit", "", olderSession({{"Content-Type", "application/json"}}), {"Version"}},
        ServiceCallCase{"a_gone_change_is_the_servers_404",
            [](auto &c) { return PunchEdits(c).updatePunchEdit(pendingPunchEdit - (std::int64_t(1) << 32), 1); },
            "POST", "/kv/rest/new/userpunch/punchedit", "", {}, {}, std::nullopt, 404},
        ServiceCallCase{"an_unknown_answer_is_the_servers_422",
            [](auto &c) { return PunchEdits(c).updatePunchEdit(pendingPunchEdit, 9); }, "POST",
            "/kv/rest/new/userpunch/punchedit", "", {}, {}, std::nullopt, 422}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KVPunchEditsServiceTest, AnEmployeeWithoutChangesGetsNoContentNotAnEmptyList)
{
    OlderRoadHarness h;
    testserver::registerPunchEditRoutes(h.server);
    h.signIn();
    const RawAnswer withChanges = await(PunchEdits(h.context).loadPunchEdits());
    ASSERT_TRUE(withChanges.response);
    EXPECT_EQ(withChanges.response->statusCode, 200);
    EXPECT_TRUE(withChanges.data.value_or(QByteArray()).contains("\"pending\""));

    h.signIn(u"omar.idle"_s, u"Quay-1981"_s);
    const RawAnswer without = await(PunchEdits(h.context).loadPunchEdits());
    ASSERT_FALSE(without.error);
    ASSERT_TRUE(without.response);
    EXPECT_EQ(without.response->statusCode, 204);
    EXPECT_TRUE(without.data.value_or(QByteArray()).isEmpty());
}

} // namespace
