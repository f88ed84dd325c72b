/*
 * Covers the pay records and the formatting of pay amounts. EstimatedPayType is checked in its
 * wire, raw and display forms, and unlike a lenient enum it rejects unknown text. EstimatedPayDTO
 * derives its id from its own fields, so the tests compare decoded and constructed objects by id,
 * while shared pointers to them still differ. List decoding stops at the first error, which the
 * tests identify by kind and path. asMyPay turns a decimal mantissa and exponent into text with
 * two fraction digits.
 */
#include "dto/account/decimal.h"
#include "dto/pay/estimatedpaydto.h"
#include "dto/pay/predictabilitypaydto.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using kv::EstimatedPayDTO;
using kv::EstimatedPayType;
using kv::PredictabilityPayDTO;
using kv::json::DecodingError;
using kv::json::ErrorKind;
using PayPtr = std::shared_ptr<const EstimatedPayDTO>;

struct PayTypeCase {
    // The text as it stands in JSON, without quotes. It also names the generated test, so it is
    // limited to letters, digits and underscores.
    const char *wire;
    EstimatedPayType type;
    std::int64_t raw;
    const char *display;
};

class EstimatedPayTypeNames : public testing::TestWithParam<PayTypeCase> {};

TEST_P(EstimatedPayTypeNames, WireNameRawValueAndDisplayName)
{
    const auto &c = GetParam();
    // Adds the JSON quotes, since decode expects a complete JSON value: PTO becomes "PTO" with
    // quotes.
    const QByteArray quoted = QByteArray("\"") + c.wire + '"';
    EXPECT_EQ(kv::json::decode<EstimatedPayType>(quoted), c.type);
    EXPECT_EQ(kv::json::encode(c.type), quoted);
    EXPECT_EQ(kv::estimatedPayTypeFromRawValue(c.raw), c.type);
    EXPECT_EQ(kv::name(c.type), QString::fromLatin1(c.wire));
    EXPECT_EQ(kv::displayName(c.type), QString::fromLatin1(c.display));
}

INSTANTIATE_TEST_SUITE_P(All, EstimatedPayTypeNames,
    testing::Values(PayTypeCase{"REGULAR", EstimatedPayType::regular, 0, "Regular"},
        PayTypeCase{"OVERTIME", EstimatedPayType::overtime, 1, "Overtime"},
        PayTypeCase{"DOUBLETIME", EstimatedPayType::doubletime, 2, "Doubletime"},
        PayTypeCase{"PTO", EstimatedPayType::pto, 3, "PTO"},
        PayTypeCase{"SPECIAL_PAY", EstimatedPayType::specialPay, 4, "Special Pay"},
        PayTypeCase{"PENALTY", EstimatedPayType::penalty, 5, "Penalty Pay"},
        PayTypeCase{"PAY_ADJUSTMENTS", EstimatedPayType::payAdjustments, 6, "Adjustments"},
        PayTypeCase{"TIPS", EstimatedPayType::tips, 7, "Declared Tips"}),
    [](const auto &info) { return std::string(info.param.wire); });

TEST(EstimatedPayType, UnsupportedTextFailsWithItsOwnMessage)
{
    // 8 and -1 lie directly outside the valid raw range 0 to 7 and give an empty optional.
    EXPECT_FALSE(kv::estimatedPayTypeFromRawValue(8));
    EXPECT_FALSE(kv::estimatedPayTypeFromRawValue(-1));
    // Matching is exact: case differences, empty text, an unknown word and the trailing space in
    // "PTO " are all refused.
    for (const char *text : {"regular", "Regular", "", "BONUS", "PTO "}) {
        try {
            (void)kv::json::decode<EstimatedPayType>(QByteArray(QByteArray("\"") + text + "\""));
            // ADD_FAILURE does not leave the function, so the remaining texts are still tried
            // after one is wrongly accepted.
            ADD_FAILURE() << "decoded " << text;
        } catch (const DecodingError &e) {
            EXPECT_EQ(e.kind(), ErrorKind::dataCorrupted);
            EXPECT_EQ(e.debugDescription(), u"Failed to decode unsupported Pay Type: "_s + QString::fromLatin1(text));
        }
    }
    // 0 is the raw value of regular, but as a JSON number it is refused; raw values are not a wire
    // format.
    EXPECT_THROW((void)kv::json::decode<EstimatedPayType>("0"), DecodingError);
}

TEST(EstimatedPayDTO, IdIsBuiltFromTheFieldsAlikeByDecodingAndConstruction)
{
    // The second record carries both "actual" and "isActual" with opposite values. The true result
    // below shows that "actual" is the key that is read and "isActual" is ignored.
    const auto pays = kv::json::decode<std::vector<PayPtr>>(
        R"([{"amount":1250,"date":"2024-03-07","payType":"REGULAR","actual":false},)"
        R"({"amount":-300,"date":"2024-03-08","payType":"PAY_ADJUSTMENTS","actual":true,"isActual":false}])");
    ASSERT_EQ(pays.size(), 2u);
    EXPECT_EQ(pays[0]->id(), u"1250, 2024-03-07, REGULAR, false"_s);
    EXPECT_EQ(pays[1]->payType(), EstimatedPayType::payAdjustments);
    EXPECT_TRUE(pays[1]->isActual());
    // The id joins amount, date, wire name and the flag with a comma and a space, so changing the
    // wire name or the flag's text changes ids as well.
    EXPECT_EQ(pays[1]->id(), u"-300, 2024-03-08, PAY_ADJUSTMENTS, true"_s);

    const EstimatedPayDTO built(1250, u"2024-03-07"_s, EstimatedPayType::regular, false);
    EXPECT_EQ(built.id(), pays[0]->id());
}

TEST(EstimatedPayDTO, RoundTripKeepsValuesAndIdButNotIdentity)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; going through one would give
    // ...992. The test therefore fails if the amount is ever read or written as floating point.
    const auto pay
        = kv::json::decode<PayPtr>(R"({"amount":9007199254740993,"date":"d","payType":"TIPS","actual":true})");
    const QByteArray bytes = kv::json::encode(pay);
    EXPECT_EQ(bytes, R"({"amount":9007199254740993,"date":"d","payType":"TIPS","actual":true})");
    const auto back = kv::json::decode<PayPtr>(bytes);
    EXPECT_EQ(back->amount(), 9007199254740993);
    EXPECT_EQ(back->id(), pay->id());
    // Comparing shared pointers compares addresses, so a decoded copy differs from the original
    // even though both ids match.
    EXPECT_NE(back, pay);
    EXPECT_TRUE(kv::json::recordDescription(*back).contains(u"id: 9007199254740993, d, TIPS, true"_s));
}

TEST(EstimatedPayDTO, FirstFailureEndsDecodingOfTheList)
{
    struct Case {
        const char *json;
        ErrorKind kind;
        const char *path;
    };
    // Two cases also fix the order in which fields are read. With "pto" and "yes" both invalid,
    // the error names payType, so it is read before actual. In the last case {"amount":"2"} lacks
    // other keys too, but amount is reported first. A fractional 1.5 is dataCorrupted because it
    // is a number that does not fit an integer, whereas the text "2" is typeMismatch.
    for (const Case &c : {
             Case{R"([{"date":"d","payType":"PTO","actual":true}])", ErrorKind::keyNotFound, "[0].amount"},
             Case{R"([{"amount":1.5,"date":"d","payType":"PTO","actual":true}])", ErrorKind::dataCorrupted,
                 "[0].amount"},
             Case{R"([{"amount":1,"date":null,"payType":"PTO","actual":true}])", ErrorKind::valueNotFound, "[0].date"},
             Case{R"([{"amount":1,"date":"d","payType":"pto","actual":"yes"}])", ErrorKind::dataCorrupted,
                 "[0].payType"},
             Case{R"([{"amount":1,"date":"d","payType":"PTO","isActual":true}])", ErrorKind::keyNotFound, "[0].actual"},
             Case{R"([{"amount":1,"date":"d","payType":"PTO","actual":true},{"amount":"2"}])", ErrorKind::typeMismatch,
                 "[1].amount"},
         }) {
        try {
            (void)kv::json::decode<std::vector<PayPtr>>(c.json);
            ADD_FAILURE() << "decoded " << c.json;
        } catch (const DecodingError &e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
        }
    }
}

TEST(PredictabilityPayDTO, DecodesAndEncodesInOrder)
{
    // The input keys are in reverse of the output order, so the encode check shows that writing
    // does not follow the order read.
    const auto pays = kv::json::decode<std::vector<PredictabilityPayDTO>>(
        R"([{"adjustmentTime":"2024-03-07T10:00","employeeId":12,"amount":37.5}])");
    ASSERT_EQ(pays.size(), 1u);
    // Exact comparison is fine here because 37.5 has an exact binary representation.
    EXPECT_EQ(pays[0].amount, 37.5);
    EXPECT_EQ(pays[0].employeeId, 12);
    EXPECT_EQ(kv::json::encode(pays[0]), R"({"amount":37.5,"employeeId":12,"adjustmentTime":"2024-03-07T10:00"})");
    // In turn: employeeId as text, no adjustmentTime, a null amount and an amount as text.
    for (const char *json : {R"({"amount":1,"employeeId":"12","adjustmentTime":"t"})",
             R"({"amount":1,"employeeId":12})", R"({"amount":null,"employeeId":12,"adjustmentTime":"t"})",
             R"({"amount":"1","employeeId":12,"adjustmentTime":"t"})"}) {
        EXPECT_THROW((void)kv::json::decode<PredictabilityPayDTO>(json), DecodingError) << json;
    }
}

struct MyPayCase {
    const char *name;
    // The amount shown is mantissa times ten to the exponent: 12345 with -1 is 1234.5.
    std::int64_t mantissa;
    std::int32_t exponent;
    const char16_t *expected;
};

class AsMyPay : public testing::TestWithParam<MyPayCase> {};

TEST_P(AsMyPay, ShowsExactlyTwoFractionDigits)
{
    const auto &c = GetParam();
    EXPECT_EQ(kv::asMyPay(kv::Decimal(c.mantissa, c.exponent)), QString::fromUtf16(c.expected));
}

// Ties round to the even cent: 0.025 gives 0.02, 0.015 also gives 0.02, and -12.345 gives -12.34.
// A negative amount that rounds to zero loses its sign. The extreme cases guard the arithmetic:
// the smallest 64-bit value has no positive counterpart in that type, exponent -21 drops 19 digits
// and so needs a divisor of 10^19, which exceeds the signed 64-bit range, and exponent 2 gives a
// result too large for 64 bits.
INSTANTIATE_TEST_SUITE_P(All, AsMyPay,
    testing::Values(MyPayCase{"whole", 3, 0, u"3.00"}, MyPayCase{"oneFractionDigit", 12345, -1, u"1234.50"},
        MyPayCase{"noGrouping", 123456789, -2, u"1234567.89"}, MyPayCase{"zero", 0, 5, u"0.00"},
        MyPayCase{"positiveExponent", 5, 3, u"5000.00"}, MyPayCase{"halfRoundsToEvenDown", 25, -3, u"0.02"},
        MyPayCase{"halfRoundsToEvenUp", 15, -3, u"0.02"}, MyPayCase{"aboveHalfRoundsUp", 1999, -3, u"2.00"},
        MyPayCase{"belowHalfOfACent", 5, -3, u"0.00"}, MyPayCase{"negative", -12345, -3, u"-12.34"},
        MyPayCase{"negativeRoundingToZero", -1, -3, u"0.00"},
        MyPayCase{"largestMantissa", std::numeric_limits<std::int64_t>::max(), -2, u"92233720368547758.07"},
        MyPayCase{"smallestMantissa", std::numeric_limits<std::int64_t>::min(), -19, u"-0.92"},
        MyPayCase{"nineteenDroppedDigits", std::numeric_limits<std::int64_t>::max(), -21, u"0.01"},
        MyPayCase{"manyDroppedDigits", std::numeric_limits<std::int64_t>::min(), -4000, u"0.00"},
        MyPayCase{"beyondSixtyFourBits", std::numeric_limits<std::int64_t>::max(), 2, u"922337203685477580700.00"}),
    [](const auto &info) { return std::string(info.param.name); });
