/*
 * Pins down which JSON values and which texts become a store id, and what error the rest produce.
 * Numbers and quoted digits both lead to the same 64-bit value, and encoding writes it back as a
 * bare number. Precision matters throughout: ids beyond a double's exact range must survive each
 * step.
 */
#include "dto/util/storeidcoding.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

using kv::StoreId;

// Every shape a store id arrives in from the server, and what it must become.
TEST(StoreId, DecodesTheShapesTheServerSends)
{
    struct Case {
        const char *json;
        std::int64_t expected;
    };
    // Outer blanks and leading zeros inside quotes are dropped, and 4022.0 passes because its
    // fraction is zero. The largest value, 9223372036854775807, is the top of a signed 64-bit
    // integer.
    const Case accepted[] = {
        {"4022", 4022},
        {"\"4022\"", 4022},
        {"\" 4022 \"", 4022},
        {"\"0004022\"", 4022},
        {"4022.0", 4022},
        // Beyond a double's 53 bits: a double on the way would change the last digits.
        {"9007199254740993", 9007199254740993},
        {"\"9223372036854775807\"", 9223372036854775807},
        {"9223372036854775807", 9223372036854775807},
    };
    for (const auto &c : accepted) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(kv::json::decode<StoreId>(c.json).value(), c.expected);
    }
}

TEST(StoreId, RefusesWhatIsNoStoreIdWithAnErrorNamingThePath)
{
    struct Case {
        const char *json;
        kv::json::ErrorKind kind;
    };
    using K = kv::json::ErrorKind;
    // A number or a text with an unusable value is corrupted data, while a boolean, an array or an
    // object is a type mismatch. 9223372036854775808 is one past the 64-bit limit and is refused
    // instead of wrapping round. The escaped digits are Arabic-Indic ones: being a Unicode digit
    // is not enough.
    const Case refused[] = {
        {"{\"4021\": {\"id\": 9223372036854775808}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": 1e20}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": \"9223372036854775808\"}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": 4022.5}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": -4022}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": \"-4022\"}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": \"40 22\"}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": \"4022abc\"}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": \"\"}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": \"\\u0664\\u0660\\u0662\\u0662\"}}", K::dataCorrupted},
        {"{\"4021\": {\"id\": true}}", K::typeMismatch},
        {"{\"4021\": {\"id\": [4022]}}", K::typeMismatch},
        {"{\"4021\": {\"id\": {}}}", K::typeMismatch},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.json);
        // The id sits two maps deep so that the error has a path to report: outer key 4021, then
        // id.
        try {
            (void)kv::json::decode<std::map<QString, std::map<QString, StoreId>>>(c.json);
            ADD_FAILURE() << "decoded";
        } catch (const kv::json::DecodingError &error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(u"4021.id"_s)) << error.what();
        }
    }
}

TEST(StoreId, TextAndJsonGoBackAsTheSameNumber)
{
    const StoreId id(9007199254740993);
    EXPECT_EQ(id.toText(), u"9007199254740993"_s);
    EXPECT_EQ(StoreId::fromText(id.toText()), id);
    EXPECT_EQ(kv::json::encode(id), QByteArray("9007199254740993"));
    EXPECT_EQ(kv::json::decode<StoreId>(kv::json::encode(id)), id);
    EXPECT_EQ(StoreId::fromText(u"4022"_s), StoreId(4022));
    // Text is stricter than JSON numbers here: "4022.0" is refused, although the bare number
    // 4022.0 decodes.
    for (const auto &text : {u""_s, u"  "_s, u"+4022"_s, u"0x10"_s, u"4,022"_s, u"4022.0"_s})
        EXPECT_EQ(StoreId::fromText(text), std::nullopt) << qPrintable(text);
}

} // namespace
