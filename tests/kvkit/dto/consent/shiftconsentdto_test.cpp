/*
 * Pins down how consent answers for a shift are read from JSON and written back, with literal JSON
 * on both sides. One fixed test reads a list of two records field by field. Two tables drive the
 * rest: one sends single records through decode and encode, the other feeds lists that must be
 * refused and checks the kind and path of the error. The rows share no state and can run in any
 * order.
 */
#include "dto/consent/shiftconsentdto.h"

#include <gtest/gtest.h>

using kv::ShiftConsentDTO;
using kv::json::DecodingError;
using kv::json::ErrorKind;

TEST(ShiftConsentDTO, DecodesFiguresOfAnAnswer)
{
    // The unknown key "extra" has to be passed over, otherwise the decode would throw before a
    // single figure is checked.
    const auto answer = kv::json::decode<std::vector<ShiftConsentDTO>>(
        R"([{"shiftId":7,"consentRequired":true,"regularScheduleVariance":false,)"
        R"("rtr":{"rtrPay":45.25,"noConsentPenalty":100},"addingHours":{"addingHoursPay":12.5},)"
        R"("movingHours":{"movingHoursPay":null},"extra":1},)"
        R"({"consentRequired":false,"regularScheduleVariance":true,"rtr":null}])");
    // Stops the test on a wrong count, since the indexing below would read past the end of a
    // shorter list.
    ASSERT_EQ(answer.size(), 2u);
    const auto &first = answer[0];
    EXPECT_EQ(first.shiftId, 7);
    EXPECT_TRUE(first.consentRequired);
    ASSERT_TRUE(first.rtr.has_value());
    EXPECT_EQ(first.rtr->rtrPay, 45.25);
    EXPECT_EQ(first.rtr->noConsentPenalty, 100.0);
    EXPECT_EQ(first.addingHours->addingHoursPay, 12.5);
    // An object whose only amount is null still counts as present: the part is there, its amount
    // is not.
    ASSERT_TRUE(first.movingHours.has_value());
    EXPECT_FALSE(first.movingHours->movingHoursPay.has_value());

    const auto &second = answer[1];
    EXPECT_FALSE(second.shiftId.has_value());
    EXPECT_TRUE(second.regularScheduleVariance);
    // A null part (rtr) and missing parts (the other two) end alike, with no value.
    EXPECT_FALSE(second.rtr || second.addingHours || second.movingHours);
}

struct EncodeCase {
    const char *name;
    const char *json;
    const char *encoded;
};

class ShiftConsentEncoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(ShiftConsentEncoding, WritesPresentFieldsOnly)
{
    const auto &c = GetParam();
    // Going through decode first lets a row show which input differences survive, such as {}
    // against null.
    const QByteArray bytes = kv::json::encode(kv::json::decode<ShiftConsentDTO>(c.json));
    // Compared as exact text, so key order counts: a row that gives rtr first still expects it
    // after the two flags.
    EXPECT_EQ(bytes, c.encoded);
    // Feeding the output back in must change nothing, so the written form is stable after one
    // pass.
    EXPECT_EQ(kv::json::encode(kv::json::decode<ShiftConsentDTO>(bytes)), bytes);
}

INSTANTIATE_TEST_SUITE_P(All, ShiftConsentEncoding,
    testing::Values(EncodeCase{"flagsOnly", R"({"consentRequired":false,"regularScheduleVariance":true})",
                        R"({"consentRequired":false,"regularScheduleVariance":true})"},
        EncodeCase{"emptyRtrStaysPresent", R"({"rtr":{},"consentRequired":true,"regularScheduleVariance":false})",
            R"({"consentRequired":true,"regularScheduleVariance":false,"rtr":{}})"},
        EncodeCase{"nullRtrLeftOut", R"({"rtr":null,"consentRequired":true,"regularScheduleVariance":false})",
            R"({"consentRequired":true,"regularScheduleVariance":false})"},
        EncodeCase{"everything",
            R"({"shiftId":3,"consentRequired":true,"regularScheduleVariance":true,"rtr":{"noConsentPenalty":0.1},)"
            R"("addingHours":{"addingHoursPay":12.5},"movingHours":{}})",
            R"({"shiftId":3,"consentRequired":true,"regularScheduleVariance":true,"rtr":{"noConsentPenalty":0.1},)"
            R"("addingHours":{"addingHoursPay":12.5},"movingHours":{}})"}),
    [](const auto &info) { return std::string(info.param.name); });

// The path is written as the reader reports it: the list index in brackets, then the keys joined
// by dots, as in [0].movingHours.movingHoursPay.
struct FailCase {
    const char *name;
    const char *json;
    ErrorKind kind;
    const char *path;
};

class ShiftConsentDecodeFailure : public testing::TestWithParam<FailCase> {};

TEST_P(ShiftConsentDecodeFailure, FailsTheAnswer)
{
    const auto &c = GetParam();
    try {
        (void)kv::json::decode<std::vector<ShiftConsentDTO>>(c.json);
        // Reached only when the decode returns normally, which would mean the bad record was
        // accepted.
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
    }
}

// A missing key, a null, a wrong JSON type and a number that is not whole each have their own
// kind: shiftId "1" is a typeMismatch, while 1.5 is dataCorrupted. In the last row the first
// record is good and the path still starts at [1], so one bad record costs the whole list.
INSTANTIATE_TEST_SUITE_P(All, ShiftConsentDecodeFailure,
    testing::Values(
        FailCase{"noVariance", R"([{"consentRequired":false}])", ErrorKind::keyNotFound, "[0].regularScheduleVariance"},
        FailCase{"nullConsent", R"([{"consentRequired":null,"regularScheduleVariance":true}])",
            ErrorKind::valueNotFound, "[0].consentRequired"},
        FailCase{"consentAsText", R"([{"consentRequired":"yes","regularScheduleVariance":true}])",
            ErrorKind::typeMismatch, "[0].consentRequired"},
        FailCase{"fractionalShiftId", R"([{"shiftId":1.5,"consentRequired":true,"regularScheduleVariance":true}])",
            ErrorKind::dataCorrupted, "[0].shiftId"},
        FailCase{"shiftIdAsText", R"([{"shiftId":"1","consentRequired":true,"regularScheduleVariance":true}])",
            ErrorKind::typeMismatch, "[0].shiftId"},
        FailCase{"rtrNotObject", R"([{"consentRequired":true,"regularScheduleVariance":true,"rtr":5}])",
            ErrorKind::typeMismatch, "[0].rtr"},
        FailCase{"amountAsText",
            R"([{"consentRequired":true,"regularScheduleVariance":true,"movingHours":{"movingHoursPay":"3"}}])",
            ErrorKind::typeMismatch, "[0].movingHours.movingHoursPay"},
        FailCase{"secondBad", R"([{"consentRequired":true,"regularScheduleVariance":true},{"consentRequired":true}])",
            ErrorKind::keyNotFound, "[1].regularScheduleVariance"}),
    [](const auto &info) { return std::string(info.param.name); });
