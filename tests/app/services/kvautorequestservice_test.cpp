#include "servicecalls.h"

#include "services/kvautorequestservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using AutoRequests = KVAutoRequestService;

const NewAutoRequest releaseOnMarchFifth{.pickup = false,
    .date = QDate(2025, 3, 5),
    .bufferHours = 2,
    .shiftId = u"1234"_s,
    .timeRestriction = {}};

class AutoRequestCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    AutoRequestCalls() { testserver::registerAutoRequestRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_P(AutoRequestCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(All, AutoRequestCalls,
    testing::Values(ServiceCallCase{"list", [](auto &c) { return AutoRequests(c).getAutoRequests(); }, "GET",
                        "/kv/rest/autorequests/", "", olderSession(), {"Version"}},
        ServiceCallCase{"release_without_restriction",
            [](auto &c) { return AutoRequests(c).createAutoRequest(releaseOnMarchFifth); }, "POST",
            "/kv/rest/autorequests/", "", olderSession(), {"Version"},
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><autoTradeBean> <tradeId>-1</tradeId>"
                       " <pickup>false</pickup> <date>03/05/2025</date> <shiftId>1234</shiftId>"
                       " <usingTimeRestriction>false</usingTimeRestriction> <timeRestriction>(null)</timeRestriction>"
                       " <allSchedules>true</allSchedules> <allJobs>true</allJobs> <allLocations>true</allLocations>"
                       " <allEmployees>true</allEmployees> <bufferHours>2</bufferHours> </autoTradeBean>")},
        ServiceCallCase{"delete", [](auto &c) { return AutoRequests(c).deleteAutoRequest(42); }, "DELETE",
            "/kv/rest/autorequests/42/", "", olderSession(), {"Version"}, QByteArray()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KVAutoRequestServiceTest, ValuesFromOutsideAreTextNeverMarkup)
{
    const QByteArray body = AutoRequests::autoRequestBody({.pickup = true,
        .date = QDate(2025, 12, 31),
        .bufferHours = 0,
        .shiftId = u"1</shiftId><allJobs>false"_s,
        .timeRestriction = u"after <12> & before 3"_s});
    EXPECT_TRUE(body.contains("<shiftId>1&lt;/shiftId&gt;&lt;allJobs&gt;false</shiftId>")) << body.constData();
    EXPECT_TRUE(body.contains("<usingTimeRestriction>true</usingTimeRestriction>"));
    EXPECT_TRUE(body.contains("<timeRestriction>after &lt;12&gt; &amp; before 3</timeRestriction>"));
    EXPECT_TRUE(body.contains("<allJobs>true</allJobs>"));
    EXPECT_TRUE(body.contains("<date>12/31/2025</date>"));
}

TEST(KVAutoRequestServiceTest, TheServersVerdictReachesTheCallerAsItsEnvelope)
{
    OlderRoadHarness h;
    testserver::registerAutoRequestRoutes(h.server);
    h.signIn();
    const AutoRequests service(h.context);
    struct Case {
        const char *name;
        std::function<QCoro::Task<RawAnswer>()> call;
        QByteArray expected;
    };
    NewAutoRequest pickupWithRestriction = releaseOnMarchFifth;
    pickupWithRestriction.pickup = true;
    pickupWithRestriction.shiftId = u"0"_s;
    pickupWithRestriction.timeRestriction = u"after 12:00"_s;
    NewAutoRequest releaseOfAnotherShift = releaseOnMarchFifth;
    releaseOfAnotherShift.shiftId = u"<9999>"_s;
    const std::vector<Case> cases{
        {"the standing requests", [&] { return service.getAutoRequests(); }, "<tradeId>43</tradeId>"},
        {"a pick-up with a restriction", [&] { return service.createAutoRequest(pickupWithRestriction); },
            "<success>true</success>"},
        {"a release of a shift that is not the employee's, escaped",
            [&] { return service.createAutoRequest(releaseOfAnotherShift); }, "<success>false</success>"},
        {"a gone request", [&] { return service.deleteAutoRequest(7); }, "<success>false</success>"},
    };
    for (const Case &c : cases) {
        const RawAnswer answer = await(c.call());
        ASSERT_FALSE(answer.error) << c.name;
        ASSERT_TRUE(answer.response) << c.name;
        EXPECT_EQ(answer.response->statusCode, 200) << c.name << ": " << answer.data.value_or("").constData();
        EXPECT_TRUE(answer.data.value_or(QByteArray()).contains(c.expected)) << c.name;
    }
}

} // namespace
