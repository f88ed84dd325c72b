/*
 * Pins down how EditReasonType crosses the JSON boundary and how its raw codes map back to values.
 * A parameterized suite feeds quoted texts through kv::json::decode, and a plain test covers
 * non-text input, encoding and the codes. Unknown text falls back to involuntary, while the other
 * JSON kinds tried here throw DecodingError.
 */
#include "dto/offers/editreasontype.h"

#include <QSet>

#include <gtest/gtest.h>

using kv::EditReasonType;
using kv::json::DecodingError;

struct ReasonTextCase {
    // Becomes the suffix of the test name, so it must be unique and made of ASCII letters, digits
    // or underscores.
    const char *name;
    const char *json;
    EditReasonType expected;
};

class EditReasonTypeText : public testing::TestWithParam<ReasonTextCase> {};

TEST_P(EditReasonTypeText, OnlyExactVoluntaryIsVoluntary)
{
    EXPECT_EQ(kv::json::decode<EditReasonType>(GetParam().json), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, EditReasonTypeText,
    testing::Values(ReasonTextCase{"voluntary", R"("VOLUNTARY")", EditReasonType::voluntary},
        ReasonTextCase{"involuntary", R"("INVOLUNTARY")", EditReasonType::involuntary},
        ReasonTextCase{"lowerCase", R"("voluntary")", EditReasonType::involuntary},
        ReasonTextCase{"empty", R"("")", EditReasonType::involuntary},
        ReasonTextCase{"other", R"("SOMETIMES")", EditReasonType::involuntary}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EditReasonType, NonTextFailsAndCodesAreOneAndTwo)
{
    // A bare 1 is refused although 1 is the raw code of voluntary: JSON carries the text, and
    // codes go through editReasonTypeFromRawValue.
    EXPECT_THROW((void)kv::json::decode<EditReasonType>("1"), DecodingError);
    EXPECT_THROW((void)kv::json::decode<EditReasonType>("null"), DecodingError);
    EXPECT_THROW((void)kv::json::decode<EditReasonType>("[]"), DecodingError);
    EXPECT_EQ(kv::json::encode(EditReasonType::voluntary), R"("VOLUNTARY")");
    EXPECT_EQ(kv::json::encode(EditReasonType::involuntary), R"("INVOLUNTARY")");
    EXPECT_EQ(kv::editReasonTypeFromRawValue(1), EditReasonType::voluntary);
    EXPECT_EQ(kv::editReasonTypeFromRawValue(2), EditReasonType::involuntary);
    // 0 and 3 lie just outside the codes; the result is an empty optional, not the involuntary
    // fallback that unknown text gets.
    EXPECT_FALSE(kv::editReasonTypeFromRawValue(0));
    EXPECT_FALSE(kv::editReasonTypeFromRawValue(3));
    EXPECT_EQ((QSet<EditReasonType>{EditReasonType::voluntary, *kv::editReasonTypeFromRawValue(1)}).size(), 1);
}
