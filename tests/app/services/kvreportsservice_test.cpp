#include "servicecalls.h"

#include "services/kvreportsservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Reports = KVReportsService;

class ReportCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    ReportCalls()
    {
        testserver::registerReportRoutes(h.server);
        testserver::registerDataCacheRoutes(h.server);
    }
    OlderRoadHarness h;
};

TEST_P(ReportCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

// ann.ng's session is in store 4021; the caller's own idea of the client never enters the path.
INSTANTIATE_TEST_SUITE_P(All, ReportCalls,
    testing::Values(
        ServiceCallCase{"summary_of_a_range",
            [](auto &c) { return Reports(c).loadLaborDetail(4021, QDate(2024, 12, 1), QDate(2024, 12, 7)); }, "GET",
            "/kv/rest/data/client/4021/labor_detail/12.1.2024/12.7.2024/", "", olderSession(), {"Version"}},
        ServiceCallCase{"another_client_argument_changes_nothing",
            [](auto &c) { return Reports(c).loadLaborDetail(1234, QDate(2024, 12, 1), QDate(2024, 12, 7)); }, "GET",
            "/kv/rest/data/client/4021/labor_detail/12.1.2024/12.7.2024/", "", olderSession()},
        ServiceCallCase{"by_day",
            [](auto &c) { return Reports(c).loadLaborDetailByDay(0, QDate(2025, 1, 6), QDate(2025, 1, 12)); }, "GET",
            "/kv/rest/data/client/4021/labor_detail_by_day/1.6.2025/1.12.2025/", "", olderSession(), {"Version"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KVReportsServiceTest, EachReportAnswersItsOwnDocument)
{
    OlderRoadHarness h;
    testserver::registerReportRoutes(h.server);
    testserver::registerDataCacheRoutes(h.server);
    h.signIn();
    const Reports service(h.context);
    const RawAnswer summary = await(service.loadLaborDetail(4021, QDate(2024, 12, 1), QDate(2024, 12, 7)));
    const RawAnswer byDay = await(service.loadLaborDetailByDay(4021, QDate(2024, 12, 1), QDate(2024, 12, 2)));
    EXPECT_TRUE(summary.data.value_or(QByteArray()).contains("<laborCatData>"));
    EXPECT_TRUE(byDay.data.value_or(QByteArray()).contains("<date>2024.12.02</date>"));
}

} // namespace
