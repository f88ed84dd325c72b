/*
 * Decodes one full approvals answer and checks its request sets and the lookup lists beside them,
 * then breaks that answer in one place at a time and checks which path the error names. The good
 * and the bad cases start from the same fixture text, so editing it affects both. Lists may be
 * missing as a whole, but a fault inside one fails the entire decode.
 */
#include "dto/timeoff/timeoffapprovalsdto.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::TimeOffApprovalsDTO;
using kv::json::DecodingError;

namespace {

// The first request set fills every field, while the second leaves out timeoffTypeId, reason and
// currentStatus to show that they are optional. The bad cases search this text for exact
// fragments, spacing included, so a reformatted line must be changed there as well.
constexpr const char *approvalsFixture = R"({
    "requestSets": [
        {"id": 11, "employeeId": 5, "timeoffTypeId": 4, "startDate": 1704171600000, "endDate": 1704258000000,
         "startDateString": "01/02/2024", "endDateString": "01/03/2024", "reason": "Family", "requestType": 1,
         "currentStatus": "PendingApproval", "timeStamp": 1704000000000, "clientShifts": [1, 2]},
        {"id": 12, "employeeId": 6, "startDate": 1704171600000, "endDate": 1704175200000,
         "startDateString": "a", "endDateString": "b", "requestType": 0, "timeStamp": 1704000000000,
         "clientShifts": []}
    ],
    "employees": [{"id": 5, "name": "Ann Ng"}, {"id": 6, "name": "Bo Li"}],
    "shifts": [{"id": 1, "name": "Morning"}, {"id": 2, "name": "Evening"}],
    "timeOffTypeInfo": [{"id": 4, "name": "Vacation", "code": "VAC", "description": "d",
        "allowOverrideCutOffLimits": false, "allowOverrideBlockedDays": false, "companyId": 9, "isSystem": false,
        "deleted": false, "allowNegativeBalance": false, "minimumHoursValue": 1, "defaultHoursValue": 8}],
    "jobs": [{"id": 3, "name": "Cashier"}]
})";

// Works on a fresh copy, so cases don't affect each other. The replacement applies to each
// occurrence of the fragment, so a fragment has to be unique to break just one spot; one that
// isn't found leaves the fixture valid.
QByteArray fixtureWith(const char *from, const char *to)
{
    return QByteArray(approvalsFixture).replace(from, to);
}

} // namespace

TEST(TimeOffApprovals, DecodesTheListAndItsLookups)
{
    const auto list = kv::json::decode<TimeOffApprovalsDTO>(approvalsFixture);
    // Stops the test here if a list is missing, because the lines below dereference these
    // optionals.
    ASSERT_TRUE(list.requestSets && list.employees && list.shifts && list.timeOffTypeInfo && list.jobs);
    ASSERT_EQ(list.requestSets->size(), 2u);
    const auto &first = list.requestSets->at(0);
    EXPECT_EQ(first.timeoffTypeId, 4);
    EXPECT_EQ(first.clientShifts, (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(first.isPendingApproval());
    const auto &second = list.requestSets->at(1);
    EXPECT_FALSE(second.timeoffTypeId);
    EXPECT_FALSE(second.reason);
    EXPECT_FALSE(second.currentStatus);
    // With no currentStatus the request counts as not pending, rather than causing an error.
    EXPECT_FALSE(second.isPendingApproval());
    ASSERT_TRUE(second.clientShifts); // an empty list is not a time-range request
    EXPECT_TRUE(second.clientShifts->empty());
    EXPECT_EQ(list.timeOffTypeInfo->at(0).description, u"d"_s);
}

TEST(TimeOffApprovals, EmptyAndNullListsDiffer)
{
    // A missing key and a null give the same result, an empty optional. The bare {} also shows
    // that none of the five lists is required.
    for (const char *json : {"{}", R"({"requestSets": null})"}) {
        const auto list = kv::json::decode<TimeOffApprovalsDTO>(json);
        EXPECT_FALSE(list.requestSets || list.employees || list.shifts || list.timeOffTypeInfo || list.jobs) << json;
    }
    const auto empty = kv::json::decode<TimeOffApprovalsDTO>(R"({"requestSets": []})");
    ASSERT_TRUE(empty.requestSets);
    EXPECT_TRUE(empty.requestSets->empty());
}

struct BadApprovalsCase {
    const char *name;
    const char *from;
    const char *to;
    const char *path;
};

class BadApprovals : public testing::TestWithParam<BadApprovalsCase> {};

TEST_P(BadApprovals, FailTheWholeAnswer)
{
    // Getting past the decode means the damage was accepted, or that the fragment was not found
    // and the fixture stayed intact.
    try {
        (void)kv::json::decode<TimeOffApprovalsDTO>(fixtureWith(GetParam().from, GetParam().to));
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.pathString(), QString::fromUtf8(GetParam().path));
    }
}

// Indexes in the paths count from zero: Bo Li is the second employee, so losing that name reports
// employees[1].name, and the text "2" in the first set's shifts reports
// requestSets[0].clientShifts[1]. When jobs is an object instead of an array, the error stops at
// the list itself and the path is just jobs.
INSTANTIATE_TEST_SUITE_P(All, BadApprovals,
    testing::Values(
        BadApprovalsCase{"noStartDateString", R"("startDateString": "a", )", "", "requestSets[1].startDateString"},
        BadApprovalsCase{
            "unknownRequestType", R"("requestType": 0)", R"("requestType": 5)", "requestSets[1].requestType"},
        BadApprovalsCase{"employeeWithoutName", R"({"id": 6, "name": "Bo Li"})", R"({"id": 6})", "employees[1].name"},
        BadApprovalsCase{
            "typeIdAsText", R"("timeoffTypeId": 4)", R"("timeoffTypeId": "4")", "requestSets[0].timeoffTypeId"},
        BadApprovalsCase{"shiftIdAsText", R"("clientShifts": [1, 2])", R"("clientShifts": [1, "2"])",
            "requestSets[0].clientShifts[1]"},
        BadApprovalsCase{"jobsObject", R"("jobs": [{"id": 3, "name": "Cashier"}])", R"("jobs": {"id": 3})", "jobs"}),
    [](const auto &info) { return std::string(info.param.name); });
