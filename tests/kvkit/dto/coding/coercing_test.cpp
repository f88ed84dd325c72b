/*
 * Checks the codecs and wrapper types that read numbers, booleans and dates from JSON given either
 * natively or as text, and that write them as text. A table feeds raw JSON through decodeAs, which
 * picks a codec and turns the value or the decoding error into one string to compare. Further
 * tests encode values and read them back, then use the same codecs as fields of a record, where
 * required, tolerant and optional fields treat bad input differently. The last test covers
 * DynamicKey, a key that holds text and no integer.
 */
#include "dto/coding/coercing.h"
#include "dto/coding/dynamickey.h"
#include "dto/coding/numbertext_p.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <limits>
#include <unordered_set>

using namespace Qt::StringLiterals;
namespace json = kv::json;

namespace {

// Codecs are types and can't be stored in a table row, so a row carries one of these values and
// decodeAs maps it to the codec.
enum class Wrapper { Int, UInt, Float, Double, Bool, Date };

// A decoded value or error as one comparable text: "42", "nan", "dataCorrupted: Invalid integer string.".
template <class C> std::string decodeText(const QByteArray &bytes, auto show)
{
    try {
        // The value type is derived from what C::decode returns, using declval in an unevaluated
        // context, so callers name only the codec. Exceptions other than DecodingError pass
        // through and fail the test.
        return show(json::decode<typename std::remove_cvref_t<decltype(C::decode(
                                     std::declval<const json::Value &>(), std::declval<json::Decoder &>()))>,
            C>(bytes));
    } catch (const json::DecodingError &e) {
        return std::string(json::errorKindName(e.kind())) + ": " + e.debugDescription().toStdString();
    }
}

std::string decodeAs(Wrapper w, const QByteArray &bytes)
{
    auto number = [](auto v) { return std::to_string(v); };
    // The shortest text keeps small values visible: 0.0015 stays "0.0015", where std::to_string
    // would round to six decimals and give "0.001500" or lose digits altogether.
    auto floating = [](auto v) { return json::detail::shortestText(v); };
    switch (w) {
    case Wrapper::Int:
        return decodeText<json::CoercingIntCodec>(bytes, number);
    case Wrapper::UInt:
        return decodeText<json::CoercingUIntCodec>(bytes, number);
    case Wrapper::Float:
        return decodeText<json::CoercingFloatCodec>(bytes, floating);
    case Wrapper::Double:
        return decodeText<json::CoercingDoubleCodec>(bytes, floating);
    case Wrapper::Bool:
        return decodeText<json::CoercingBoolCodec>(bytes, [](bool v) { return std::string(v ? "true" : "false"); });
    case Wrapper::Date:
        // Seconds since 1970, so that fractions of a millisecond stay visible.
        return decodeText<json::CoercingDateCodec>(
            bytes, [](kv::Instant v) { return json::detail::shortestText(v.secondsSince1970); });
    }
    // Every enumerator returns inside the switch; this line serves a value outside the
    // enumeration.
    return {};
}

struct DecodeCase {
    const char *name;
    Wrapper wrapper;
    // The text ends at its first NUL byte when it becomes a QByteArray. The embedded NUL row
    // therefore spells it as a JSON escape in a raw string, which the decoder turns into the
    // character.
    const char *json;
    const char *expected;
};

class CoercingDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(CoercingDecode, Reads)
{
    const auto &c = GetParam();
    EXPECT_EQ(decodeAs(c.wrapper, QByteArray(c.json)), c.expected) << c.json;
}

// These messages belong to input that is a JSON string but does not parse. Float and Double share
// one wording.
constexpr const char *badInt = "dataCorrupted: Invalid integer string.";
constexpr const char *badUInt = "dataCorrupted: Invalid unsigned integer string.";
constexpr const char *badFloat = "dataCorrupted: Invalid float string.";
constexpr const char *badBoolText = "dataCorrupted: Invalid boolean string.";
// Booleans have a second message for input that is neither a boolean nor a string: 1, 0 and null
// all give this one, where the other wrappers report a type mismatch or a missing value.
constexpr const char *badBool = "dataCorrupted: Invalid boolean.";
constexpr const char *badDate = "dataCorrupted: Invalid timeinterval string.";
// A number the target can't hold, such as 4.5 for Int or -1 for UInt, is reported as a missing
// String, not as a bad integer.
constexpr const char *notText = "typeMismatch: Expected String but found number instead.";
constexpr const char *nullText = "valueNotFound: Expected String value but found null instead.";

// The same digits can fare differently as number and as text. For Int, 2.0 is accepted as a number
// but "42.0" is refused as text. For Float, the text "1e39" becomes infinity while the number 1e39
// is an error. Dates even change unit and epoch: text counts milliseconds since 1970, so
// "86400000" is 86400 seconds, while a number counts seconds since the start of 2001, so 86400
// becomes 86400 + 978307200 = 978393600. UInt takes "-000" as zero but refuses "-1".
INSTANTIATE_TEST_SUITE_P(Grammar, CoercingDecode,
    testing::Values(DecodeCase{"int_number", Wrapper::Int, "42", "42"},
        DecodeCase{"int_text", Wrapper::Int, R"("42")", "42"}, DecodeCase{"int_plus", Wrapper::Int, R"("+42")", "42"},
        DecodeCase{"int_minus", Wrapper::Int, R"("-7")", "-7"},
        DecodeCase{"int_min_text", Wrapper::Int, R"("-9223372036854775808")", "-9223372036854775808"},
        DecodeCase{"int_integral_number", Wrapper::Int, "2.0", "2"},
        DecodeCase{"int_leading_blank", Wrapper::Int, R"(" 42")", badInt},
        DecodeCase{"int_trailing_blank", Wrapper::Int, R"("42 ")", badInt},
        DecodeCase{"int_decimal_text", Wrapper::Int, R"("42.0")", badInt},
        DecodeCase{"int_exponent_text", Wrapper::Int, R"("4e2")", badInt},
        DecodeCase{"int_empty_text", Wrapper::Int, R"("")", badInt},
        DecodeCase{"int_sign_only", Wrapper::Int, R"("-")", badInt},
        DecodeCase{"int_two_signs", Wrapper::Int, R"("+-1")", badInt},
        DecodeCase{"int_grouped", Wrapper::Int, R"("1,000")", badInt},
        DecodeCase{"int_fullwidth_digits", Wrapper::Int, R"("１２")", badInt},
        DecodeCase{"int_text_overflow", Wrapper::Int, R"("9223372036854775808")", badInt},
        DecodeCase{"int_number_overflow", Wrapper::Int, "9223372036854775808", notText},
        DecodeCase{"int_fraction", Wrapper::Int, "4.5", notText},
        DecodeCase{"int_null", Wrapper::Int, "null", nullText},
        DecodeCase{"int_bool", Wrapper::Int, "true", "typeMismatch: Expected String but found bool instead."},

        DecodeCase{"uint_zero", Wrapper::UInt, R"("0")", "0"},
        DecodeCase{"uint_plus_zero", Wrapper::UInt, R"("+0")", "0"},
        DecodeCase{"uint_minus_zero", Wrapper::UInt, R"("-000")", "0"},
        DecodeCase{"uint_minus_one", Wrapper::UInt, R"("-1")", badUInt},
        DecodeCase{"uint_max_text", Wrapper::UInt, R"("18446744073709551615")", "18446744073709551615"},
        DecodeCase{"uint_max_number", Wrapper::UInt, "18446744073709551615", "18446744073709551615"},
        DecodeCase{"uint_text_overflow", Wrapper::UInt, R"("18446744073709551616")", badUInt},
        DecodeCase{"uint_negative_number", Wrapper::UInt, "-1", notText},

        DecodeCase{"double_exponent", Wrapper::Double, R"("1e3")", "1000.0"},
        DecodeCase{"double_negative", Wrapper::Double, R"("-0.25")", "-0.25"},
        DecodeCase{"double_hex", Wrapper::Double, R"("0x10")", "16.0"},
        DecodeCase{"double_nan", Wrapper::Double, R"("NaN")", "nan"},
        DecodeCase{"double_infinity", Wrapper::Double, R"("-Infinity")", "-inf"},
        DecodeCase{"double_number", Wrapper::Double, "2.5", "2.5"},
        DecodeCase{"double_integer", Wrapper::Double, "7", "7.0"},
        DecodeCase{"double_leading_blank", Wrapper::Double, R"(" 1")", badFloat},
        DecodeCase{"double_leading_newline", Wrapper::Double, R"("\n1")", badFloat},
        DecodeCase{"double_trailing_blank", Wrapper::Double, R"("1 ")", badFloat},
        DecodeCase{"double_comma", Wrapper::Double, R"("1,5")", badFloat},
        DecodeCase{"double_embedded_nul", Wrapper::Double, R"("1\u00002")", badFloat},
        DecodeCase{"double_empty", Wrapper::Double, R"("")", badFloat},
        DecodeCase{"double_null", Wrapper::Double, "null", nullText},
        DecodeCase{"double_array", Wrapper::Double, "[]", "typeMismatch: Expected String but found array instead."},

        DecodeCase{"float_text", Wrapper::Float, R"("0.1")", "0.1"},
        DecodeCase{"float_text_overflow", Wrapper::Float, R"("1e39")", "inf"},
        DecodeCase{"float_number_overflow", Wrapper::Float, "1e39", notText},
        DecodeCase{"float_bad", Wrapper::Float, R"("abc")", badFloat},

        DecodeCase{"bool_text_true", Wrapper::Bool, R"("true")", "true"},
        DecodeCase{"bool_true", Wrapper::Bool, "true", "true"},
        DecodeCase{"bool_text_false", Wrapper::Bool, R"("false")", "false"},
        DecodeCase{"bool_false", Wrapper::Bool, "false", "false"},
        DecodeCase{"bool_upper", Wrapper::Bool, R"("TRUE")", badBoolText},
        DecodeCase{"bool_one_text", Wrapper::Bool, R"("1")", badBoolText},
        DecodeCase{"bool_empty", Wrapper::Bool, R"("")", badBoolText},
        DecodeCase{"bool_one", Wrapper::Bool, "1", badBool}, DecodeCase{"bool_zero", Wrapper::Bool, "0", badBool},
        DecodeCase{"bool_null", Wrapper::Bool, "null", badBool},

        DecodeCase{"date_day_ms", Wrapper::Date, R"("86400000")", "86400.0"},
        DecodeCase{"date_billion", Wrapper::Date, R"("1000000000000")", "1000000000.0"},
        DecodeCase{"date_fraction_ms", Wrapper::Date, R"("1.5")", "0.0015"},
        DecodeCase{"date_native_seconds", Wrapper::Date, "86400", "978393600.0"},
        DecodeCase{"date_bad", Wrapper::Date, R"("abc")", badDate},
        DecodeCase{"date_null", Wrapper::Date, "null", nullText},
        DecodeCase{"date_bool", Wrapper::Date, "false", "typeMismatch: Expected String but found bool instead."}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(CoercingEncode, WritesTextThatReadsBack)
{
    EXPECT_EQ(json::encode(json::CoercingInt(42)), QByteArray(R"("42")"));
    EXPECT_EQ(json::encode(json::CoercingInt(-7)), QByteArray(R"("-7")"));
    EXPECT_EQ(json::encode(json::CoercingUInt(std::numeric_limits<std::uint64_t>::max())),
        QByteArray(R"("18446744073709551615")"));
    EXPECT_EQ(json::encode(json::CoercingBool(false)), QByteArray(R"("false")"));
    // Dates are written as milliseconds in floating-point form, which explains the trailing .0:
    // 1000000000 seconds become 1000000000000.0. The date reader accepts that form again.
    EXPECT_EQ(json::encode(json::CoercingDate(kv::Instant::fromSecondsSince1970(1000000000))),
        QByteArray(R"("1000000000000.0")"));
    EXPECT_EQ(json::encode(json::CoercingFloat(0.1f)), QByteArray(R"("0.1")"));

    struct DoubleText {
        double value;
        const char *text;
    };
    // Whole values keep a .0, and very large or small ones switch to an exponent of at least two
    // digits, as 1e+16 and 2.5e-07 show. NaN and infinity are written as words inside a string,
    // since JSON has no number for them.
    for (const auto &[value, text] :
        {DoubleText{1.0, R"("1.0")"}, DoubleText{0.5, R"("0.5")"}, DoubleText{2.5e-07, R"("2.5e-07")"},
            DoubleText{1e16, R"("1e+16")"}, DoubleText{123456.789, R"("123456.789")"},
            DoubleText{std::nan(""), R"("nan")"}, DoubleText{-HUGE_VAL, R"("-inf")"}})
        EXPECT_EQ(json::encode(json::CoercingDouble(value)), QByteArray(text)) << value;

    // Every encoded text goes back through the text step of the same wrapper.
    for (double v : {0.1, -0.0, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 9007199254740993.0, HUGE_VAL}) {
        const double back = json::decode<json::CoercingDouble>(json::encode(json::CoercingDouble(v))).rawValue();
        // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        // The list includes the smallest subnormal and the largest finite double;
        // 9007199254740993.0 is 2^53 + 1 and is already rounded to 9007199254740992 as a literal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(v)) << v;
    }
    // NaN is unequal even to itself, so it needs its own check.
    EXPECT_TRUE(
        std::isnan(json::decode<json::CoercingDouble>(json::encode(json::CoercingDouble(std::nan("")))).rawValue()));
    for (float v : {0.1f, 3.4028235e38f, 1.4e-45f, 16777217.0f, -2.5f})
        EXPECT_EQ(json::decode<json::CoercingFloat>(json::encode(json::CoercingFloat(v))).rawValue(), v);
    for (std::int64_t v :
        {std::numeric_limits<std::int64_t>::min(), std::int64_t(0), std::numeric_limits<std::int64_t>::max()})
        EXPECT_EQ(json::decode<json::CoercingInt>(json::encode(json::CoercingInt(v))).rawValue(), v);
    // Each value is a whole number of milliseconds, for example 1700000000250 for the last, so
    // scaling by 1000 and back can be held to exact equality. The negative one lies before 1970.
    for (double s : {1000000000.0, 0.0, -86400.0, 1700000000.25})
        EXPECT_EQ(
            json::decode<json::CoercingDate>(json::encode(json::CoercingDate(kv::Instant::fromSecondsSince1970(s))))
                .rawValue(),
            kv::Instant::fromSecondsSince1970(s));
}

// ---------------------------------------------------------------- in records

struct Login {
    kv::Instant expires;
    std::optional<kv::Instant> refreshExpires;
    bool sso = false;
    // The wrapper type brings its own coding, so this field is registered without a codec; the
    // plain-typed members name one in jsonFields.
    json::CoercingDouble rate;
    std::optional<std::int64_t> count;
    std::vector<std::int64_t> ids;
    bool operator==(const Login &) const = default;
    static const json::Fields<Login> &jsonFields();
};

const json::Fields<Login> &Login::jsonFields()
{
    // The table is built on the first call and then shared. Its order is also the order of the
    // encoded keys and of the description. The call to named changes just the label in the
    // description: JSON and error paths keep "exp", while the description prints "expires".
    static const json::Fields<Login> f("Login",
        {
            json::required<json::CoercingDateCodec>("exp", &Login::expires).named("expires"),
            json::tolerant<json::CoercingDateCodec>("refresh_exp", &Login::refreshExpires),
            json::tolerant<json::CoercingBoolCodec>("sso", &Login::sso, false),
            json::required("rate", &Login::rate),
            json::optional<json::CoercingIntCodec>("count", &Login::count),
            json::required<json::ListOf<json::CoercingIntCodec>>("ids", &Login::ids),
        });
    return f;
}

TEST(CoercingInRecords, RequiredTolerantOptionalAndLists)
{
    // Two tolerant fields are deliberately bad: "soon" is no date and "TRUE" is not a lower-case
    // boolean, yet decoding succeeds. The ids mix a number, a text and a signed text to show that
    // the list codec coerces each element by itself.
    const auto login = json::decode<Login>(
        R"({"exp":"1000000000000","refresh_exp":"soon","sso":"TRUE","rate":"0.5","count":"12","ids":[1,"2","+3"]})");
    EXPECT_EQ(login.expires, kv::Instant::fromSecondsSince1970(1000000000));
    EXPECT_FALSE(login.refreshExpires.has_value()); // a tolerant failure is an absent value
    EXPECT_FALSE(login.sso);
    EXPECT_EQ(login.rate.rawValue(), 0.5);
    EXPECT_EQ(login.count, 12);
    EXPECT_EQ(login.ids, (std::vector<std::int64_t>{1, 2, 3}));

    // Output is normalised, not echoed: the absent refresh_exp is left out, "+3" becomes "3", and
    // the number 1 in ids becomes text.
    EXPECT_EQ(json::encode(login),
        QByteArray(R"({"exp":"1000000000000.0","sso":"false","rate":"0.5","count":"12","ids":["1","2","3"]})"));
    EXPECT_EQ(json::decode<Login>(json::encode(login)), login);
    // Unlike the JSON, the description lists an absent value, as nil.
    EXPECT_EQ(json::recordDescription(login),
        u"***** Login *****\nexpires: 2001-09-09 01:46:40 +0000\nrefresh_exp: nil\nsso: false\n"
        "rate: 0.5\ncount: 12\nids: [1, 2, 3]\n"_s);

    struct Failure {
        const char *json;
        const char *path;
        const char *description;
    };
    // Each row breaks one field and keeps the others valid; the number 1 is an acceptable date.
    // The tolerant fields are left out without causing an error. The last row shows that optional
    // covers absence but not bad text: "1.5" for count still throws. List positions in the path
    // start at zero.
    for (const auto &[bytes, path, description] :
        {Failure{R"({"exp":"abc","rate":1,"ids":[]})", "exp", "Invalid timeinterval string."},
            Failure{R"({"exp":1,"rate":1,"ids":[1,"x"]})", "ids[1]", "Invalid integer string."},
            Failure{R"({"exp":1,"rate":"1 ","ids":[]})", "rate", "Invalid float string."},
            Failure{R"({"exp":1,"rate":1,"count":"1.5","ids":[]})", "count", "Invalid integer string."}}) {
        try {
            (void)json::decode<Login>(QByteArrayView(bytes));
            // Reached only when decoding wrongly succeeds, so that a missing exception can't pass
            // unnoticed.
            ADD_FAILURE() << bytes;
        } catch (const json::DecodingError &e) {
            EXPECT_EQ(e.kind(), json::ErrorKind::dataCorrupted) << bytes;
            EXPECT_EQ(e.pathString(), QString::fromUtf8(path)) << bytes;
            EXPECT_EQ(e.debugDescription(), QString::fromUtf8(description)) << bytes;
        }
    }
}

TEST(DynamicKey, TextOnlyKeys)
{
    const json::DynamicKey key(u"store 12"_s);
    EXPECT_EQ(key.stringValue, u"store 12"_s);
    EXPECT_FALSE(key.intValue().has_value());
    // Building a key from an integer yields nothing, so containers indexed by number can't use
    // this type.
    EXPECT_FALSE(json::DynamicKey::fromIntValue(3).has_value());
    EXPECT_EQ(key, json::DynamicKey(u"store 12"_s));
    EXPECT_NE(key, json::DynamicKey(u"Store 12"_s));
    // Equal keys must hash alike for both set types to drop duplicates: three entries with one
    // repeat leave two in the QSet, and two equal entries leave one in the standard set.
    EXPECT_EQ(qHash(key), qHash(json::DynamicKey(u"store 12"_s)));
    const QSet<json::DynamicKey> qset = {key, json::DynamicKey(u"store 12"_s), json::DynamicKey(u"x"_s)};
    const std::unordered_set<json::DynamicKey> stdset = {key, json::DynamicKey(u"store 12"_s)};
    EXPECT_EQ(qset.size(), 2);
    EXPECT_EQ(stdset.size(), 1u);
    EXPECT_TRUE(key.description().contains(u"store 12"_s));
}

} // namespace
