#include "servicecalls.h"

#include "services/kvshiftservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Shifts = KVShiftService;

class OlderShiftCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    OlderShiftCalls() { testserver::registerOlderShiftRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_P(OlderShiftCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(All, OlderShiftCalls,
    testing::Values(ServiceCallCase{"employee_schedule",
                        [](auto &c) { return Shifts(c).employeeSchedule(QDate(2025, 1, 1), QDate(2026, 1, 2)); }, "GET",
                        "/kv/rest/shift/emp4/1.1.2025/1.2.2026/", "", olderSession(), {"Version"}, QByteArray()},
        ServiceCallCase{"roster_of_a_day", [](auto &c) { return Shifts(c).roster(QDate(2024, 7, 4)); }, "GET",
            "/kv/rest/shift/roster/7.4.2024/", "", olderSession(), {"Version"}},
        ServiceCallCase{"working_not_working_has_the_version_query",
            [](auto &c) { return Shifts(c).scheduleWorkingNotWorking(QDate(2024, 7, 4), u"3"_s); }, "GET",
            "/kv/rest/shift/scheduleWorkingNotWorking/7.4.2024/3", "version=2", olderSession(), {"Version"}},
        ServiceCallCase{"a_day_part_stays_one_segment",
            [](auto &c) { return Shifts(c).scheduleWorkingNotWorking(QDate(2024, 7, 4), u"3/x?version=1"_s); }, "GET",
            "/kv/rest/shift/scheduleWorkingNotWorking/7.4.2024/3%2Fx%3Fversion%3D1", "version=2", olderSession()},
        ServiceCallCase{"roles", [](auto &c) { return Shifts(c).scheduleAllRoles(); }, "GET",
            "/kv/rest/shift/clientRoles/", "", olderSession(), {"Version"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KVShiftServiceTest, EachCallAnswersItsDocument)
{
    OlderRoadHarness h;
    testserver::registerOlderShiftRoutes(h.server);
    h.signIn();
    const Shifts service(h.context);
    struct Case {
        const char *name;
        std::function<QCoro::Task<RawAnswer>()> call;
        QByteArray expected;
    };
    const std::vector<Case> cases{
        {"schedule", [&] { return service.employeeSchedule(QDate(2025, 1, 6), QDate(2025, 1, 12)); },
            "<shift id=\"1235\""},
        {"roster", [&] { return service.roster(QDate(2024, 7, 4)); }, "<client-shift id=\"11\">"},
        {"working and not working", [&] { return service.scheduleWorkingNotWorking(QDate(2024, 7, 4), u"11"_s); },
            "<notWorking>"},
        {"an unknown day part", [&] { return service.scheduleWorkingNotWorking(QDate(2024, 7, 4), u"99"_s); },
            "<error>Unknown day part</error>"},
        {"roles", [&] { return service.scheduleAllRoles(); }, "<name>Seasonal</name>"},
    };
    for (const Case &c : cases) {
        const RawAnswer answer = await(c.call());
        ASSERT_FALSE(answer.error) << c.name;
        ASSERT_TRUE(answer.response) << c.name;
        EXPECT_EQ(answer.response->statusCode, 200) << c.name;
        EXPECT_TRUE(answer.data.value_or(QByteArray()).contains(c.expected)) << c.name;
    }
}

} // namespace
