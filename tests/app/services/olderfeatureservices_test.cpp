// What every service of the older features shares: no token, nothing sent and error 19.

#include "olderroadharness.h"

#include "services/kvautorequestservice.h"
#include "services/kvmessagingservice.h"
#include "services/kvpuncheditsservice.h"
#include "services/kvreportsservice.h"
#include "services/kvshiftservice.h"
#include "services/kvtradeservices.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

// Calls one method of each service on a harness that never signs in. The arguments only need to be
// well formed, since the missing token ends each call before a request leaves.
TEST(OlderFeatureServicesTest, WithoutATokenNothingIsSentAndTheAnswerHoldsError19)
{
    OlderRoadHarness h;
    testserver::registerDefaultRoutes(h.server);
    const KVWebServiceContext &c = h.context;
    // Held as functions so that each call starts when the loop reaches it. The service is a
    // temporary that is gone once the lambda returns its task, so a method called this way must
    // not rely on its service object after it first suspends.
    const std::vector<std::pair<const char *, std::function<QCoro::Task<RawAnswer>()>>> calls{
        {"messages", [&] { return KVMessagingService(c).getMessageFolder(MessageFolder::inbox, 0, {}, 10); }},
        {"send", [&] { return KVMessagingService(c).sendMessageTo({u"31"_s}, u"s"_s, u"b"_s, 0, {}); }},
        {"report", [&] { return KVReportsService(c).loadLaborDetail(4021, QDate(2024, 12, 1), QDate(2024, 12, 7)); }},
        {"auto request", [&] { return KVAutoRequestService(c).deleteAutoRequest(42); }},
        {"punch edit", [&] { return KVPunchEditsService(c).updatePunchEdit(3000000001, 1); }},
        {"roster", [&] { return KVShiftService(c).roster(QDate(2024, 7, 4)); }},
        {"trade", [&] { return KVTradeServices(c).approveTrade(u"ok"_s, 77, 5); }},
    };
    for (const auto &[name, call] : calls) {
        const RawAnswer answer = await(call());
        EXPECT_EQ(KVAuthorization::domainAndCode(answer.error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}))
            << name;
        EXPECT_FALSE(answer.response) << name;
    }
    // Checked once for the whole list; there was no login either, so even one request from one
    // service would show.
    EXPECT_EQ(h.server.requestCount(), 0);
}

} // namespace
