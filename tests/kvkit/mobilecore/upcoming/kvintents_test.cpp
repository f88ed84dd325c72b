/*
 * Checks the response types of the two intents: which integer codes each accepts, and what its
 * constructor or factories leave filled or empty. A table of codes runs against both types at
 * once, so a code that only one of them knows shows up as a difference. Two plain tests then look
 * at the optional fields.
 */
#include "mobilecore/upcoming/kvptorequestintent.h"
#include "mobilecore/upcoming/kvupcomingshiftintent.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::test {
namespace {

struct CodeCase {
    int code;
    bool upcomingAccepts;
    bool timeOffAccepts;
};

class IntentCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(IntentCodes, OnlyTheDefinitionsCodesMakeAResponse)
{
    const auto &c = GetParam();
    EXPECT_EQ(KVUpcomingShiftIntentResponse::isValidCode(c.code), c.upcomingAccepts);
    EXPECT_EQ(KVPTORequestIntentResponse::isValidCode(c.code), c.timeOffAccepts);
    // A rejected code must also stop the constructor, so no response object can exist with a code
    // that isValidCode refuses.
    if (c.upcomingAccepts)
        EXPECT_EQ(KVUpcomingShiftIntentResponse(c.code, std::nullopt).code(), c.code);
    else
        EXPECT_THROW(KVUpcomingShiftIntentResponse(c.code, std::nullopt), std::invalid_argument);
    if (c.timeOffAccepts)
        EXPECT_EQ(KVPTORequestIntentResponse(c.code, std::nullopt).code(), c.code);
    else
        EXPECT_THROW(KVPTORequestIntentResponse(c.code, std::nullopt), std::invalid_argument);
}

// Values on both sides of each range edge: 6 is accepted and 7 is not, 102 and then 103. Code 102
// is the one case where the types differ, as it stands for a shift without an end time.
INSTANTIATE_TEST_SUITE_P(Codes, IntentCodes,
    testing::Values(CodeCase{0, true, true}, CodeCase{6, true, true}, CodeCase{7, false, false},
        CodeCase{-1, false, false}, CodeCase{100, true, true}, CodeCase{101, true, true}, CodeCase{102, true, false},
        CodeCase{103, false, false}));

TEST(KVUpcomingShiftIntentResponse, FactoriesFillWhatTheirCodeCarries)
{
    const auto full = KVUpcomingShiftIntentResponse::success(
        QStringLiteral("9:00 AM"), QStringLiteral("5:00 PM"), QStringLiteral("Cook"), QStringLiteral("2 hrs"));
    EXPECT_EQ(full.code(), 4);
    EXPECT_EQ(full.shiftEnd, QStringLiteral("5:00 PM"));
    EXPECT_FALSE(full.workingThisShift) << "no list until the handler sets one";

    const auto noEnd = KVUpcomingShiftIntentResponse::successNoOutTimes(
        QStringLiteral("9:00 AM"), QStringLiteral("Cook"), QStringLiteral("2 hrs"));
    EXPECT_EQ(noEnd.code(), 102);
    EXPECT_FALSE(noEnd.shiftEnd);
    EXPECT_EQ(noEnd.jobName, QStringLiteral("Cook"));
}

TEST(KVPTORequestIntentResponse, ContinuesInTheAppWithTheBareActivity)
{
    // Only the activity is passed, so the time-off fields must stay unset rather than hold empty
    // values.
    const KVPTORequestIntentResponse response(intentcode::continueInApp,
        UserActivity{QString::fromUtf16(KVPTORequestIntentResponse::openPTORequestActivity)});
    ASSERT_TRUE(response.userActivity());
    EXPECT_EQ(response.userActivity()->activityType, QStringLiteral("Open_PTO_Request"));
    EXPECT_FALSE(response.ptoStartDate);
    EXPECT_FALSE(response.reason);
}

} // namespace
} // namespace kv::test
