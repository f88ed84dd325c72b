/*
 * Checks how wellness assessments are read and written, above all how the status text maps to red
 * or green. Unknown status words are tolerated, but missing fields and wrong types are not, and
 * one bad record fails the whole list. The last test sends a list out and back and checks its
 * order and its printed form.
 */
#include "dto/wellness/wellnessassessmentdto.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::WellnessAssessmentDTO;
using kv::WellnessAssessmentDTOPtr;
using kv::WellnessAssessmentStatus;
using kv::json::DecodingError;

struct StatusTextCase {
    const char *name;
    const char *status;
    WellnessAssessmentStatus expected;
};

class AssessmentStatusText : public testing::TestWithParam<StatusTextCase> {};

// Any status text other than the exact RED is read as green, including "red" and " RED" with a
// leading blank. A change in the server's spelling would therefore turn red assessments green
// without an error.
TEST_P(AssessmentStatusText, OnlyExactRedIsRed)
{
    // The status goes in as raw JSON, so each case carries its own quotes. The date "whenever"
    // decodes too, which shows that it is kept as text and not parsed.
    const QByteArray json = QByteArray(R"({"assessmentStatus": )") + GetParam().status
        + R"(, "assessmentDateTime": "whenever", "userId": 12})";
    const auto a = kv::json::decode<WellnessAssessmentDTO>(json);
    EXPECT_EQ(a.assessmentStatus, GetParam().expected);
    EXPECT_EQ(a.userId, 12);
}

INSTANTIATE_TEST_SUITE_P(All, AssessmentStatusText,
    testing::Values(StatusTextCase{"red", R"("RED")", WellnessAssessmentStatus::red},
        StatusTextCase{"green", R"("GREEN")", WellnessAssessmentStatus::green},
        StatusTextCase{"lowerRed", R"("red")", WellnessAssessmentStatus::green},
        StatusTextCase{"paddedRed", R"(" RED")", WellnessAssessmentStatus::green},
        StatusTextCase{"empty", R"("")", WellnessAssessmentStatus::green},
        StatusTextCase{"otherWord", R"("AMBER")", WellnessAssessmentStatus::green}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadAssessmentCase {
    const char *name;
    const char *json;
};

class BadAssessment : public testing::TestWithParam<BadAssessmentCase> {};

TEST_P(BadAssessment, FailsTheWholeList)
{
    // The first record is valid, so the error must come from the second one, and the good record
    // is not returned on its own.
    const QByteArray list = QByteArray(R"([{"assessmentStatus": "RED", "assessmentDateTime": "t", "userId": 1}, )")
        + GetParam().json + "]";
    EXPECT_THROW((void)kv::json::decode<std::vector<WellnessAssessmentDTOPtr>>(list), DecodingError);
}

// Leniency about status covers text alone: an unknown word gives green, but a number or null in
// its place fails.
INSTANTIATE_TEST_SUITE_P(All, BadAssessment,
    testing::Values(
        BadAssessmentCase{"statusNumber", R"({"assessmentStatus": 1, "assessmentDateTime": "t", "userId": 2})"},
        BadAssessmentCase{"statusNull", R"({"assessmentStatus": null, "assessmentDateTime": "t", "userId": 2})"},
        BadAssessmentCase{"noUser", R"({"assessmentStatus": "RED", "assessmentDateTime": "t"})"},
        BadAssessmentCase{"userAsText", R"({"assessmentStatus": "RED", "assessmentDateTime": "t", "userId": "2"})"},
        BadAssessmentCase{"noDate", R"({"assessmentStatus": "GREEN", "userId": 2})"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WellnessAssessment, ListRoundTripsInOrder)
{
    const std::vector<WellnessAssessmentDTOPtr> list{
        std::make_shared<const WellnessAssessmentDTO>(WellnessAssessmentStatus::red, u"2024-01-02T08:00:00"_s, 5),
        std::make_shared<const WellnessAssessmentDTO>(WellnessAssessmentStatus::green, u"2024-01-02T09:00:00"_s, 6)};
    const QByteArray encoded = kv::json::encode(list);
    EXPECT_EQ(encoded,
        R"([{"assessmentStatus":"RED","assessmentDateTime":"2024-01-02T08:00:00","userId":5},)"
        R"({"assessmentStatus":"GREEN","assessmentDateTime":"2024-01-02T09:00:00","userId":6}])");
    // The elements are shared pointers, which compare by address, so the decoded list is checked
    // field by field instead of against the original.
    const auto back = kv::json::decode<std::vector<WellnessAssessmentDTOPtr>>(encoded);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->assessmentStatus, WellnessAssessmentStatus::red);
    EXPECT_EQ(back[1]->userId, 6);
    // The description prints the status as the lower-case red, unlike the RED on the wire, and
    // ends with a line break after the last field.
    EXPECT_EQ(back[0]->description(),
        u"***** WellnessAssessmentDTO *****\nassessmentStatus: red\nassessmentDateTime: 2024-01-02T08:00:00\nuserId: 5\n"_s);
}
