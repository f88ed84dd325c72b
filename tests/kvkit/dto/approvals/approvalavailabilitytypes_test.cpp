#include "dto/approvals/approvalavailabilitydto.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::ApprovalAvailabilityDTO;
using kv::WeekDay;
using kv::json::DecodingError;
using kv::json::ErrorKind;

namespace {

constexpr const char *requestFixture = R"([{
    "requestId": 70, "employeeId": 12, "creationDate": "2024-03-07T09:15", "reason": "School",
    "current": [
        {"requestId": 70, "shiftId": 3, "dayOfWeek": 1, "limitedTime": "00:00", "limited": false, "before": false}
    ],
    "pending": [
        {"requestId": 70, "shiftId": 3, "dayOfWeek": 7, "limitedTime": "15:30", "limited": true, "before": true},
        {"requestId": 70, "shiftId": 4, "dayOfWeek": 4, "limitedTime": "", "limited": true, "before": false}
    ]
}])";

} // namespace

TEST(ApprovalAvailabilityDTO, DecodesRequestWithCurrentAndPendingEntries)
{
    const auto requests = kv::json::decode<std::vector<ApprovalAvailabilityDTO>>(requestFixture);
    ASSERT_EQ(requests.size(), 1u);
    const auto &r = requests[0];
    EXPECT_EQ(r.requestId, 70);
    EXPECT_EQ(r.creationDate, u"2024-03-07T09:15"_s);
    EXPECT_EQ(r.reason, u"School"_s);
    ASSERT_EQ(r.current->size(), 1u);
    EXPECT_EQ((*r.current)[0].dayOfWeek, WeekDay::mon);
    EXPECT_FALSE((*r.current)[0].limited);
    ASSERT_EQ(r.pending->size(), 2u);
    const auto &sunday = (*r.pending)[0];
    EXPECT_EQ(sunday.dayOfWeek, WeekDay::sun);
    EXPECT_EQ(kv::rawValue(sunday.dayOfWeek), 7);
    EXPECT_TRUE(sunday.limited);
    EXPECT_TRUE(sunday.before);
    EXPECT_EQ(sunday.limitedTime, u"15:30"_s);
    EXPECT_EQ((*r.pending)[1].dayOfWeek, WeekDay::thur);
}

TEST(ApprovalAvailabilityDTO, ListsMissingDifferFromEmpty)
{
    const auto bare = kv::json::decode<ApprovalAvailabilityDTO>(
        R"({"requestId":1,"employeeId":2,"creationDate":"any text","current":null})");
    EXPECT_FALSE(bare.current.has_value());
    EXPECT_FALSE(bare.pending.has_value());
    EXPECT_FALSE(bare.reason.has_value());
    const auto empty
        = kv::json::decode<ApprovalAvailabilityDTO>(R"({"requestId":1,"employeeId":2,"creationDate":"","pending":[]})");
    ASSERT_TRUE(empty.pending.has_value());
    EXPECT_TRUE(empty.pending->empty());
}

struct AvailabilityFailCase {
    const char *name;
    const char *from; ///< replaced once in the fixture
    const char *to;
    ErrorKind kind;
    const char *path;
};

class ApprovalAvailabilityDecodeFailure : public testing::TestWithParam<AvailabilityFailCase> {};

TEST_P(ApprovalAvailabilityDecodeFailure, FailsTheRequest)
{
    const auto &c = GetParam();
    QByteArray json(requestFixture);
    const qsizetype at = json.indexOf(c.from);
    ASSERT_GE(at, 0) << c.from;
    json.replace(at, qsizetype(qstrlen(c.from)), c.to);
    try {
        (void)kv::json::decode<std::vector<ApprovalAvailabilityDTO>>(json);
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(All, ApprovalAvailabilityDecodeFailure,
    testing::Values(AvailabilityFailCase{"weekdayZero", R"("dayOfWeek": 1)", R"("dayOfWeek": 0)",
                        ErrorKind::dataCorrupted, "[0].current[0].dayOfWeek"},
        AvailabilityFailCase{"weekdayEight", R"("dayOfWeek": 4)", R"("dayOfWeek": 8)", ErrorKind::dataCorrupted,
            "[0].pending[1].dayOfWeek"},
        AvailabilityFailCase{"weekdayAsText", R"("dayOfWeek": 7)", R"("dayOfWeek": "7")", ErrorKind::typeMismatch,
            "[0].pending[0].dayOfWeek"},
        AvailabilityFailCase{"limitedMissing", R"("limited": true, "before": false)", R"("before": false)",
            ErrorKind::keyNotFound, "[0].pending[1].limited"},
        AvailabilityFailCase{"limitedAsNumber", R"("limited": false)", R"("limited": 1)", ErrorKind::typeMismatch,
            "[0].current[0].limited"},
        AvailabilityFailCase{
            "creationDateAsNumber", R"("2024-03-07T09:15")", "1709802900", ErrorKind::typeMismatch, "[0].creationDate"},
        AvailabilityFailCase{
            "nullLimitedTime", R"("15:30")", "null", ErrorKind::valueNotFound, "[0].pending[0].limitedTime"},
        AvailabilityFailCase{"missingEmployee", R"("employeeId": 12,)", "", ErrorKind::keyNotFound, "[0].employeeId"},
        AvailabilityFailCase{
            "pendingNotList", R"("pending": [)", R"("pending": {}, "x": [)", ErrorKind::typeMismatch, "[0].pending"}),
    [](const auto &info) { return std::string(info.param.name); });
