#include "dto/account/moneydto.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using kv::Decimal;
using kv::MoneyDTO;

struct DecimalTextCase {
    const char *text;
    const char *canonical; ///< nullptr: refused
};

class DecimalText : public testing::TestWithParam<DecimalTextCase> {};

TEST_P(DecimalText, ParsesPlainNotationExactly)
{
    const auto d = Decimal::fromString(QString::fromUtf8(GetParam().text));
    if (!GetParam().canonical) {
        EXPECT_FALSE(d) << GetParam().text;
        return;
    }
    ASSERT_TRUE(d) << GetParam().text;
    EXPECT_EQ(d->toString(), QString::fromUtf8(GetParam().canonical));
}

INSTANTIATE_TEST_SUITE_P(All, DecimalText,
    testing::Values(DecimalTextCase{"123.45", "123.45"}, DecimalTextCase{"-2.50", "-2.5"}, DecimalTextCase{"+7", "7"},
        DecimalTextCase{"0.001", "0.001"}, DecimalTextCase{".5", "0.5"}, DecimalTextCase{"5.", "5"},
        DecimalTextCase{"-0", "0"}, DecimalTextCase{"000120", "120"},
        DecimalTextCase{"9223372036854775807", "9223372036854775807"},
        DecimalTextCase{"-9223372036854775808", "-9223372036854775808"},
        DecimalTextCase{"9223372036854775808", nullptr}, DecimalTextCase{"", nullptr}, DecimalTextCase{"-", nullptr},
        DecimalTextCase{".", nullptr}, DecimalTextCase{"1e3", nullptr}, DecimalTextCase{"1,000", nullptr},
        DecimalTextCase{" 1", nullptr}, DecimalTextCase{"1.2.3", nullptr}, DecimalTextCase{"0x10", nullptr}));

TEST(Decimal, ComparesByValue)
{
    EXPECT_EQ(Decimal(250, -2), Decimal(25, -1));
    EXPECT_EQ(Decimal(0, 5), Decimal(0, -5));
    EXPECT_NE(Decimal(1, 0), Decimal(1, -1));
    EXPECT_LT(Decimal(-3, 0), Decimal(-25, -1));
    EXPECT_LT(Decimal(1, -1000), Decimal(1, -999));
    EXPECT_GT(Decimal(1, 30), Decimal(std::numeric_limits<std::int64_t>::max(), 0));
    EXPECT_LT(Decimal(std::numeric_limits<std::int64_t>::min(), 0), Decimal(-1, 0));
    EXPECT_THROW(Decimal(1, Decimal::maxExponent + 1), std::out_of_range);
}

TEST(Decimal, WholePartAndTruncationRoundTowardsZero)
{
    EXPECT_EQ(Decimal(-25, -1).wholePartDigits(), u"-2"_s);
    EXPECT_EQ(Decimal(-5, -1).wholePartDigits(), u"0"_s);
    EXPECT_EQ(Decimal(12, 3).wholePartDigits(), u"12000"_s);
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min(), -30).wholePartDigits(), u"0"_s);
    EXPECT_EQ(Decimal(-1239, -3).truncatedInt64(2), -123);
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min(), 0).truncatedInt64(),
        std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(Decimal(std::numeric_limits<std::int64_t>::min(), 0).truncatedInt64(1));
    EXPECT_EQ(Decimal(5, 0).truncatedInt64(std::numeric_limits<std::int64_t>::min()), 0);
    EXPECT_FALSE(Decimal(5, 0).truncatedInt64(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(Decimal(0, 0).truncatedInt64(std::numeric_limits<std::int64_t>::max()), 0);
}

namespace {

MoneyDTO decodeMoney(const char *json)
{
    return kv::json::decode<MoneyDTO>(json);
}

} // namespace

struct DisplayCase {
    const char *name;
    std::int64_t value;
    std::int16_t scale;
    const char *unscaled;
    const char *display;
};

class MoneyDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(MoneyDisplay, ShowsDollarsAndTheWholeAmount)
{
    const MoneyDTO money(GetParam().value, GetParam().scale, u"USD"_s);
    EXPECT_EQ(money.unscaledValue().toString(), QString::fromUtf8(GetParam().unscaled));
    EXPECT_EQ(money.displayValue(), u"$"_s + QString::fromUtf8(GetParam().display));
}

// The test environment pins a US English locale.
INSTANTIATE_TEST_SUITE_P(All, MoneyDisplay,
    testing::Values(DisplayCase{"cents", 12345, 2, "123.45", "123"}, DisplayCase{"grouped", 150000, 2, "1500", "1,500"},
        DisplayCase{"negative", -250, 2, "-2.5", "-2"}, DisplayCase{"negativeBelowOne", -50, 2, "-0.5", "0"},
        DisplayCase{"zero", 0, 2, "0", "0"}, DisplayCase{"negativeScale", 12, -3, "12000", "12,000"},
        DisplayCase{
            "largest", std::numeric_limits<std::int64_t>::max(), 0, "9223372036854775807", "9,223,372,036,854,775,807"},
        DisplayCase{"smallest", std::numeric_limits<std::int64_t>::min(), 0, "-9223372036854775808",
            "-9,223,372,036,854,775,808"},
        DisplayCase{"beyond64Bits", std::numeric_limits<std::int64_t>::min(), -2, "-922337203685477580800",
            "-922,337,203,685,477,580,800"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Money, ExtremeScalesStayDefined)
{
    const MoneyDTO huge(7, std::numeric_limits<std::int16_t>::min(), u"USD"_s);
    const QString digits = huge.unscaledValue().toString();
    EXPECT_EQ(digits.size(), 32769);
    EXPECT_TRUE(digits.startsWith(u"70000"_s));
    EXPECT_TRUE(huge.displayValue().startsWith(u"$700,000,000,"_s));
    EXPECT_FALSE(MoneyDTO::scaleValue(huge.unscaledValue(), 0));
    const MoneyDTO tiny(-7, std::numeric_limits<std::int16_t>::max(), u"USD"_s);
    EXPECT_TRUE(tiny.unscaledValue().toString().endsWith(u"0007"_s));
    EXPECT_EQ(tiny.displayValue(), u"$0"_s);
    EXPECT_EQ(MoneyDTO::scaleValue(tiny.unscaledValue(), std::numeric_limits<std::int16_t>::max()), -7);
}

TEST(Money, ScaleValueDropsTheFraction)
{
    EXPECT_EQ(MoneyDTO::scaleValue(*Decimal::fromString(u"1.239"), 2), 123);
    EXPECT_EQ(MoneyDTO::scaleValue(*Decimal::fromString(u"-1.239"), 2), -123);
    EXPECT_EQ(MoneyDTO::scaleValue(*Decimal::fromString(u"1500"), -2), 15);
    EXPECT_EQ(MoneyDTO::unscaleValue(-250, 2), *Decimal::fromString(u"-2.5"));
}

TEST(Money, SymbolIsAlwaysDollar)
{
    const auto euros = decodeMoney(R"({"value": 500, "scale": 2, "code": "EUR"})");
    EXPECT_EQ(euros.currencySymbol(), u"$"_s);
    EXPECT_EQ(euros.displayValue(), u"$5"_s);
}

TEST(Money, EncodesItsThreeKeys)
{
    const auto money = decodeMoney(R"({"code": "USD", "scale": -3, "value": -9})");
    EXPECT_EQ(kv::json::encode(money), R"({"value":-9,"scale":-3,"code":"USD"})");
}

struct BadMoneyCase {
    const char *name;
    const char *json;
};

class BadMoney : public testing::TestWithParam<BadMoneyCase> {};

TEST_P(BadMoney, FailsDecoding)
{
    EXPECT_THROW(decodeMoney(GetParam().json), kv::json::DecodingError);
}

INSTANTIATE_TEST_SUITE_P(All, BadMoney,
    testing::Values(BadMoneyCase{"scaleTooLarge", R"({"value": 1, "scale": 40000, "code": "USD"})"},
        BadMoneyCase{"scaleTooSmall", R"({"value": 1, "scale": -32769, "code": "USD"})"},
        BadMoneyCase{"valueBeyond64Bits", R"({"value": 9223372036854775808, "scale": 2, "code": "USD"})"},
        BadMoneyCase{"valueFraction", R"({"value": 1.5, "scale": 2, "code": "USD"})"},
        BadMoneyCase{"valueText", R"({"value": "1", "scale": 2, "code": "USD"})"},
        BadMoneyCase{"codeMissing", R"({"value": 1, "scale": 2})"},
        BadMoneyCase{"scaleNull", R"({"value": 1, "scale": null, "code": "USD"})"}),
    [](const auto &info) { return std::string(info.param.name); });
