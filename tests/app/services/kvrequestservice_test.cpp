#include "servicecalls.h"

#include "services/kvrequestservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Requests = KVRequestService;

const QDate julyTenth(2024, 7, 10);
const QDate julyFourteenth(2024, 7, 14);
const QDate fixedToday(2025, 3, 7);

std::map<QByteArray, QByteArray> requestForm()
{
    return olderSession({{"Content-type", "application/x-www-form-urlencoded"}});
}

class RequestCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    RequestCalls() { testserver::registerRequestRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_P(RequestCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(All, RequestCalls,
    testing::Values(ServiceCallCase{"list", [](auto &c) { return Requests(c).get(julyTenth, julyFourteenth); }, "GET",
                        "/kv/rest/request/get/7.10.2024/7.14.2024/", "", olderSession(), {"Version"}},
        ServiceCallCase{"time_off_list",
            [](auto &c) { return Requests(c).getTimeOff(QDate(2025, 3, 7), QDate(2025, 12, 1)); }, "GET",
            "/kv/rest/request/getTimeOff/3.7.2025/12.1.2025", "", olderSession(), {"Version"}},
        ServiceCallCase{"add_request_off",
            [](auto &c) {
                return Requests(c).add(julyTenth, julyFourteenth, OlderRequestKind::requestOff, u"0101"_s, u"Exam"_s);
            },
            "POST", "/kv/rest/request/add/7.10.2024/7.14.2024/0/0101/", "", olderSession(), {}, QByteArray("Exam")},
        ServiceCallCase{"add_request_to_work_without_reason_has_no_body",
            [](auto &c) {
                return Requests(c).add(julyTenth, julyTenth, OlderRequestKind::requestToWork, u"1111"_s, {});
            },
            "POST", "/kv/rest/request/add/7.10.2024/7.10.2024/1/1111/", "", olderSession(), {}, QByteArray()},
        ServiceCallCase{"delete_request", [](auto &c) { return Requests(c).deleteRequest(401); }, "GET",
            "/kv/rest/request/delete/401/", "", olderSession()},
        ServiceCallCase{"update_request_with_today_and_a_year_on",
            [](auto &c) { return Requests(c).updateRequest(402, u"Swap day"_s, fixedToday); }, "POST",
            "/kv/rest/request/update/", "", requestForm(), {},
            QByteArray("end=3.7.2026&reason=Swap+day&requestId=402&start=3.7.2025")},
        ServiceCallCase{"add_time_off_in_utf8",
            [](auto &c) { return Requests(c).addTimeOff(julyTenth, julyFourteenth, u"0011"_s, u"Café trip"_s); },
            "POST", "/kv/rest/request/addTimeOff/7.10.2024/7.14.2024/0011/", "", olderSession(), {},
            u"Café trip"_s.toUtf8()},
        ServiceCallCase{"update_time_off_set", [](auto &c) { return Requests(c).updateTimeOffSet(501, u"Back 8/1"_s); },
            "POST", "/kv/rest/request/updateTimeoffSet/501/", "", requestForm(), {}, QByteArray("reason=Back+8%2F1")},
        ServiceCallCase{"delete_time_off_set", [](auto &c) { return Requests(c).deleteTimeOffSet(502); }, "GET",
            "/kv/rest/request/deleteTimeOffSet/502", "", olderSession()},
        ServiceCallCase{"approve_with_reason", [](auto &c) { return Requests(c).approve(23, 501, u"late & ill"_s); },
            "POST", "/kv/rest/request/approve/23/501", "", requestForm(), {}, QByteArray("reason=late+%26+ill")},
        ServiceCallCase{"deny_without_reason_has_no_body", [](auto &c) { return Requests(c).deny(23, 502, {}); },
            "POST", "/kv/rest/request/deny/23/502", "", requestForm(), {}, QByteArray()}),
    [](const auto &info) { return std::string(info.param.name); });

class KVRequestServiceTest : public testing::Test {
protected:
    KVRequestServiceTest() { testserver::registerRequestRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_F(KVRequestServiceTest, PathDatesHaveNoLeadingZeros)
{
    EXPECT_EQ(Requests::pathDate(QDate(2025, 3, 7)), u"3.7.2025"_s);
    EXPECT_EQ(Requests::pathDate(QDate(2024, 12, 31)), u"12.31.2024"_s);
}

TEST_F(KVRequestServiceTest, TheShiftMaskHasOneCharacterPerStoreShiftInTheStoresOrder)
{
    const std::vector<std::int64_t> store{11, 12, 13, 14};
    EXPECT_EQ(Requests::shiftMask(store, {12, 14}), u"0101"_s);
    EXPECT_EQ(Requests::shiftMask(store, {11, 12, 13, 14}), u"1111"_s);
    // A shift the store no longer has does not lengthen the mask.
    EXPECT_EQ(Requests::shiftMask(store, {13, 99}), u"0010"_s);
    EXPECT_EQ(Requests::shiftMask({}, {11}), QString());
}

TEST_F(KVRequestServiceTest, WithoutATokenNothingIsSentAndTheAnswerHoldsError19)
{
    const RawAnswer answer = await(Requests(h.context).approve(23, 501, u"ok"_s));
    EXPECT_EQ(KVAuthorization::domainAndCode(answer.error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));
    EXPECT_FALSE(answer.response);
    EXPECT_FALSE(answer.data);
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(KVRequestServiceTest, TheServersVerdictReachesTheCallerAsItsEnvelope)
{
    h.signIn();
    struct Case {
        const char *name;
        std::function<QCoro::Task<RawAnswer>(const Requests &)> call;
        QByteArray envelope;
    };
    const std::vector<Case> cases{
        {"a gone request", [](const Requests &s) { return s.deleteRequest(9); }, "<success>false</success>"},
        {"a mask too short for the store",
            [](const Requests &s) { return s.add(julyTenth, julyTenth, OlderRequestKind::requestOff, u"011"_s, {}); },
            "<success>false</success>"},
        {"a mask that is one segment however odd",
            [](const Requests &s) { return s.addTimeOff(julyTenth, julyTenth, u"1/1?x"_s, {}); },
            "<success>false</success>"},
        {"a set that exists", [](const Requests &s) { return s.deleteTimeOffSet(501); }, "<success>true</success>"},
    };
    const Requests service(h.context);
    for (const Case &c : cases) {
        const RawAnswer answer = await(c.call(service));
        ASSERT_FALSE(answer.error) << c.name;
        ASSERT_TRUE(answer.response) << c.name;
        EXPECT_EQ(answer.response->statusCode, 200) << c.name;
        EXPECT_TRUE(answer.data.value_or(QByteArray()).contains(c.envelope)) << c.name;
    }
}

} // namespace
