/*
 * Checks that approval decisions become the right HTTP requests and that refusals come back with
 * their status. KVApprovalsService is called through a client obtained from a KVWebClientHost, and
 * its failures arrive as exceptions, which approvalOutcome turns into comparable text.
 * KVApprovalService goes through the shared runServiceCall table instead. Both rely on
 * OlderRoadHarness for the server, the session and the recorded requests, with the approval routes
 * registered in the fixture constructors.
 */
#include "servicecalls.h"

#include "mobilecore/network/domainerror.h"
#include "services/kvapprovalsservice.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Approvals = KVApprovalsService;

// Carries all three adjustment lists, with only deletedAdjustments filled, so a paid approval has
// a body whose content can be checked.
older::JSONObject oneDayLess()
{
    older::JSONObject deleted{{u"date"_s, std::int64_t(1721865600000)}, {u"hours"_s, 8.0}};
    return older::JSONObject{{u"newAdjustments"_s, older::JSONArray{}},
        {u"deletedAdjustments"_s, older::JSONArray{older::JSONValue(deleted)}},
        {u"modifiedAdjustments"_s, older::JSONArray{}}};
}

// Gives "ok" when nothing is thrown and, for example, "http 409" for a KVWebServiceClientError
// with that status. Any other exception passes through and fails the test instead of being
// mistaken for a refusal.
QString approvalOutcome(const std::function<void()> &run)
{
    try {
        run();
        return u"ok"_s;
    } catch (const KVWebServiceClientError &e) {
        return u"http %1"_s.arg(e.statusCode());
    }
}

class KVApprovalsServiceTest : public testing::Test {
protected:
    KVApprovalsServiceTest() : host(h.context, &h.center) { testserver::registerApprovalRoutes(h.server); }

    Approvals::Client client() { return Approvals::sharedClient(host); }

    OlderRoadHarness h;
    // Must stay below h: it is built from h.context and h.center, and reverse destruction takes it
    // down before them.
    KVWebClientHost host;
};

TEST_F(KVApprovalsServiceTest, EachDecisionSendsWhatTheServerExpects)
{
    h.signIn();
    struct Case {
        const char *name;
        std::function<void(Approvals::Client)> call;
        QByteArray path;
        QByteArray query;
        bool body;
    };
    // Queries are written in their encoded form. In "late&approved=true+1" a bare & would start a
    // second query item and a bare + could be read as a space, so they have to arrive as %26 and
    // %2B, with = as %3D.
    const std::vector<Case> cases{
        {"the list", [](auto c) { (void)await(Approvals::approvalsList(c)); }, "/kv/rest/timeoff/approvals/list", "",
            false},
        {"deny with a reason", [](auto c) { await(Approvals::denyRequest(c, 57, u"no cover"_s)); },
            "/kv/rest/timeoff/approval/Denied/57", "reason=no%20cover", false},
        {"approve unpaid: no reason, no body", [](auto c) { await(Approvals::approveUnpaidRequest(c, 58)); },
            "/kv/rest/timeoff/approval/Approved/58", "", false},
        {"approve paid with adjustments",
            [](auto c) { await(Approvals::approvePaidRequest(c, 57, u"ok: 1 day less"_s, oneDayLess())); },
            "/kv/rest/timeoff/approval/Approved/57", "reason=ok%3A%201%20day%20less", true},
        {"a reason cannot add a query item",
            [](auto c) { await(Approvals::denyRequest(c, 57, u"late&approved=true+1"_s)); },
            "/kv/rest/timeoff/approval/Denied/57", "reason=late%26approved%3Dtrue%2B1", false},
        {"a reason's slashes and question marks stay inside its value",
            [](auto c) { await(Approvals::denyRequest(c, 57, u"shift 2/3? no"_s)); },
            "/kv/rest/timeoff/approval/Denied/57", "reason=shift%202%2F3%3F%20no", false},
    };
    for (const Case &c : cases) {
        // Clearing first ties the count of one, and lastRequest() below, to this case alone.
        h.server.clearRequests();
        EXPECT_EQ(approvalOutcome([&] { c.call(client()); }), u"ok"_s) << c.name;
        // Has to be an ASSERT, because the next line dereferences the last request.
        ASSERT_EQ(h.server.requestCount(), 1) << c.name;
        const testserver::Request sent = *h.server.lastRequest();
        EXPECT_EQ(sent.encodedPath, c.path) << c.name;
        EXPECT_EQ(sent.encodedQuery, c.query) << c.name;
        EXPECT_FALSE(sent.hasHeader("Version")) << c.name;
        EXPECT_EQ(sent.header("Client-Pod"), "pod-7") << c.name;
        EXPECT_EQ(!sent.body.isEmpty(), c.body) << c.name;
        if (c.body) {
            const QJsonObject adjustments = QJsonDocument::fromJson(sent.body).object();
            // The value does not fit into 32 bits, so toInt() would fall back to its default. A
            // missing list or key reads as 0 here and fails the comparison.
            EXPECT_EQ(adjustments[u"deletedAdjustments"_s][0][u"date"_s].toInteger(), 1721865600000) << c.name;
        }
    }
}

// The fixture's routes answer 409 for set 59 and 404 for set 12, and each status must reach the
// caller unchanged through the exception.
TEST_F(KVApprovalsServiceTest, TheServersRefusalsReachTheCallerAsTheirStatus)
{
    h.signIn();
    struct Case {
        const char *name;
        std::function<void(Approvals::Client)> call;
        QString outcome;
    };
    const std::vector<Case> cases{
        {"a set decided meanwhile", [](auto c) { await(Approvals::approveUnpaidRequest(c, 59)); }, u"http 409"_s},
        {"an unknown set", [](auto c) { await(Approvals::denyRequest(c, 12, u"x"_s)); }, u"http 404"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(approvalOutcome([&] { c.call(client()); }), c.outcome) << c.name;
}

TEST_F(KVApprovalsServiceTest, APaidApprovalRefusedForTheSessionIsRepeatedWithItsAdjustmentsAndReason)
{
    h.signIn();
    h.expireAccessToken();
    EXPECT_EQ(
        approvalOutcome([&] { await(Approvals::approvePaidRequest(client(), 57, u"ok"_s, oneDayLess())); }), u"ok"_s);
    // Filtering by path leaves out any call made elsewhere to renew the session, so the two
    // entries are the refused approval and its repeat, in that order.
    const auto sent = h.requestsAt(u"/kv/rest/timeoff/approval/Approved/57"_s);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].encodedQuery, "reason=ok");
    EXPECT_EQ(sent[1].body, sent[0].body);
    // Equal bodies alone would prove little, since two empty ones are equal too. Paid and unpaid
    // approvals share the Approved path, and the body is what tells them apart.
    EXPECT_FALSE(sent[1].body.isEmpty()) << "repeated as the paid approval, not as an unpaid one";
}

class ApprovalCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    ApprovalCalls() { testserver::registerApprovalRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_P(ApprovalCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

// The service is a temporary that is gone once the lambda returns, so the call it hands back must
// not depend on that object.
INSTANTIATE_TEST_SUITE_P(All, ApprovalCalls,
    testing::Values(
        ServiceCallCase{"requests_for_approval", [](auto &c) { return KVApprovalService(c).requestsForApproval(); },
            "GET", "/kv/rest/new/approval/requestsForApproval/", "", olderSession(), {"Version"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
