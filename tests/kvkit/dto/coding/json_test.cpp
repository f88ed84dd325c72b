/*
 * Pins how JSON text becomes records and back through field tables: values, errors, number round
 * trips, shared text copies, memory limits, parser reuse, documents and printed descriptions. The
 * small records near the top return their tables from jsonFields, and most tests decode a literal
 * into one of them and compare members or the error caught. The memory tests share an allocation
 * watcher and builders of large texts whose exact byte counts matter. The KeptParser tests work on
 * a parser that outlives a single test, so their fixture empties it before and after.
 */
#include "dto/account/authenticateddto.h"
#include "dto/coding/fieldrules.h"
#include "dto/coding/json.h"
#include "dto/coding/keptparser_p.h"
#include "dto/coding/parsebudget_p.h"
#include "support/addresssanitizer.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace json = kv::json;
using json::DecodingError;
using json::ErrorKind;

namespace {

enum class Status { open, closed };
constexpr std::pair<Status, std::string_view> statusStrings[] = {{Status::open, "open"}, {Status::closed, "closed"}};
// The argument is unnamed and unread; its type alone selects this overload. The span points at a
// constant array of namespace scope, so it stays valid after the return. Texts are matched
// exactly: the failure table below expects "Open" to be refused.
constexpr std::span<const std::pair<Status, std::string_view>> jsonEnumStrings(Status)
{
    return statusStrings;
}

// The values leave a gap on purpose of the tests: 1 and 5 are listed, so a 3 in the JSON is a
// number of the right kind and still fails as corrupt data.
enum class Level : int { low = 1, high = 5 };
constexpr Level levelValues[] = {Level::low, Level::high};
constexpr std::span<const Level> jsonEnumValues(Level)
{
    return levelValues;
}

struct Pickup {
    QString status;
    std::optional<std::int64_t> count;
    bool operator==(const Pickup &) const = default;
    static const json::Fields<Pickup> &jsonFields();
};

struct Trade {
    std::int64_t id = 0;
    std::vector<Pickup> pickups;
    bool operator==(const Trade &) const = default;
    static const json::Fields<Trade> &jsonFields();
};

// The member flag starts as false while its table entry falls back to true. A decoded true without
// a usable value in the text therefore proves that the fallback was stored, and not that the
// member was left alone.
struct Sample {
    std::int64_t id = 0;
    QString name;
    Status status = Status::open;
    std::optional<QString> note;
    std::optional<std::vector<std::int64_t>> tags;
    std::optional<std::vector<Trade>> trades;
    std::optional<Level> level;
    bool flag = false;
    QString localNote;
    std::optional<QString> token;
    bool operator==(const Sample &) const = default;
    static const json::Fields<Sample> &jsonFields();
};

// Has no equality operator, so tests compare the pointed-to record and the map separately;
// comparing the pointers would compare identity and not content.
struct Holder {
    std::shared_ptr<const Pickup> main;
    std::map<QString, std::int64_t> counts;
    static const json::Fields<Holder> &jsonFields();
};

// One optional member per number kind, plus an instant and a flag. Since none is required, a test
// text can name a single key, and the equality operator then also checks that the other members
// stayed empty.
struct Numbers {
    std::optional<std::int32_t> i32;
    std::optional<std::int64_t> i64;
    std::optional<std::uint64_t> u64;
    std::optional<double> dbl;
    std::optional<float> flt;
    std::optional<kv::Instant> at;
    std::optional<bool> flag;
    bool operator==(const Numbers &) const = default;
    static const json::Fields<Numbers> &jsonFields();
};

const json::Fields<Pickup> &Pickup::jsonFields()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The first-call construction of a local static is also synchronised between threads, which
    // the threaded tests rely on.
    static const json::Fields<Pickup> f(
        "Pickup", {json::required("status", &Pickup::status), json::optional("count", &Pickup::count)});
    return f;
}

const json::Fields<Trade> &Trade::jsonFields()
{
    static const json::Fields<Trade> f(
        "Trade", {json::required("id", &Trade::id), json::required("pickups", &Trade::pickups)});
    return f;
}

const json::Fields<Sample> &Sample::jsonFields()
{
    // The order here is the order of the encoded keys and of the printed lines. localNote takes no
    // part in the JSON but is printed. The last entry reads and writes the key access_token, is
    // printed as "token", and its value is hidden in the printed form only; encoding still writes
    // it.
    static const json::Fields<Sample> f("Sample",
        {
            json::required("id", &Sample::id),
            json::required("name", &Sample::name),
            json::required("status", &Sample::status),
            json::optional("note", &Sample::note),
            json::optional("tags", &Sample::tags),
            json::optional("trades", &Sample::trades),
            json::optional("level", &Sample::level),
            json::tolerant("flag", &Sample::flag, true),
            json::local("localNote", &Sample::localNote),
            json::optional("access_token", &Sample::token).named("token").secret(),
        });
    return f;
}

const json::Fields<Holder> &Holder::jsonFields()
{
    static const json::Fields<Holder> f(
        "Holder", {json::required("main", &Holder::main), json::required("counts", &Holder::counts)});
    return f;
}

const json::Fields<Numbers> &Numbers::jsonFields()
{
    static const json::Fields<Numbers> f("Numbers",
        {
            json::optional("i32", &Numbers::i32),
            json::optional("i64", &Numbers::i64),
            json::optional("u64", &Numbers::u64),
            json::optional("dbl", &Numbers::dbl),
            json::optional("flt", &Numbers::flt),
            json::optional("at", &Numbers::at),
            json::optional("flag", &Numbers::flag),
        });
    return f;
}

// ---------------------------------------------------------------- failures

struct ErrorCase {
    const char *name;
    // Names the type to decode into. A parameter table holds values and not types, so decodeTarget
    // turns this back into a template argument.
    enum Target { sample, holder, numbers, sampleList } target;
    const char *json;
    ErrorKind kind;
    // Where the error must point; the empty path is the document's root, used for texts that fail
    // before a field is reached.
    const char *path;
    const char *description; // nullptr: not pinned
};

// The decoded value is dropped, because callers are interested in the error alone. A new target
// needs a case here, otherwise nothing is decoded and the test reports that no error came.
void decodeTarget(ErrorCase::Target t, QByteArrayView bytes)
{
    switch (t) {
    case ErrorCase::sample:
        (void)json::decode<Sample>(bytes);
        break;
    case ErrorCase::holder:
        (void)json::decode<Holder>(bytes);
        break;
    case ErrorCase::numbers:
        (void)json::decode<Numbers>(bytes);
        break;
    case ErrorCase::sampleList:
        (void)json::decode<std::vector<Sample>>(bytes);
        break;
    }
}

class DecodeFailure : public testing::TestWithParam<ErrorCase> {};

// Runs once per row of the table below. FAIL leaves the test when nothing was thrown. An exception
// of another type is not caught here, so the test framework reports it as a failure, which keeps
// the rule that decoding errors have one type.
TEST_P(DecodeFailure, NamesKindPathAndReason)
{
    const auto &c = GetParam();
    try {
        decodeTarget(c.target, QByteArrayView(c.json));
        FAIL() << "decoded without error";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
        if (c.description) {
            EXPECT_EQ(e.debugDescription(), QString::fromUtf8(c.description)) << e.what();
        }
    }
}

// The rows fix which kind wins at each edge. 9223372036854775808.0 is 2 to the 63rd, one past the
// largest signed 64-bit value. 1e39 is a valid double but exceeds a float, about 3.4e38 at most,
// so it fails at the field flt; 1e400 exceeds a double as well, so the whole text is refused and
// the path is empty. In the UTF-8 row the byte C3 opens a two-byte sequence that 28 cannot finish.
// The name of a row becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, DecodeFailure,
    testing::Values(ErrorCase{"missing_required", ErrorCase::sample, R"({"id":1,"status":"open"})",
                        ErrorKind::keyNotFound, "name", R"(No value associated with key "name".)"},
        ErrorCase{"null_required", ErrorCase::sample, R"({"id":1,"name":null,"status":"open"})",
            ErrorKind::valueNotFound, "name", "Expected String value but found null instead."},
        ErrorCase{"wrong_kind_required", ErrorCase::sample, R"({"id":1,"name":5,"status":"open"})",
            ErrorKind::typeMismatch, "name", "Expected String but found number instead."},
        ErrorCase{"wrong_kind_optional", ErrorCase::sample, R"({"id":1,"name":"a","status":"open","note":false})",
            ErrorKind::typeMismatch, "note", "Expected String but found bool instead."},
        ErrorCase{"wrong_kind_required_number", ErrorCase::sample, R"({"id":"1","name":"a","status":"open"})",
            ErrorKind::typeMismatch, "id", "Expected Int64 but found string instead."},
        ErrorCase{"null_required_number", ErrorCase::sample, R"({"id":null,"name":"a","status":"open"})",
            ErrorKind::valueNotFound, "id", nullptr},
        ErrorCase{"keys_match_case", ErrorCase::sample, R"({"ID":1,"name":"a","status":"open"})",
            ErrorKind::keyNotFound, "id", nullptr},
        ErrorCase{"bad_element_deep", ErrorCase::sample,
            R"({"id":1,"name":"a","status":"open","trades":[{"id":1,"pickups":[]},{"id":2,"pickups":[{"status":3}]}]})",
            ErrorKind::typeMismatch, "trades[1].pickups[0].status", nullptr},
        ErrorCase{"null_element", ErrorCase::sample, R"({"id":1,"name":"a","status":"open","tags":[1,null]})",
            ErrorKind::valueNotFound, "tags[1]", nullptr},
        ErrorCase{"bad_record_in_top_list", ErrorCase::sampleList, R"([{"id":1,"name":"a","status":"open"},{"id":2}])",
            ErrorKind::keyNotFound, "[1].name", nullptr},
        ErrorCase{"list_not_array", ErrorCase::sample, R"({"id":1,"name":"a","status":"open","tags":{}})",
            ErrorKind::typeMismatch, "tags", "Expected Array but found object instead."},
        ErrorCase{"root_not_object", ErrorCase::sample, R"([1])", ErrorKind::typeMismatch, "",
            "Expected Object but found array instead."},
        ErrorCase{"unknown_enum_text", ErrorCase::sample, R"({"id":1,"name":"a","status":"pending"})",
            ErrorKind::dataCorrupted, "status", nullptr},
        ErrorCase{"unknown_enum_number", ErrorCase::sample, R"({"id":1,"name":"a","status":"open","level":3})",
            ErrorKind::dataCorrupted, "level", nullptr},
        ErrorCase{"enum_text_case", ErrorCase::sample, R"({"id":1,"name":"a","status":"Open"})",
            ErrorKind::dataCorrupted, "status", nullptr},
        ErrorCase{"shared_record_field", ErrorCase::holder, R"({"main":{"count":1},"counts":{}})",
            ErrorKind::keyNotFound, "main.status", nullptr},
        ErrorCase{"map_value", ErrorCase::holder, R"({"main":{"status":"x"},"counts":{"a":1,"b":"2"}})",
            ErrorKind::typeMismatch, "counts.b", nullptr},
        ErrorCase{"fraction_into_int", ErrorCase::numbers, R"({"i64":2.5})", ErrorKind::dataCorrupted, "i64",
            "Parsed JSON number <2.5> does not fit in Int64."},
        ErrorCase{"uint64_max_into_int64", ErrorCase::numbers, R"({"i64":18446744073709551615})",
            ErrorKind::dataCorrupted, "i64", "Parsed JSON number <18446744073709551615> does not fit in Int64."},
        ErrorCase{"float_2p63_into_int64", ErrorCase::numbers, R"({"i64":9223372036854775808.0})",
            ErrorKind::dataCorrupted, "i64", nullptr},
        ErrorCase{"int32_overflow", ErrorCase::numbers, R"({"i32":2147483648})", ErrorKind::dataCorrupted, "i32",
            "Parsed JSON number <2147483648> does not fit in Int32."},
        ErrorCase{"int32_underflow", ErrorCase::numbers, R"({"i32":-2147483649})", ErrorKind::dataCorrupted, "i32",
            "Parsed JSON number <-2147483649> does not fit in Int32."},
        ErrorCase{"negative_into_uint64", ErrorCase::numbers, R"({"u64":-1})", ErrorKind::dataCorrupted, "u64",
            "Parsed JSON number <-1> does not fit in UInt64."},
        ErrorCase{"too_big_for_float", ErrorCase::numbers, R"({"flt":1e39})", ErrorKind::dataCorrupted, "flt",
            "Parsed JSON number <1e+39> does not fit in Float."},
        ErrorCase{"number_as_text", ErrorCase::numbers, R"({"i64":"42"})", ErrorKind::typeMismatch, "i64", nullptr},
        ErrorCase{"bool_as_number", ErrorCase::numbers, R"({"flag":1})", ErrorKind::typeMismatch, "flag", nullptr},
        ErrorCase{"date_as_text", ErrorCase::numbers, R"({"at":"2001-01-01"})", ErrorKind::typeMismatch, "at", nullptr},
        ErrorCase{"malformed", ErrorCase::sample, R"({"id":1,)", ErrorKind::dataCorrupted, "",
            "The given data was not valid JSON."},
        ErrorCase{
            "empty_input", ErrorCase::sample, "", ErrorKind::dataCorrupted, "", "The given data was not valid JSON."},
        ErrorCase{"invalid_utf8", ErrorCase::sample, "{\"id\":1,\"name\":\"\xC3\x28\",\"status\":\"open\"}",
            ErrorKind::dataCorrupted, "", "The given data was not valid JSON."},
        ErrorCase{"trailing_garbage", ErrorCase::sample, R"({"id":1,"name":"a","status":"open"} x)",
            ErrorKind::dataCorrupted, "", "The given data was not valid JSON."},
        ErrorCase{"number_overflow", ErrorCase::numbers, R"({"dbl":1e400})", ErrorKind::dataCorrupted, "",
            "The given data was not valid JSON."}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(JsonErrors, WhatNamesKindAndPath)
{
    try {
        (void)json::decode<Sample>(
            R"({"id":1,"name":"a","status":"open","trades":[{"id":1,"pickups":[{"status":7}]}]})");
        FAIL();
    } catch (const DecodingError &e) {
        EXPECT_STREQ(
            e.what(), "typeMismatch at trades[0].pickups[0].status: Expected String but found number instead.");
        // A path component is either a key or a position: keys carry the index -1, positions carry
        // an empty key. The text form trades[0].pickups[0].status thus comes from five components.
        const QList<json::PathComponent> expected
            = {{u"trades"_s, -1}, {{}, 0}, {u"pickups"_s, -1}, {{}, 0}, {u"status"_s, -1}};
        EXPECT_EQ(e.codingPath(), expected);
    }
}

// ---------------------------------------------------------------- successful decoding

// A table wider than the member slots a record keeps on the stack: k0 into `first`, k1 to k59 all into
// `last`, so that the last of them read wins.
struct WideRow {
    std::int64_t first = 0;
    std::int64_t last = 0;
    static constexpr int width = 60;
    static const json::Fields<WideRow> &jsonFields()
    {
        // Declared before the table, so it is built first and destroyed last. The key texts
        // therefore outlive the table, whatever the entries keep of them.
        static const std::vector<std::string> keys = [] {
            std::vector<std::string> out;
            for (int i = 0; i < width; ++i)
                out.push_back("k" + std::to_string(i));
            return out;
        }();
        static const json::Fields<WideRow> f("WideRow", [] {
            // k0 goes to its own member. The other 59 keys share the member last, which makes the
            // order of storing visible in the result.
            std::vector<json::FieldSpec<WideRow>> specs{json::required(keys.front(), &WideRow::first)};
            for (std::size_t i = 1; i < keys.size(); ++i)
                specs.push_back(json::required(keys[i], &WideRow::last));
            return specs;
        }());
        return f;
    }
};

// The members from k59 down to k0, each worth ten times its number, one of them left out.
QByteArray wideRowText(int leftOut)
{
    QByteArray text = "{";
    // Counts down, so the text runs against the table's order. An argument of -1 matches no index
    // and leaves nothing out.
    for (int i = WideRow::width - 1; i >= 0; --i) {
        if (i == leftOut)
            continue;
        // Looks at the text and not at the index: with 59 left out, k58 is the first member
        // written and must not get a comma in front.
        if (text.size() > 1)
            text += ',';
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(10 * i);
    }
    return text + '}';
}

TEST(JsonDecode, AWideRecordReadsAsANarrowOne)
{
    const auto row = json::decode<WideRow>(wideRowText(-1));
    EXPECT_EQ(row.first, 0);
    // k59 comes first in the text and k1 nearly last. Seeing 590 shows that members are stored in
    // the order of the table; storing them in text order would leave 10 here.
    EXPECT_EQ(row.last, 590);
    try {
        (void)json::decode<WideRow>(wideRowText(55));
        // Leaving out k55 must be noticed although its neighbours write the same member: a
        // required key is tracked by its entry and not by whether the member has been set.
        ADD_FAILURE() << "read";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::keyNotFound);
        EXPECT_EQ(e.pathString(), u"k55"_s);
    }
}

TEST(JsonDecode, OptionalsUnknownKeysAndDuplicates)
{
    // Missing and null optionals are empty; an empty list is not a missing one; unknown keys are ignored;
    // the first of two equal keys wins even when the second would not decode.
    const auto s = json::decode<Sample>(
        R"({"id":7,"name":"Ann","name":5,"status":"closed","note":null,"tags":[],"extra":{"deep":[1,2]},"id":"x"})");
    EXPECT_EQ(s.id, 7);
    EXPECT_EQ(s.name, u"Ann"_s);
    EXPECT_EQ(s.status, Status::closed);
    EXPECT_FALSE(s.note.has_value());
    // The assertion stops the test here if the list is absent, since the next line looks into the
    // optional.
    ASSERT_TRUE(s.tags.has_value());
    EXPECT_TRUE(s.tags->empty());
    EXPECT_FALSE(s.trades.has_value());
    EXPECT_FALSE(s.level.has_value());

    const auto missing = json::decode<Sample>(R"({"id":7,"name":"Ann","status":"open"})");
    EXPECT_FALSE(missing.tags.has_value());
}

TEST(JsonDecode, TolerantFieldFallsBack)
{
    // The four variants are an absent key, a null, a text and an array. A tolerant field takes its
    // fallback in each of them where a required or optional one would fail on the last two.
    for (const char *flag : {"", R"(,"flag":null)", R"(,"flag":"yes")", R"(,"flag":[false])"}) {
        const QByteArray bytes = QByteArray(R"({"id":1,"name":"a","status":"open")") + flag + '}';
        EXPECT_TRUE(json::decode<Sample>(bytes).flag) << flag;
    }
    // A proper false must win over the fallback of true, otherwise the tolerance would swallow
    // real values.
    EXPECT_FALSE(json::decode<Sample>(R"({"id":1,"name":"a","status":"open","flag":false})").flag);
}

TEST(JsonDecode, NestedSharedAndMaps)
{
    // The first of two equal keys wins inside a map too: "a" stays 1 and the later 9 is ignored.
    // The keys also arrive in the opposite order to the table's.
    const auto h = json::decode<Holder>(R"({"counts":{"b":2,"a":1,"a":9},"main":{"status":"done","count":3}})");
    ASSERT_TRUE(h.main);
    EXPECT_EQ(*h.main, (Pickup{u"done"_s, 3}));
    const std::map<QString, std::int64_t> counts = {{u"a"_s, 1}, {u"b"_s, 2}};
    EXPECT_EQ(h.counts, counts);

    const auto s = json::decode<Sample>(
        R"({"id":1,"name":"a","status":"open","level":5,"trades":[{"id":4,"pickups":[{"status":"x"},{"status":"y","count":-2}]}]})");
    EXPECT_EQ(s.level, Level::high);
    ASSERT_TRUE(s.trades.has_value());
    ASSERT_EQ(s.trades->size(), 1u);
    const std::vector<Pickup> pickups = {{u"x"_s, std::nullopt}, {u"y"_s, -2}};
    EXPECT_EQ(s.trades->at(0).pickups, pickups);
}

// Two table entries read the key "a" into different members. The second gets a name of its own, so
// the two can be told apart where entries are named.
struct Twice {
    QString a;
    std::optional<QString> b;
    std::int64_t x = 0;
    QString aAgain;
    static const json::Fields<Twice> &jsonFields()
    {
        static const json::Fields<Twice> f("Twice",
            {json::required("a", &Twice::a), json::optional("b", &Twice::b), json::required("x", &Twice::x),
                json::required("a", &Twice::aAgain).named("aAgain")});
        return f;
    }
};

TEST(JsonDecode, TwoFieldsMayReadOneKey)
{
    // The shared key stands last, first, and twice. In the third text both members must take "v",
    // the first appearance; a second entry that searched on from the first one's find would take
    // "w".
    for (const char *bytes : {R"({"b":"q","x":1,"a":"v"})", R"({"a":"v","x":1})", R"({"x":1,"a":"v","a":"w"})"}) {
        const auto t = json::decode<Twice>(QByteArrayView(bytes));
        EXPECT_EQ(t.a, u"v"_s) << bytes;
        EXPECT_EQ(t.aAgain, u"v"_s) << bytes;
    }
}

// Keys that differ only in their middle, their order or one byte, around fields that are not read
// from JSON at all.
struct Keyed {
    QString before;
    std::int64_t a = 0;
    std::int64_t ab = 0;
    std::int64_t ba = 0;
    bool between = false;
    std::optional<std::int64_t> long1;
    std::optional<std::int64_t> long2;
    std::int64_t mid1 = 0;
    std::int64_t mid2 = 0;
    bool operator==(const Keyed &) const = default;
    static const json::Fields<Keyed> &jsonFields()
    {
        static const json::Fields<Keyed> f("Keyed",
            {
                json::local("before", &Keyed::before),
                json::required("a", &Keyed::a),
                json::required("ab", &Keyed::ab),
                json::required("ba", &Keyed::ba),
                json::local("between", &Keyed::between),
                json::optional("abcdefgh1", &Keyed::long1),
                json::optional("abcdefgh2", &Keyed::long2),
                json::required("prefix-middle-one-suffix", &Keyed::mid1),
                json::required("prefix-middle-two-suffix", &Keyed::mid2),
            });
        return f;
    }
};

TEST(JsonDecode, FindsEveryKeyInAnyOrder)
{
    // Filled by position, in the order of the members: a, ab and ba are 1, 2 and 3, the long keys
    // are 4 and absent, the middle ones 5 and 6. The empty text and the false belong to the local
    // fields and must survive even the last input, which offers values under their names. The near
    // misses abcdefgh3 and prefix-middle-six-suffix have the length and the ends of real keys and
    // must still be ignored.
    const Keyed expected{{}, 1, 2, 3, false, 4, std::nullopt, 5, 6};
    for (const char *bytes :
        {
            R"({"a":1,"ab":2,"ba":3,"abcdefgh1":4,"prefix-middle-one-suffix":5,"prefix-middle-two-suffix":6})",
            R"({"prefix-middle-two-suffix":6,"prefix-middle-one-suffix":5,"abcdefgh1":4,"ba":3,"ab":2,"a":1})",
            R"({"ba":3,"x":0,"a":1,"abcdefgh3":9,"ab":2,"prefix-middle-six-suffix":9,"prefix-middle-two-suffix":6,"abcdefgh1":4,"prefix-middle-one-suffix":5})",
            R"({"before":"x","between":true,"a":1,"ab":2,"ba":3,"abcdefgh1":4,"abcdefgh2":null,"prefix-middle-one-suffix":5,"prefix-middle-two-suffix":6})",
        }) {
        EXPECT_EQ(json::decode<Keyed>(QByteArrayView(bytes)), expected) << bytes;
    }
    // The key that is present differs from the missing one only in its middle, so a comparison of
    // length and ends alone would name the wrong field or none.
    try {
        (void)json::decode<Keyed>(R"({"a":1,"ab":2,"ba":3,"prefix-middle-two-suffix":6})");
        FAIL();
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::keyNotFound);
        EXPECT_EQ(e.pathString(), u"prefix-middle-one-suffix"_s);
    }
}

TEST(JsonDecode, RepeatedTextsStayIndependent)
{
    // Short texts are shared between records; a change to one record's copy must not reach the others.
    auto first = json::decode<std::vector<Pickup>>(R"([{"status":"open"},{"status":"open"}])");
    // Appending detaches this text from the copy it shares. The next two checks look at the
    // neighbour and at a fresh decode, so neither the list nor a copy kept between decodes has
    // changed.
    first[0].status.append(u"ed"_s);
    EXPECT_EQ(first[1].status, u"open"_s);
    EXPECT_EQ(json::decode<std::vector<Pickup>>(R"([{"status":"open"}])").at(0).status, u"open"_s);

    // Many texts that share their first and last bytes, at every length around the shared limit.
    QByteArray bytes = "[";
    std::vector<QString> expected;
    for (int i = 0; i < 3000; ++i) {
        // The full text has 26 characters plus up to eleven umlauts, which take two bytes each in
        // UTF-8, so that byte length and character length differ.
        const QString text = u"2024-03-10T"_s + QString::number(i % 24).rightJustified(2, u'0') + u":"_s
            + QString::number(i).rightJustified(4, u'0') + u"ü"_s.repeated(i % 12) + u":00.000Z"_s;
        // Cuts to 0 to 44 characters; a text shorter than the cut stays whole. For i = 30 the full
        // text has 32 characters and loses its final "0Z". For i = 0 the text is empty, which must
        // decode as well.
        expected.push_back(text.left(i % 45));
        bytes += (i ? ",{\"status\":\"" : "{\"status\":\"") + expected.back().toUtf8() + "\"}";
    }
    bytes += ']';
    const auto decoded = json::decode<std::vector<Pickup>>(bytes);
    ASSERT_EQ(decoded.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(decoded[i].status, expected[i]) << i;
}

TEST(JsonDecode, RepeatedTextsShareOneCopy)
{
    // The texts a list repeats are made once: each repetition holds the characters of the text's first
    // appearance. The days of one month differ only in their last bytes; start times in their first.
    std::vector<QString> days;
    std::vector<QString> times;
    for (int day = 1; day <= 31; ++day)
        days.push_back(u"2024-03-"_s + QString::number(day).rightJustified(2, u'0'));
    for (int hour = 0; hour < 24; ++hour)
        times.push_back(QString::number(hour).rightJustified(2, u'0') + u":30"_s);
    for (const auto &texts : {days, times}) {
        QByteArray bytes = "[";
        // The second round repeats the first one exactly, so element texts.size() + i has the same
        // text as element i. For the 31 days, element 31 is the first of the month again.
        for (int round = 0; round < 2; ++round)
            for (const QString &text : texts)
                bytes += (bytes.size() > 1 ? ",{\"status\":\"" : "{\"status\":\"") + text.toUtf8() + "\"}";
        bytes += ']';
        const auto decoded = json::decode<std::vector<Pickup>>(bytes);
        ASSERT_EQ(decoded.size(), 2 * texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QString &again = decoded[texts.size() + i].status;
            ASSERT_EQ(again, texts[i]);
            // Compares the addresses of the characters, not their contents. They are equal only
            // while both strings share one buffer, and constData does not detach.
            EXPECT_EQ(again.constData(), decoded[i].status.constData()) << texts[i].toStdString();
        }
    }
}

TEST(JsonDecode, ATextKeepsItsCopyAgainstAnotherThatSharesItsSlot)
{
    // Some of these candidates share the shared copies' slot with "OPEN": read between two of its appearances,
    // none may push it out, so that both appearances hold one copy.
    for (int candidate = 0; candidate < 3000; ++candidate) {
        const QByteArray other = "Position " + QByteArray::number(candidate);
        const QByteArray bytes = R"([{"status":"OPEN"},{"status":")" + other + R"("},{"status":"OPEN"}])";
        const auto decoded = json::decode<std::vector<Pickup>>(bytes);
        ASSERT_EQ(decoded.size(), 3u);
        ASSERT_EQ(decoded[1].status, QString::fromUtf8(other));
        ASSERT_EQ(decoded[2].status, u"OPEN"_s);
        // The two "OPEN" elements enclose the candidate, so a candidate that evicted the copy
        // would force a second one and the addresses would differ.
        ASSERT_EQ(decoded[2].status.constData(), decoded[0].status.constData()) << other.toStdString();
    }
}

// A repeated text's copies are counted ahead, many at a time. Every copy handed out must outlive the cache that
// counted it (a thread's, ended with it) and the slot's next text, must be written alone, and nothing may be left
// held once the last copy is dropped.
TEST(JsonDecode, SharedTextsOutliveTheirCacheAndNothingIsLeftHeld)
{
    QByteArray bytes = "[";
    for (int i = 0; i < 700; ++i) // past two batches of counted copies
        bytes += i ? R"(,{"status":"OPEN"})" : R"({"status":"OPEN"})";
    bytes += ']';
    {
        std::vector<Pickup> fromThread;
        // The join comes before the list is read: it makes the thread's writes visible here and
        // ends the thread, and with it whatever belonged to that thread alone. The 700 texts in
        // fromThread then have to live on without it.
        std::thread([&] { fromThread = json::decode<std::vector<Pickup>>(bytes); }).join();
        std::vector<Pickup> here = json::decode<std::vector<Pickup>>(bytes);
        // Texts of later documents take their slots at once: some of these take "OPEN"'s.
        for (int candidate = 0; candidate < 3000; ++candidate) {
            const QByteArray other = R"({"status":"Position )" + QByteArray::number(candidate) + R"("})";
            (void)json::decode<Pickup>(other);
        }
        ASSERT_EQ(fromThread.size(), 700u);
        ASSERT_EQ(here.size(), 700u);
        for (const auto *list : {&fromThread, &here})
            for (const Pickup &p : *list)
                ASSERT_EQ(p.status, u"OPEN"_s);
        // The first and the last element share one buffer although 700 repetitions run past the
        // counted batches, so refilling the count does not make a new copy.
        EXPECT_EQ(here[0].status.constData(), here[699].status.constData());
        // Writing through the index operator detaches first. Afterwards here[5] reads "SPEN" while
        // its neighbours 4 and 6 still read "OPEN"; the same holds for the list that came from the
        // ended thread.
        here[5].status[0] = u'S';
        fromThread[6].status[0] = u'C';
        EXPECT_EQ(here[5].status, u"SPEN"_s);
        EXPECT_EQ(fromThread[6].status, u"CPEN"_s);
        EXPECT_EQ(here[4].status, u"OPEN"_s);
        EXPECT_EQ(here[6].status, u"OPEN"_s);
        EXPECT_EQ(fromThread[5].status, u"OPEN"_s);
    }
#ifdef KV_TEST_ADDRESS_SANITIZER
    // Runs after the block above has closed, so both lists are destroyed and their texts ought to
    // be released. The recoverable form returns a result for the test to report and leaves the
    // process running.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

struct NumberCase {
    const char *name;
    const char *json;
    Numbers expected;
};

class NumberDecoding : public testing::TestWithParam<NumberCase> {};

// Compares whole records, so a value that landed in a member of another kind fails the test as
// well.
TEST_P(NumberDecoding, ReadsExactly)
{
    EXPECT_EQ(json::decode<Numbers>(QByteArrayView(GetParam().json)), GetParam().expected);
}

// Sets one member of an otherwise empty record. The member pointer picks the kind, and assigning
// to it fills the optional, so a table row states just the value it is about.
Numbers with(auto Numbers::*member, auto value)
{
    Numbers n;
    n.*member = value;
    return n;
}

// A number written with a fraction or an exponent is accepted by an integer when its value is
// whole: 2.0 gives 2, 1e2 gives 100 and -0.0 gives 0. Instants count seconds from a reference
// point 978307200 seconds after 1970, so 86400 reads as 978393600 and -0.5 as 978307199.5. The
// largest unsigned 64-bit value has no exact double; the text and the C++ literal both round to 2
// to the 64th and so compare equal.
INSTANTIATE_TEST_SUITE_P(Kinds, NumberDecoding,
    testing::Values(NumberCase{"int64_max", R"({"i64":9223372036854775807})",
                        with(&Numbers::i64, std::numeric_limits<std::int64_t>::max())},
        NumberCase{"int64_min", R"({"i64":-9223372036854775808})",
            with(&Numbers::i64, std::numeric_limits<std::int64_t>::min())},
        NumberCase{"uint64_max", R"({"u64":18446744073709551615})",
            with(&Numbers::u64, std::numeric_limits<std::uint64_t>::max())},
        NumberCase{
            "int32_min", R"({"i32":-2147483648})", with(&Numbers::i32, std::numeric_limits<std::int32_t>::min())},
        NumberCase{"int32_max", R"({"i32":2147483647})", with(&Numbers::i32, std::numeric_limits<std::int32_t>::max())},
        NumberCase{"integral_fraction", R"({"i64":2.0})", with(&Numbers::i64, std::int64_t(2))},
        NumberCase{"integral_exponent", R"({"i32":1e2})", with(&Numbers::i32, std::int32_t(100))},
        NumberCase{"negative_zero", R"({"i64":-0.0})", with(&Numbers::i64, std::int64_t(0))},
        NumberCase{"integral_into_uint64", R"({"u64":4.0e3})", with(&Numbers::u64, std::uint64_t(4000))},
        NumberCase{"integer_into_double", R"({"dbl":3})", with(&Numbers::dbl, 3.0)},
        NumberCase{
            "big_integer_into_double", R"({"dbl":18446744073709551615})", with(&Numbers::dbl, 18446744073709551615.0)},
        NumberCase{"integer_into_float", R"({"flt":-1})", with(&Numbers::flt, -1.0f)},
        NumberCase{"fraction_into_float", R"({"flt":0.1})", with(&Numbers::flt, 0.1f)},
        NumberCase{"instant_reference_seconds", R"({"at":86400})",
            with(&Numbers::at, kv::Instant::fromSecondsSince1970(978307200.0 + 86400))},
        NumberCase{
            "instant_fraction", R"({"at":-0.5})", with(&Numbers::at, kv::Instant::fromSecondsSince1970(978307199.5))},
        NumberCase{"flag", R"({"flag":false})", with(&Numbers::flag, false)}),
    [](const auto &i) { return std::string(i.param.name); });

// Plain members, which the field table stores itself when the value is of the plain kind; anything else must read
// or fail exactly as through a codec the table cannot see into (a distinct type over the same plain codec).
template <class V> struct ThroughCodec : json::Codec<V> {};

// Serves as the yardstick for PlainNumbers: the same keys and kinds, but read through the wrapped
// codec. Its optionals also show whether a value was present at all.
struct ThroughCodecs {
    std::optional<std::int32_t> i32;
    std::optional<std::int64_t> i64;
    std::optional<double> dbl;
    std::optional<bool> flag;
    std::optional<QString> text;
    std::optional<kv::Instant> at;
    static const json::Fields<ThroughCodecs> &jsonFields()
    {
        static const json::Fields<ThroughCodecs> f("ThroughCodecs",
            {
                json::optional<ThroughCodec<std::int32_t>>("i32", &ThroughCodecs::i32),
                json::optional<ThroughCodec<std::int64_t>>("i64", &ThroughCodecs::i64),
                json::optional<ThroughCodec<double>>("dbl", &ThroughCodecs::dbl),
                json::optional<ThroughCodec<bool>>("flag", &ThroughCodecs::flag),
                json::optional<ThroughCodec<QString>>("text", &ThroughCodecs::text),
                json::optional<ThroughCodec<kv::Instant>>("at", &ThroughCodecs::at),
            });
        return f;
    }
};

// Each key is read twice, into a plain member and into an optional one.
struct PlainNumbers {
    // These members are not optional although their entries are, so an absent or null value has to
    // leave the initial value in place. The comparison below therefore uses 0, false and an empty
    // text as substitutes.
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    double dbl = 0;
    bool flag = false;
    QString text;
    kv::Instant at;
    std::optional<std::int64_t> optI64;
    std::optional<double> optDbl;
    std::optional<bool> optFlag;
    std::optional<QString> optText;
    static const json::Fields<PlainNumbers> &jsonFields();
};

const json::Fields<PlainNumbers> &PlainNumbers::jsonFields()
{
    static const json::Fields<PlainNumbers> f("PlainNumbers",
        {
            json::optional("i32", &PlainNumbers::i32),
            json::optional("i64", &PlainNumbers::i64),
            json::optional("dbl", &PlainNumbers::dbl),
            json::optional("flag", &PlainNumbers::flag),
            json::optional("text", &PlainNumbers::text),
            json::optional("at", &PlainNumbers::at),
            json::optional("i64", &PlainNumbers::optI64),
            json::optional("dbl", &PlainNumbers::optDbl),
            json::optional("flag", &PlainNumbers::optFlag),
            json::optional("text", &PlainNumbers::optText),
        });
    return f;
}

std::uint64_t bitsOf(std::optional<double> v)
{
    return v ? std::bit_cast<std::uint64_t>(*v) : std::uint64_t(0x7ff8dead);
}

class PlainMembers : public testing::TestWithParam<const char *> {};

TEST_P(PlainMembers, ReadAndFailAsTheirCodecsDo)
{
    const QByteArrayView text(GetParam());
    std::optional<ThroughCodecs> expected;
    std::optional<DecodingError> expectedError;
    // The reference result comes first and is either a record or an error. Exactly one of the two
    // optionals is filled after this block.
    try {
        expected = json::decode<ThroughCodecs>(text);
    } catch (const DecodingError &e) {
        expectedError = e;
    }
    try {
        const auto plain = json::decode<PlainNumbers>(text);
        // If this fails, the codecs have thrown, so expectedError is filled; the message is
        // evaluated in that case only.
        ASSERT_TRUE(expected) << "read, where the codecs failed with " << expectedError->what();
        EXPECT_EQ(plain.i32, expected->i32.value_or(0));
        EXPECT_EQ(plain.i64, expected->i64.value_or(0));
        // Equality would accept -0.0 for 0.0, so the bits are compared.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(plain.dbl), std::bit_cast<std::uint64_t>(expected->dbl.value_or(0)));
        EXPECT_EQ(plain.flag, expected->flag.value_or(false));
        EXPECT_EQ(plain.text, expected->text.value_or(QString()));
        // An empty text and a null QString compare equal, so the line above cannot tell
        // {"text":""} from a missing text. Nullness gets its own check.
        EXPECT_EQ(plain.text.isNull(), expected->text.value_or(QString()).isNull());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(plain.at.secondsSinceReferenceDate()),
            std::bit_cast<std::uint64_t>(expected->at.value_or(kv::Instant{}).secondsSinceReferenceDate()));
        EXPECT_EQ(plain.optI64, expected->i64);
        EXPECT_EQ(bitsOf(plain.optDbl), bitsOf(expected->dbl));
        EXPECT_EQ(plain.optFlag, expected->flag);
        EXPECT_EQ(plain.optText, expected->text);
    } catch (const DecodingError &e) {
        // Both ways must fail together, and with the same kind, path and reason. The plain table
        // has two entries for most keys, and the error must still name the key as the single entry
        // does.
        ASSERT_TRUE(expectedError) << "failed, where the codecs read it: " << e.what();
        EXPECT_EQ(e.kind(), expectedError->kind());
        EXPECT_EQ(e.pathString(), expectedError->pathString());
        EXPECT_EQ(e.debugDescription(), expectedError->debugDescription());
    }
}

// The inputs walk each kind through its limits, one step past them, whole numbers written as
// fractions, wrong kinds and null. Examples: 2147483647 fits the 32-bit member and 2147483648 does
// not; 2.0 fits an integer and 2.5 does not. The last input, an empty object, leaves both records
// at their initial state.
INSTANTIATE_TEST_SUITE_P(JsonDecode, PlainMembers,
    testing::Values(R"({"i64":-9223372036854775808,"i32":-2147483648,"dbl":-0.0,"flag":true})",
        R"({"i64":9223372036854775807,"i32":2147483647,"dbl":2.5})", R"({"i64":2.0,"i32":1e2,"dbl":3})",
        R"({"i64":-0.0})", R"({"i64":2.5})", R"({"i64":18446744073709551615})", R"({"i64":9223372036854775808.0})",
        R"({"i64":"42"})", R"({"i64":null})", R"({"i32":2147483648})", R"({"i32":-2147483649})", R"({"i32":true})",
        R"({"i32":null})", R"({"dbl":18446744073709551615})", R"({"dbl":"1"})", R"({"dbl":null})", R"({"flag":1})",
        R"({"flag":null})", R"({"flag":"true"})", R"({"text":"2024-03-14","at":7.3e8})", R"({"text":"","at":-0.0})",
        R"({"text":"\u00c9mile O\"Neil, a text past the shared copies' length"})", R"({"text":1})",
        R"({"text":null,"at":null})", R"({"at":730000000})", R"({"at":"730000000"})", R"({})"));

TEST(JsonDecode, StringEscapesAndNonAscii)
{
    const auto s = json::decode<QString>(R"("q\"b\\s\/n\n t\t u\u0001 \u00e9 \ud83d\ude00 é")");
    EXPECT_EQ(s, u"q\"b\\s/n\n t\t u\u0001 é 😀 é"_s);
}

// ---------------------------------------------------------------- encoding

TEST(JsonEncode, TableOrderOmitsEmptyAndLocal)
{
    Sample s;
    s.id = -3;
    s.name = u"Zoë \"Z\""_s;
    s.status = Status::closed;
    // A present but empty list is written as []; note, trades and token are not set and leave no
    // key behind. This keeps "empty" and "absent" apart across a round trip.
    s.tags = std::vector<std::int64_t>{};
    s.level = Level::low;
    s.flag = true;
    s.localNote = u"kept here"_s;
    EXPECT_EQ(json::encode(s),
        QByteArray(R"({"id":-3,"name":"Zoë \"Z\"","status":"closed","tags":[],"level":1,"flag":true})"));
}

TEST(JsonEncode, RoundTripsRecords)
{
    // The keys are scrambled at two levels, so the exact comparison further down shows that output
    // follows the table and not the input. Both 64-bit limits are included, since a detour through
    // double would change them.
    const QByteArray in
        = R"({"flag":false,"trades":[{"pickups":[{"count":9223372036854775807,"status":"a\u0000b\n"}],"id":-9223372036854775808}],)"
          R"("status":"open","name":"x/y \u2028 😀","id":1,"access_token":"t0k"})";
    const auto s = json::decode<Sample>(in);
    EXPECT_EQ(s.token, u"t0k"_s);
    EXPECT_EQ(json::decode<Sample>(json::encode(s)), s);
    EXPECT_EQ(json::encode(s),
        QByteArray(
            R"({"id":1,"name":"x/y )"
            "\xE2\x80\xA8"
            R"( 😀","status":"open","trades":[{"id":-9223372036854775808,"pickups":[{"status":"a\u0000b\n","count":9223372036854775807}]}],"flag":false,"access_token":"t0k"})"));
}

TEST(JsonEncode, NumbersAndExtremes)
{
    Numbers n;
    n.i64 = std::numeric_limits<std::int64_t>::min();
    n.u64 = std::numeric_limits<std::uint64_t>::max();
    n.dbl = 0.1;
    // Must be written as a float. Widened to double first, the shortest exact text would be
    // 0.10000000149011612 and not 0.1.
    n.flt = 0.1f;
    n.at = kv::Instant::fromReferenceSeconds(1.5);
    EXPECT_EQ(json::encode(n),
        QByteArray(R"({"i64":-9223372036854775808,"u64":18446744073709551615,"dbl":0.1,"flt":0.1,"at":1.5})"));
    EXPECT_EQ(json::decode<Numbers>(json::encode(n)), n);
}

TEST(JsonEncode, DoublesReadBackExactly)
{
    // The hard cases: both zeros, the smallest subnormal 5e-324, the largest finite double, and
    // 9007199254740993, which is 2 to the 53rd plus one and is rounded to ...992 by the compiler
    // before the writer sees it. What must survive is the rounded value, bit for bit.
    for (double v :
        {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, 1e21, 1e-7, 5e-324, 1.7976931348623157e308, -123456.789, 9007199254740993.0}) {
        json::Writer w;
        w.number(v);
        const QByteArray text = w.take();
        const double back = json::decode<double>(text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(v)) << text.constData();
    }
}

TEST(JsonEncode, NonFiniteNumbersFail)
{
    // JSON has no spelling for these values. The writer throws, so no text is produced that a
    // reader would refuse.
    for (double v : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        json::Writer w;
        EXPECT_THROW(w.number(v), json::EncodingError);
    }
    Numbers n;
    // The same rule must reach a float inside a record, where the field's codec and not the test
    // calls the writer.
    n.flt = std::numeric_limits<float>::infinity();
    EXPECT_THROW((void)json::encode(n), json::EncodingError);
}

// Every number the writer writes reads back to the value written: the edges of each kind, the whole
// doubles past the 64-bit integer range (which a bare integer cannot carry), and seeded random sweeps.
template <class T> void expectRoundTrip(const T &value, int &failures)
{
    const QByteArray text = json::encode(value);
    // Declared outside the try block because the comparison after it needs the value. A failed
    // decode is counted and ends the call, so it is not reported a second time as a wrong value.
    T back{};
    try {
        back = json::decode<T>(text);
    } catch (const DecodingError &e) {
        ADD_FAILURE() << text.constData() << ": " << e.what();
        ++failures;
        return;
    }
    // Three notions of equality: floating values must also agree in sign, so that -0.0 does not
    // pass for 0.0; instants are compared by the bits of their seconds; integers need plain
    // equality.
    bool same = false;
    if constexpr (std::is_floating_point_v<T>)
        same = back == value && std::signbit(back) == std::signbit(value); // the sign of zero counts
    else if constexpr (std::is_same_v<T, kv::Instant>)
        same = std::bit_cast<std::uint64_t>(back.secondsSinceReferenceDate())
            == std::bit_cast<std::uint64_t>(value.secondsSinceReferenceDate());
    else
        same = back == value;
    if (!same) {
        ADD_FAILURE() << "written as " << text.constData();
        ++failures;
    }
}

TEST(JsonEncode, EveryWrittenNumberReadsBackEqual)
{
    int failures = 0;
    // The seed is fixed, so each run draws the same sequence and a failure can be repeated.
    // Inserting another draw into the loop shifts all values after it.
    std::mt19937_64 random(20240611);
    constexpr int sweep = 20000;
    const auto budget = [&] { return failures < 10; }; // a broken writer reports a few, not thousands

    for (std::int32_t v :
        {0, 1, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
        expectRoundTrip(v, failures);
    for (std::int64_t v : {std::int64_t(0), std::numeric_limits<std::int64_t>::min(),
             std::numeric_limits<std::int64_t>::max(), std::int64_t(-9007199254740993)})
        expectRoundTrip(v, failures);
    for (std::uint64_t v : {std::uint64_t(0), std::numeric_limits<std::uint64_t>::max(), std::uint64_t(1) << 63})
        expectRoundTrip(v, failures);

    // Surrounds the borders of the 64-bit integers. 9223372036854775808 is 2 to the 63rd,
    // -9223372036854777856 is the next double below its negative, and 18446744073709549568 is the
    // last double under 2 to the 64th. The smallest subnormal, the smallest normal and the largest
    // finite value guard the ends of the exponent range.
    const double edges[] = {0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
        -1.7976931348623157e308, 9007199254740993.0, 9223372036854775808.0, -9223372036854775808.0,
        -9223372036854777856.0, 18446744073709549568.0, 18446744073709551616.0, 18446744073709551615e3, 1e21,
        1.2345678901234567e21, 9.999999999999999e21, -1e22, 1e23};
    for (double v : edges)
        expectRoundTrip(v, failures);
    // 16777217 is 2 to the 24th plus one and rounds to 16777216 as a float. The values near
    // 9.22e18 and 1.84e19 lie at the integer borders, where float spacing is far coarser than one.
    for (float v : {0.0f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 0.1f,
             16777217.0f, 1.8446744e19f, 9.223372e18f, -9.223373e18f})
        expectRoundTrip(v, failures);

    for (int i = 0; i < sweep && budget(); ++i) {
        // Any 64-bit pattern is a double, so this reaches all magnitudes. Patterns for infinities
        // and for values that are not numbers are skipped, as the writer refuses them.
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any))
            expectRoundTrip(any, failures);
        // Whole values from 2^53 to 1e24, both signs: where the shortest form turns into a bare integer.
        const double whole = std::ldexp(double(random() >> 11), 1 + int(random() % 27));
        // The draw keeps 53 bits and is scaled by 2 to the power 1 to 27, so it is a whole number
        // below 2 to the 80th, about 1.2e24. Odd rounds take it as positive, even rounds as
        // negative.
        expectRoundTrip(i % 2 ? whole : -whole, failures);
        const float anyFloat = std::bit_cast<float>(std::uint32_t(random()));
        if (std::isfinite(anyFloat))
            expectRoundTrip(anyFloat, failures);
        expectRoundTrip(std::int64_t(random()), failures);
        expectRoundTrip(std::uint64_t(random()), failures);
        expectRoundTrip(std::int32_t(random()), failures);
        // Instants the platform date form can hold exactly (reference seconds within a factor of two).
        expectRoundTrip(
            kv::Instant::fromReferenceSeconds(std::ldexp(double(random() >> 11), -53) * 1.4e9 - 4.8e8), failures);
    }
    EXPECT_EQ(failures, 0);
}

// A server may send an absurd expiry; the session kept in the keychain must still read back at the next start.
TEST(JsonEncode, AStoredSessionWithAnAbsurdExpiryReadsBack)
{
    const auto session = json::decode<kv::AuthenticatedDTO>(
        R"({"token":"t","token_expires_at":"20000000000000000000000","showSamlLogin":false,)"
        R"("shouldShowStartUpForm":false})");
    // The value of the expiry is not pinned, only that storing is stable: reading the stored text
    // and writing it again gives the same bytes. The text sent is 2 followed by 22 zeros, beyond a
    // 64-bit integer, so the written number must be one the reader accepts.
    const QByteArray stored = json::encode(session);
    const auto restored = json::decode<kv::AuthenticatedDTO>(stored);
    EXPECT_EQ(json::encode(restored), stored);
}

// ---------------------------------------------------------------- memory

struct Sparse {
    // With no note in the text, "{}" is a complete record. Two or three bytes of input then cost
    // more than 4096 bytes of memory, which is the ratio the fan-out test needs.
    std::optional<QString> note;
    std::array<char, 4096> padding{}; // a record far larger than its smallest JSON form, "{}"
    static const json::Fields<Sparse> &jsonFields();
};

const json::Fields<Sparse> &Sparse::jsonFields()
{
    static const json::Fields<Sparse> f("Sparse", {json::optional("note", &Sparse::note)});
    return f;
}

// Puts the list behind a tolerant field, which otherwise answers a failure with an empty list.
struct Lenient {
    std::vector<Sparse> items;
    static const json::Fields<Lenient> &jsonFields();
};

const json::Fields<Lenient> &Lenient::jsonFields()
{
    static const json::Fields<Lenient> f("Lenient", {json::tolerant("items", &Lenient::items)});
    return f;
}

#if defined(KV_TEST_ADDRESS_SANITIZER)
// Atomic because the allocator hook runs on whichever thread allocates. Relaxed order is enough
// for a maximum and a switch that guard no other data.
std::atomic<std::size_t> g_largest{0};
std::atomic<bool> g_watching{false};
// Runs inside the allocation it observes, so it must not allocate itself; it touches nothing but
// the two atomics.
void onMalloc(const volatile void *, std::size_t size)
{
    if (!g_watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    // Raises the maximum without a lock. When another thread gets in between, the failed exchange
    // reloads seen: with 100 stored, a size of 300 and a rival 400, the second look finds 300 too
    // small and the loop ends with 400 kept.
    while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {}
}
// The hooks are installed as a pair, so frees need one even though they are not measured.
void onFree(const volatile void *)
{
}
#endif

/** The largest single allocation made while `work` runs (0 where the allocator cannot be watched). */
std::size_t largestAllocationDuring(const std::function<void()> &work)
{
#if defined(KV_TEST_ADDRESS_SANITIZER)
    // A local static installs the hooks once per process, however many tests measure. Outside a
    // measurement they stay in place and return early through the switch.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
    Q_UNUSED(installed);
    g_largest = 0;
    // Switched on after the reset and off before reading, so the test's own allocations around the
    // call do not count. The work must not let an exception out, because the switch is turned off
    // by the line after it; the callers catch the decoding error inside.
    g_watching = true;
    work();
    g_watching = false;
    return g_largest;
#else
    // The work still has to run, since tests look at its outcome. The returned 0 satisfies an
    // upper limit on the size, leaving the error checks to decide.
    work();
    return 0;
#endif
}

QByteArray emptyObjects(int count)
{
    QByteArray text = "[";
    // Two bytes per object, a comma between neighbours and two brackets make 3 * count + 1 bytes,
    // so the buffer is not regrown. For 100000 objects that is 300001.
    text.reserve(count * 3 + 2);
    for (int i = 0; i < count; ++i)
        text += i ? ",{}" : "{}";
    text += ']';
    return text;
}

TEST(JsonMemory, AListThatWouldFanOutIsRefusedBeforeItIsMade)
{
    // 300 kB of text that would become 400 MB of records.
    const QByteArray text = emptyObjects(100000);
    // Runs one decode under the watcher and hands back its error, or nothing if it succeeded.
    // Catching inside the measured work keeps the watcher's switch in order.
    const auto refused = [&](auto decodeIt) {
        std::optional<DecodingError> error;
        const std::size_t largest = largestAllocationDuring([&] {
            try {
                decodeIt();
            } catch (const DecodingError &e) {
                error = e;
            }
        });
        // The limit is 8 MiB. Reserving 100000 records in one piece would ask for over 400 MB, so
        // a refusal that came after the reservation would show up here.
        EXPECT_LT(largest, std::size_t(8) << 20);
        return error;
    };
    const auto inPlace = refused([&] { (void)json::decode<std::vector<Sparse>>(text); });
    ASSERT_TRUE(inPlace) << "decoded or failed otherwise";
    EXPECT_EQ(inPlace->kind(), ErrorKind::dataCorrupted);
    EXPECT_TRUE(QByteArray(inPlace->what()).contains("too large")) << inPlace->what();
    // Here the list itself would hold pointers alone, so the cost lies in the records behind them
    // and has to be counted too. The next call repeats this for writable records, which use
    // another codec.
    const auto shared = refused([&] { (void)json::decode<std::vector<std::shared_ptr<const Sparse>>>(text); });
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->kind(), ErrorKind::dataCorrupted);
    const auto writable = refused([&] {
        (void)json::decode<std::vector<std::shared_ptr<Sparse>>, json::ListOf<json::SharedMutableCodec<Sparse>>>(text);
    });
    ASSERT_TRUE(writable);
    EXPECT_EQ(writable->kind(), ErrorKind::dataCorrupted);

    // A tolerant field hides ordinary failures, never a decode that ran out of room.
    const QByteArray lenient = QByteArray(R"({"items":)") + emptyObjects(100000) + '}';
    // If the tolerant field treated this as an ordinary failure, the decode would return an empty
    // list and the caller could not tell it from a real one. The line below shows the ordinary
    // case: a 5 in place of the list does give an empty one.
    EXPECT_THROW((void)json::decode<Lenient>(lenient), DecodingError);
    EXPECT_TRUE(json::decode<Lenient>(R"({"items":5})").items.empty());

    // The same records in realistic numbers decode as before.
    EXPECT_EQ(json::decode<std::vector<Sparse>>(emptyObjects(1000)).size(), 1000u);
}

// Stands for a row of common density: about 100 bytes of text for six fields, the opposite of the
// lists of zeroes and empty objects.
struct EverydayRow {
    std::int64_t id = 0;
    QString name;
    QString day;
    QString start;
    QString end;
    bool published = false;
    static const json::Fields<EverydayRow> &jsonFields()
    {
        static const json::Fields<EverydayRow> f("EverydayRow",
            {json::required("id", &EverydayRow::id), json::required("name", &EverydayRow::name),
                json::required("day", &EverydayRow::day), json::required("start", &EverydayRow::start),
                json::required("end", &EverydayRow::end), json::required("published", &EverydayRow::published)});
        return f;
    }
};

QByteArray zeroes(qsizetype bytes)
{
    // Starts as commas, then puts zeroes at the odd places and brackets at the ends. An odd length
    // gives valid JSON: 7 bytes become [0,0,0]. With an even length the closing bracket would
    // replace a zero and leave a comma before it, so callers that want the list read must pass an
    // odd one.
    QByteArray text(bytes, ',');
    text[0] = '[';
    for (qsizetype i = 1; i < text.size(); i += 2)
        text[i] = '0';
    text[text.size() - 1] = ']';
    return text;
}

TEST(JsonMemory, ALargeAnswerOfTinyValuesIsRefusedBeforeTheParserSpendsOnIt)
{
    // 2 MB of zeroes would cost the parser about 26 MB; the refusal comes before any of it.
    const QByteArray dense = zeroes(qsizetype(2) << 20);
    std::optional<DecodingError> error;
    const std::size_t largest = largestAllocationDuring([&] {
        try {
            (void)json::decode<std::vector<std::int64_t>>(dense);
        } catch (const DecodingError &e) {
            error = e;
        }
    });
    ASSERT_TRUE(error) << "read";
    EXPECT_EQ(error->kind(), ErrorKind::dataCorrupted);
    EXPECT_TRUE(QByteArray(error->what()).contains("memory budget")) << error->what();
    // The limit is the size of the text itself, 2 MiB, so not even a copy of the text may be made
    // before the refusal.
    EXPECT_LT(largest, std::size_t(dense.size()));

    // The same values in an everyday amount, and a large answer of everyday density, read.
    EXPECT_EQ(json::decode<std::vector<std::int64_t>>(zeroes(100001)).size(), 50000u);
    QByteArray records = "[";
    // A record takes 100 bytes and a comma, so 3 MiB holds about 31,000 of them, well over the
    // 20,000 asked for. The identifiers start at 100000 to keep the width the same.
    for (int i = 0; records.size() < (qsizetype(3) << 20); ++i)
        records += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(100000 + i)
            + R"(,"name":"Ann Example","day":"2024-07-04","start":"09:30","end":"17:45","published":true})";
    records += ']';
    EXPECT_GT(json::decode<std::vector<EverydayRow>>(records).size(), 20000u);
}

// A list of `element` repeated past the size at which an answer gets a parser of its own.
QByteArray largeListOf(const QByteArray &element)
{
    QByteArray text = "[" + element;
    // Stops at the first length of 3 MiB or more, so the result may exceed it by one element and
    // the bracket.
    while (text.size() < (qsizetype(3) << 20))
        text += ',' + element;
    return text + ']';
}

TEST(JsonMemory, ALargeAnswerReadsAsAnEverydayOne)
{
    // Escapes and texts beyond ASCII: every element decodes as the lone one does.
    const QByteArray row
        = R"({"id":7,"name":"Ann \"Ex\" \u00e9 \ud83d\ude00","day":"2024-07-04","start":"09:30","end":"17:45","published":true})";
    const auto one = json::decode<EverydayRow>(row);
    EXPECT_EQ(one.name, u"Ann \"Ex\" \u00e9 \U0001F600"_s);
    const auto rows = json::decode<std::vector<EverydayRow>>(largeListOf(row));
    ASSERT_GT(rows.size(), 20000u);
    // Looks at the start, the middle and the end, since a parser that loses its place in a long
    // text goes wrong late.
    for (const EverydayRow &r : {rows.front(), rows[rows.size() / 2], rows.back()}) {
        EXPECT_EQ(r.id, one.id);
        EXPECT_EQ(r.name, one.name);
        EXPECT_EQ(r.day, one.day);
        EXPECT_EQ(r.end, one.end);
        EXPECT_TRUE(r.published);
    }

    // An integer past 64 bits is read again as a decimal, in a large answer as in a small one.
    const auto wide = json::decode<std::vector<double>>(largeListOf("18446744073709551616"));
    ASSERT_GT(wide.size(), 100000u);
    EXPECT_EQ(wide.back(), 18446744073709551616.0);

    // Text that is not JSON is refused with the same error.
    QByteArray cut = largeListOf(row);
    // Removes the closing bracket of the list and the closing brace of the last row. The fault
    // thus sits at the very end, after some 3 MiB of valid text.
    cut.chop(2);
    try {
        (void)json::decode<std::vector<EverydayRow>>(cut);
        ADD_FAILURE() << "read";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::dataCorrupted);
        EXPECT_EQ(e.debugDescription(), u"The given data was not valid JSON."_s);
    }
}

TEST(JsonMemory, ALargeAnswerThatOnlyLooksDenseIsRead)
{
    // Separators inside texts look like tiny values to the quick bound; the exact count clears the answer.
    const QByteArray note = '"' + QByteArray("a:").repeated(500) + '"';
    QByteArray text = "[";
    std::size_t notes = 0;
    for (; text.size() < (qsizetype(2) << 20); ++notes)
        text += (notes ? "," : "") + note;
    text += ']';
    const auto decoded = json::decode<std::vector<QString>>(text);
    ASSERT_EQ(decoded.size(), notes);
    EXPECT_EQ(decoded.back().size(), 1000);
}

// The quick bound byte by byte: every quote, every structural character (inside texts too), and a
// scalar at every other byte that does not follow a byte a scalar goes on with.
std::size_t footprintBoundByteByByte(std::string_view text)
{
    const auto structural = [](char c) { return c == '{' || c == '[' || c == '}' || c == ']' || c == ',' || c == ':'; };
    // The cast makes bytes from 0x80 up compare as large values; as a signed char they would fall
    // below the blank. Control characters and blanks do not continue a scalar.
    const auto continuesScalar
        = [&](char c) { return static_cast<unsigned char>(c) > 0x20 && c != '"' && !structural(c); };
    std::size_t quotes = 0, structurals = 0, opens = 0, scalars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        quotes += c == '"';
        structurals += structural(c);
        opens += c == '{' || c == '[';
        // A byte starts a scalar unless the one before it belongs to one. Blanks count as starts
        // too, and so do bytes inside texts, which can raise the result but not lower it.
        scalars += c != '"' && !structural(c) && !(i > 0 && continuesScalar(text[i - 1]));
    }
    // Rounds up, so an unpaired quote still counts as a text: three quotes make two.
    const std::size_t strings = (quotes + 1) / 2;
    // For [0,12] there are 6 bytes, 3 structural characters, 1 opening bracket and 2 scalars, the
    // 2 following the 1 without starting one. The result is 2 * 6 + 4 * (0 + 3 + 2) + 8 * (0 + 2 +
    // 4) = 80.
    return 2 * text.size() + 4 * (strings + structurals + scalars) + 8 * (strings + 2 * opens + 2 * scalars);
}

class QuickBound : public ::testing::TestWithParam<json::detail::ProcessorLevel> {};

TEST_P(QuickBound, NeverFallsBelowTheExactCount)
{
    // Below the exact count, the bound would let a dense answer through unchecked; it is counted sixteen
    // bytes at a time on the baseline processor and thirty-two with AVX2, each block taking the last byte
    // of the one before. Texts of JSON's bytes in any order and of every length around those blocks, so
    // that each kind of byte starts, ends and straddles a block.
    const json::detail::ProcessorLevel level = GetParam();
    // Running the wide variant on a processor without these instructions would crash the test
    // program, so the parameter is skipped at run time and shows up as skipped.
    if (level == json::detail::ProcessorLevel::wide && !json::detail::wideProcessorLevelAvailable())
        GTEST_SKIP() << "this processor has no AVX2";
    std::mt19937 rng(11);
    constexpr std::string_view alphabet = "\"\\{}[],: \n\t\raZ0-.e";
    for (std::size_t length = 1; length <= 140; ++length) {
        for (int round = 0; round < 40; ++round) {
            std::string text(length, ' ');
            for (char &c : text)
                c = alphabet[rng() % alphabet.size()];
            // The generated texts are mostly not valid JSON, which is fine here: both counts run
            // before the parser has judged the text. The first check ties the block-wise count to
            // the plain loop above, the second ties it to the exact count.
            const std::size_t bound = json::detail::parseFootprintBoundOf(text, level);
            EXPECT_EQ(bound, footprintBoundByteByByte(text)) << text;
            EXPECT_GE(bound, json::detail::parseFootprintOf(text)) << text;
        }
    }
    for (const std::string_view row : {R"([{"id":1,"name":"Ann","tags":["a","b"],"ok":true,"n":null}])",
             R"({"a":"x\"y:z,","b":[1,-2.5e3,{"c":{}}],"d":false})", "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]"}) {
        // Leading blanks from 0 to 69 move the row across every position within a 16-byte and a
        // 32-byte block, so each of its quotes and escapes meets a block border at some point.
        for (std::size_t lead = 0; lead < 70; ++lead) {
            const std::string text = std::string(lead, ' ') + std::string(row);
            EXPECT_GE(json::detail::parseFootprintBoundOf(text, level), json::detail::parseFootprintOf(text)) << text;
        }
    }
    // A text long enough for a lane to count past 255 rounds of blocks, where the lanes are summed.
    std::string longText;
    // 40000 bytes are 2500 blocks of sixteen or 1250 of thirty-two, several times the 255 that a
    // byte-wide counter can hold.
    while (longText.size() < 40000)
        longText += alphabet[rng() % alphabet.size()];
    EXPECT_EQ(json::detail::parseFootprintBoundOf(longText, level), footprintBoundByteByByte(longText));
}

INSTANTIATE_TEST_SUITE_P(JsonMemory, QuickBound,
    ::testing::Values(json::detail::ProcessorLevel::baseline, json::detail::ProcessorLevel::wide),
    [](const auto &info) { return info.param == json::detail::ProcessorLevel::wide ? "avx2" : "baseline"; });

// A large list of zeroes followed by blanks. With an empty text as its last element its count comes to
// exactly eight times its size; without it, to two bytes past, the least a list of values can be over.
QByteArray zeroesWithBlanks(bool emptyTextLast)
{
    // 400000 zeroes with their commas and the opening bracket take 800000 bytes, and blanks and a
    // bracket bring the text to 1600003. Weighted as in footprintBoundByteByByte, but with blanks
    // uncounted, that gives 3200006 + 3200004 + 6400016 = 12800026, two more than 8 * 1600003. The
    // empty text adds 3 bytes, a comma and a string: 12800048, exactly 8 * 1600006. Changing any
    // of these numbers moves the text off the edge.
    constexpr qsizetype zeroes = 400000;
    QByteArray text = "[0";
    text.reserve(5 * zeroes);
    for (qsizetype i = 1; i < zeroes; ++i)
        text += ",0";
    if (emptyTextLast)
        text += ",\"\"";
    text += QByteArray(2 * zeroes + 2, ' ') + ']';
    return text;
}

TEST(JsonMemory, TheBudgetHoldsAtItsEdge)
{
    const QByteArray atTheBudget = zeroesWithBlanks(true);
    const QByteArray past = zeroesWithBlanks(false);
    const std::string_view atText(atTheBudget.constData(), std::size_t(atTheBudget.size()));
    const std::string_view pastText(past.constData(), std::size_t(past.size()));
    ASSERT_GT(atTheBudget.size(), qsizetype(1) << 20);
    // Checks the arithmetic of the builder first. If the weights change, the test stops here
    // instead of passing with texts that no longer lie at the edge.
    ASSERT_EQ(json::detail::parseFootprintOf(atText), 8 * atText.size());
    ASSERT_EQ(json::detail::parseFootprintOf(pastText), 8 * pastText.size() + 2);

    // Equality with the budget is still allowed. The elements are the 400000 zeroes and the empty
    // text.
    EXPECT_EQ(json::Document(atTheBudget).root().arraySize(), 400001u);
    try {
        (void)json::Document(past);
        ADD_FAILURE() << "read";
    } catch (const DecodingError &e) {
        EXPECT_TRUE(QByteArray(e.what()).contains("memory budget")) << e.what();
    }
}

// A codec whose decode fails the way an exhausted allocator does. The other two functions complete
// the codec's interface.
struct Exploding {
    static int decode(const json::Value &, json::Decoder &) { throw std::bad_alloc(); }
    static void encode(const int &, json::Writer &w) { w.null(); }
    static void describe(const int &, QString &, bool) {}
};

// Fails with a standard exception that carries a message, so the test can check that the message
// reaches the caller.
struct Failing {
    static int decode(const json::Value &, json::Decoder &) { throw std::out_of_range("exponent out of range"); }
    static void encode(const int &, json::Writer &w) { w.null(); }
    static void describe(const int &, QString &, bool) {}
};

// Callers of decode handle a single error type, so exceptions from inside a codec have to be
// converted. One codec is used directly and one through a list, which covers a failure at the root
// and one below it.
TEST(JsonMemory, NothingButTheFacadesErrorLeavesADecode)
{
    try {
        (void)json::decode<int, Exploding>("1");
        ADD_FAILURE() << "no error";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::dataCorrupted);
    }
    try {
        (void)json::decode<std::vector<int>, json::ListOf<Failing>>("[1]");
        ADD_FAILURE() << "no error";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::dataCorrupted);
        // The original reason must survive the conversion, otherwise the log would show that
        // something failed but not what.
        EXPECT_TRUE(QByteArray(e.what()).contains("exponent out of range")) << e.what();
    }
}

TEST(JsonWriter, EscapesAndNesting)
{
    json::Writer w;
    // Commas and colons are not written by the caller: the writer has to place them between
    // members and elements, also after a nested object and after raw text.
    w.beginObject();
    w.key("a\"b");
    w.beginArray();
    w.string(u"\u0001\u001f\b\f\r/\u00e9"_s);
    // Half of a surrogate pair has no UTF-8 form, so the replacement character, bytes EF BF BD, is
    // written and the output stays valid.
    w.string(QString(QChar(0xD800))); // lone surrogate
    w.string(std::string_view("\x7f\xE2\x82\xAC"));
    w.beginObject();
    w.endObject();
    w.null();
    // Goes into the output unchanged, so the caller must pass complete JSON.
    w.raw("{\"r\":1}");
    w.endArray();
    w.key("b");
    w.boolean(false);
    w.endObject();
    EXPECT_EQ(w.take(),
        QByteArray("{\"a\\\"b\":[\"\\u0001\\u001f\\b\\f\\r/"
                   "\xC3\xA9\",\"\xEF\xBF\xBD\",\"\x7f\xE2\x82\xAC\",{},null,{\"r\":1}],\"b\":false}"));

    json::Writer bad;
    // Malformed bytes are an error, in contrast to the lone surrogate above, which is replaced.
    EXPECT_THROW(bad.string(std::string_view("\xC3\x28")), json::EncodingError);
}

// ---------------------------------------------------------------- documents

TEST(JsonDocument, DocumentsStayValidWhileOthersAreParsed)
{
    std::vector<json::Document> docs;
    for (int i = 0; i < 8; ++i)
        docs.emplace_back(
            QByteArray(QByteArray("{\"n\":") + QByteArray::number(i) + ",\"s\":\"v" + QByteArray::number(i) + "\"}"));
    // Reading starts after all eight are parsed. A document that shared a buffer with a later one
    // would show the later number, and the growth of the vector has moved the early ones as well.
    for (int i = 0; i < 8; ++i) {
        json::ObjectCursor c(docs[std::size_t(i)].root());
        std::string_view key;
        json::Value v;
        ASSERT_TRUE(c.next(key, v));
        EXPECT_EQ(key, "n");
        EXPECT_EQ(v.int64Value(), i);
        ASSERT_TRUE(c.next(key, v));
        EXPECT_EQ(v.stringView(), "v" + std::to_string(i));
        // The end of the object is reported by a false result, after exactly two members.
        EXPECT_FALSE(c.next(key, v));
    }
    // A moved document keeps its values.
    json::Document moved = std::move(docs.front());
    // Values are taken from the new owner; the element left in the vector is not used again.
    EXPECT_EQ(moved.root().rawJson(), QByteArray(R"({"n":0,"s":"v0"})"));
}

// A text is parsed where it lies when the bytes the parser reads past its end are readable, and copied
// first when they are not: texts ending at every distance from an unreadable page, each followed by bytes
// that would change the answer if they were taken for part of it.
TEST(JsonDocument, TextsEndingNearAnUnreadablePageReadTheSameWhereverTheyLie)
{
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    void *mapped = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto *bytes = static_cast<char *>(mapped);
    // The first page stays readable and the second traps, so a read past the boundary ends the
    // test program at once instead of going unnoticed.
    ASSERT_EQ(::mprotect(bytes + page, page, PROT_NONE), 0);
    struct Case {
        std::string_view text;
        std::string_view after; // what lies behind the text in memory
        QByteArray read; // the document as read back, empty for a refused text
    };
    // What follows is chosen to continue the text: "123" followed by 456 would read as 123456. The
    // last two texts are incomplete and become valid with the bytes behind them, {"a":12 turning
    // into {"a":123}, so accepting one proves that foreign bytes were used.
    const Case cases[] = {
        {R"([1,2,3])", ",4]", "[1,2,3]"},
        {R"({"a":"x","n":12})", "3}", R"({"a":"x","n":12})"},
        {"123", "456", "123"},
        {"true", "ly", "true"},
        {R"({"a":12)", "3}", ""},
        {R"(["abc)", "def\"]", ""},
    };
    for (const Case &c : cases) {
        // From the text's end at the page's last byte (nothing readable behind it) to well clear of the page.
        for (std::size_t gap = 0; gap <= 2 * 64 + 2; ++gap) {
            // Clears the previous round. The filler is a digit and not a blank, so that it too
            // would lengthen a number it was taken to belong to.
            std::memset(bytes, '7', page);
            // The text ends gap bytes before the border: with a gap of 0 its last byte is the last
            // one of the page.
            char *start = bytes + page - gap - c.text.size();
            std::memcpy(start, c.text.data(), c.text.size());
            // Cut to the gap, because the copy must not run into the protected page.
            std::memcpy(start + c.text.size(), c.after.data(), std::min(c.after.size(), gap));
            const QByteArrayView view(start, qsizetype(c.text.size()));
            SCOPED_TRACE(testing::Message() << c.text << " ending " << gap << " bytes before the page");
            if (c.read.isEmpty()) {
                EXPECT_THROW((void)json::Document(view), DecodingError);
            } else {
                EXPECT_EQ(json::Document(view).root().rawJson(), c.read);
            }
        }
    }
    ::munmap(mapped, 2 * page);
}

TEST(JsonDocument, ParsesOnManyThreads)
{
    std::vector<std::thread> threads;
    std::atomic<int> failures = 0;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop variable changes and ends while the threads run.
        // The identifiers t * 1000 + i differ between threads, so an answer read from another
        // thread's buffer shows up as a wrong number.
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 200; ++i) {
                const QByteArray bytes
                    = QByteArray(R"({"id":)") + QByteArray::number(t * 1000 + i) + R"(,"name":"n","status":"open"})";
                // Counts in an atomic and lets the main thread do the checking after the joins.
                if (json::decode<Sample>(bytes).id != t * 1000 + i)
                    ++failures;
            }
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
}

// The large parser kept between answers that come back to back, with a timer the test runs out itself.
class KeptParser : public ::testing::Test {
protected:
    // Replaces waiting by a counter: a restart is only noted, and the test decides when the time
    // is up. It holds a reference to the fixture's counter, so it must be gone before the fixture
    // is.
    class ExpiringTimer final : public json::detail::KeptParserTimer {
    public:
        explicit ExpiringTimer(int &restarts) : m_restarts(restarts) {}
        void restart() override { ++m_restarts; }
        // The wait runs out with no answer in between.
        static void expire() { json::detail::releaseKeptParser(); }

    private:
        int &m_restarts;
    };

    void SetUp() override
    {
        // Keeps the timer that was installed before. The release that follows clears a parser left
        // by an earlier test, so each test starts with nothing kept and with restarts at zero.
        m_previous = json::detail::replaceKeptParserTimer(std::make_unique<ExpiringTimer>(restarts));
        ExpiringTimer::expire();
    }
    void TearDown() override
    {
        // Frees the parser first and then puts the old timer back. Dropping the returned timer
        // destroys the counting one while its counter still exists.
        ExpiringTimer::expire();
        (void)json::detail::replaceKeptParserTimer(std::move(m_previous));
    }

    // A list of `bytes` bytes of integers, each `n` being n.
    static QByteArray integers(qsizetype bytes)
    {
        QByteArray out = "[";
        // Seven digits and a bracket or comma make 8 bytes per number, and the closing bracket
        // adds one. Size divided by 8, rounded down, is therefore the number of elements: 2 MiB
        // gives 2097153 bytes and 262144 numbers. This needs seven-digit values, so fewer than
        // nine million of them.
        for (int i = 0; out.size() < bytes; ++i)
            out += (i ? "," : "") + QByteArray::number(1000000 + i);
        return out + ']';
    }

    int restarts = 0;

private:
    std::unique_ptr<json::detail::KeptParserTimer> m_previous;
};

TEST_F(KeptParser, ReadsTheNextLargeAnswerAndIsFreedOnceIdle)
{
    const QByteArray first = integers(qsizetype(2) << 20);
    const QByteArray second = integers(qsizetype(3) << 19);
    EXPECT_EQ(json::decode<std::vector<std::int64_t>>(first).size(), std::size_t(first.size() / 8));
    const std::size_t kept = json::detail::keptParserCapacity();
    // The kept parser must have room for at least the text it has just read, or it would be of no
    // use for the next one of that size.
    EXPECT_GE(kept, std::size_t(first.size()));
    EXPECT_EQ(restarts, 1);
    {
        // A document reading with it holds it: the wait running out then frees nothing under it.
        const json::Document doc(second);
        // Zero means that none is waiting, as the document has taken it. The release below
        // therefore finds nothing to free.
        EXPECT_EQ(json::detail::keptParserCapacity(), 0u);
        ExpiringTimer::expire();
        EXPECT_EQ(doc.root().arraySize(), std::size_t(second.size() / 8));
        json::Value last;
        json::ArrayCursor cursor(doc.root());
        // Walks to the end to show that the values are still readable after the release, and not
        // merely the stored count.
        for (json::Value v; cursor.next(v);)
            last = v;
        EXPECT_EQ(last.int64Value(), 1000000 + std::int64_t(second.size() / 8) - 1);
    }
    // The same capacity as before: a text of 1.5 MiB reused the parser made for 2 MiB, and it came
    // back when the document ended, which restarted the timer a second time.
    EXPECT_EQ(json::detail::keptParserCapacity(), kept);
    EXPECT_EQ(restarts, 2);
    ExpiringTimer::expire();
    EXPECT_EQ(json::detail::keptParserCapacity(), 0u);
    // Small answers keep to their thread's own parsers.
    EXPECT_EQ(json::decode<std::vector<std::int64_t>>(QByteArray("[1,2,3]")).size(), 3u);
    EXPECT_EQ(json::detail::keptParserCapacity(), 0u);
    // Still two: the small answer neither took the kept parser nor started a wait for one.
    EXPECT_EQ(restarts, 2);
}

// A copy of a text placed so that the parser may read it where it lies: the bytes it reads past the end
// lie in the same allocation and in the page of the text's last byte.
class TextInPlace {
public:
    explicit TextInPlace(const QByteArray &text)
        : m_storage(std::make_unique<char[]>(std::size_t(text.size()) + 2 * page))
    {
        // Addresses are handled as numbers, since the position within a page has to be computed.
        const auto base = reinterpret_cast<std::uintptr_t>(m_storage.get());
        const std::size_t size = std::size_t(text.size());
        // The last byte at the start of a page.
        const std::size_t offset = (page - (base + size - 1) % page) % page;
        std::memset(m_storage.get(), ' ', size + 2 * page);
        std::memcpy(m_storage.get() + offset, text.constData(), size);
        // Refers to the storage without copying; a copy would end up somewhere else and undo the
        // placement. The view is valid as long as this object lives.
        m_bytes = QByteArray::fromRawData(m_storage.get() + offset, text.size());
    }
    [[nodiscard]] const QByteArray &bytes() const { return m_bytes; }

private:
    static constexpr std::size_t page = 4096;
    std::unique_ptr<char[]> m_storage;
    QByteArray m_bytes;
};

TEST_F(KeptParser, HoldsAnswersToTheSameBudget)
{
    const TextInPlace atTheBudget(zeroesWithBlanks(true));
    const TextInPlace past(zeroesWithBlanks(false));
    QByteArray denseInvalid = zeroesWithBlanks(false);
    // The byte before the closing bracket is a blank, and FF does not occur in UTF-8. The text is
    // thus over the budget and malformed at once.
    denseInvalid[denseInvalid.size() - 2] = '\xff';
    const TextInPlace invalidDense(denseInvalid);
    QByteArray everydayInvalid = integers(atTheBudget.bytes().size());
    // The third byte from the end is a digit of the last number, so this text has everyday density
    // and is malformed near its end.
    everydayInvalid[everydayInvalid.size() - 3] = '\xff';
    const TextInPlace invalidEveryday(everydayInvalid);
    const TextInPlace everyday(integers(atTheBudget.bytes().size()));

    (void)json::decode<std::vector<std::int64_t>>(integers(atTheBudget.bytes().size() + 4096));
    const std::size_t kept = json::detail::keptParserCapacity();
    // The decode above used a text 4096 bytes longer than the largest one below, so the kept
    // parser has room for all of them and is reused instead of replaced.
    ASSERT_GE(kept, std::size_t(atTheBudget.bytes().size()));

    const auto values = json::decode<std::vector<std::int64_t>>(everyday.bytes());
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 1000000 + std::int64_t(values.size()) - 1);
    EXPECT_EQ(json::Document(atTheBudget.bytes()).root().arraySize(), 400001u);
    const struct {
        const char *name;
        const QByteArray &text;
        const char *error;
    } refused[] = {
        {"past the budget", past.bytes(), "memory budget"},
        {"dense and not valid", invalidDense.bytes(), "memory budget"},
        {"everyday and not valid", invalidEveryday.bytes(), "not valid JSON"},
    };
    for (const auto &c : refused) {
        try {
            (void)json::Document(c.text);
            ADD_FAILURE() << c.name << ": read";
        } catch (const DecodingError &e) {
            EXPECT_TRUE(QByteArray(e.what()).contains(c.error)) << c.name << ": " << e.what();
        }
        // A refusal gives the parser back for the next answer.
        EXPECT_EQ(json::detail::keptParserCapacity(), kept) << c.name;
    }
}

TEST_F(KeptParser, IsReplacedForALargerAnswerAndNeverKeptPastItsBound)
{
    const QByteArray smaller = integers(qsizetype(3) << 19);
    const QByteArray larger = integers(qsizetype(3) << 20);
    const QByteArray largest = integers(qsizetype(9) << 20);
    (void)json::decode<std::vector<std::int64_t>>(smaller);
    ASSERT_GE(json::detail::keptParserCapacity(), std::size_t(smaller.size()));
    const auto decoded = json::decode<std::vector<std::int64_t>>(larger);
    EXPECT_EQ(decoded.back(), 1000000 + std::int64_t(larger.size() / 8) - 1);
    EXPECT_GE(json::detail::keptParserCapacity(), std::size_t(larger.size()));
    (void)json::decode<std::vector<std::int64_t>>(largest);
    // The kept parser of 3 MiB was too small for 9 MiB, and the one made for 9 MiB is not kept.
    // Nothing remains, so a single huge answer does not hold its memory afterwards.
    EXPECT_EQ(json::detail::keptParserCapacity(), 0u);
}

TEST_F(KeptParser, LargeAnswersReadAtOnceOnSeveralThreadsEachGetAParser)
{
    std::vector<std::thread> threads;
    std::atomic<int> failures = 0;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&failures] {
            for (int i = 0; i < 3; ++i) {
                // At least 1.25 MiB, growing by 4096 bytes per round. The threads want a parser at
                // the same time and just one can be kept, so the others need their own.
                const QByteArray bytes = integers((qsizetype(5) << 18) + qsizetype(4096) * i);
                const json::Document doc(bytes);
                if (doc.root().arraySize() != std::size_t(bytes.size() / 8))
                    ++failures;
            }
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
    // After the joins one of the parsers has been kept; which thread it came from does not matter.
    EXPECT_GT(json::detail::keptParserCapacity(), 0u);
}

TEST(JsonDocument, CursorsOnOtherKindsAreEmpty)
{
    const json::Document doc(QByteArrayView("[1,{\"a\":2}]"));
    json::Value first;
    json::ArrayCursor c(doc.root());
    ASSERT_TRUE(c.next(first));
    // A cursor over a value of the wrong kind simply ends at once, so callers can loop without
    // testing the kind first. Here the value is the number 1.
    json::ArrayCursor notArray(first);
    json::Value v;
    EXPECT_FALSE(notArray.next(v));
    json::ObjectCursor notObject(first);
    std::string_view k;
    EXPECT_FALSE(notObject.next(k, v));
    EXPECT_TRUE(json::Value().isNull());
}

// ---------------------------------------------------------------- descriptions

TEST(JsonDescription, ListsFieldsInOrder)
{
    Sample s;
    s.id = 7;
    s.name = u"Ann"_s;
    s.tags = std::vector<std::int64_t>{1, 2};
    s.trades = std::vector<Trade>{{3, {{u"done \"now\""_s, std::nullopt}}}};
    s.flag = true;
    s.localNote = u"kept"_s;
    s.token = u"secret-value"_s;
    // At the top level a text is printed bare, as in "name: Ann", while inside a nested record it
    // is quoted and its quotes are escaped. Empty optionals print as nil, the local field is
    // listed, and the token shows neither its value nor its JSON key.
    EXPECT_EQ(json::recordDescription(s),
        u"***** Sample *****\n"
        "id: 7\n"
        "name: Ann\n"
        "status: open\n"
        "note: nil\n"
        "tags: [1, 2]\n"
        "trades: [Trade(id: 3, pickups: [Pickup(status: \"done \\\"now\\\"\", count: nil)])]\n"
        "level: nil\n"
        "flag: true\n"
        "localNote: kept\n"
        "token: <redacted>\n"_s);
}

TEST(JsonDescription, SharedMapsNumbersAndDates)
{
    Holder h;
    h.main = std::make_shared<const Pickup>(Pickup{u"x"_s, 2});
    h.counts = {{u"a"_s, 1}};
    EXPECT_EQ(json::recordDescription(h),
        u"***** Holder *****\nmain: Pickup(status: \"x\", count: 2)\ncounts: [\"a\": 1]\n"_s);
    h.main = nullptr;
    h.counts.clear();
    // A null record prints as nil and an empty map as [:], which keeps it distinct from an empty
    // list.
    EXPECT_EQ(json::recordDescription(h), u"***** Holder *****\nmain: nil\ncounts: [:]\n"_s);

    Numbers n;
    n.dbl = 1e16;
    n.flt = 0.1f;
    // The fraction .75 is cut in the printed date, which ends in 01:46:40; the value itself keeps
    // it.
    n.at = kv::Instant::fromSecondsSince1970(1000000000.75);
    n.u64 = 18446744073709551615u;
    EXPECT_EQ(json::recordDescription(n),
        u"***** Numbers *****\ni32: nil\ni64: nil\nu64: 18446744073709551615\ndbl: 1e+16\n"
        "flt: 0.1\nat: 2001-09-09 01:46:40 +0000\nflag: nil\n"_s);
}

} // namespace

namespace {

// A record whose codec adds to what its table reads: a key made from the fields read.
struct KeyedRow {
    // key is a local field, so reading the table leaves it empty. A filled key therefore proves
    // that the codec below was used.
    std::int64_t id = 0;
    QString key;

    static const json::Fields<KeyedRow> &jsonFields()
    {
        static const json::Fields<KeyedRow> f(
            "KeyedRow", {json::required("id", &KeyedRow::id), json::local("key", &KeyedRow::key)});
        return f;
    }
};

} // namespace

// Stands outside the unnamed namespace because a specialisation has to be declared in a namespace
// that encloses the template. It must also come before the first use of the codec for this type,
// hence the break in the namespace here.
template <> struct kv::json::Codec<KeyedRow> {
    static KeyedRow decode(const Value &v, Decoder &d)
    {
        KeyedRow row;
        KeyedRow::jsonFields().decodeInto(row, v, d);
        // Needs the id, so it has to follow decodeInto; before it, the id would still be 0 and
        // each key would read "row 0".
        row.key = u"row "_s + QString::number(row.id);
        return row;
    }
    static void encode(const KeyedRow &v, Writer &w) { KeyedRow::jsonFields().encode(v, w); }
    static void describe(const KeyedRow &v, QString &out, bool) { KeyedRow::jsonFields().describeInline(v, out); }
};

namespace {

TEST(JsonDecode, ARecordWithACodecOfItsOwnGoesThroughItInListsAndSharedRecords)
{
    // Lists and shared records decode plain records in place; this one must still get its key, in a
    // short list and in one long enough for its shared records to be made together.
    for (const QByteArray &text :
        {QByteArray(R"([{"id":1},{"id":2}])"), QByteArray(R"([{"id":1},{"id":2},{"id":3}])")}) {
        const auto rows = json::decode<std::vector<KeyedRow>>(text);
        // Stops before the elements are indexed if the list came back too short.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1].key, u"row 2"_s);
        const auto fixed = json::decode<std::vector<std::shared_ptr<const KeyedRow>>>(text);
        ASSERT_GE(fixed.size(), 2u);
        EXPECT_EQ(fixed[0]->key, u"row 1"_s);
        // Writable shared records go through a different codec than constant ones, so the third
        // way of holding a record is checked separately.
        const auto writable
            = json::decode<std::vector<std::shared_ptr<KeyedRow>>, json::ListOf<json::SharedMutableCodec<KeyedRow>>>(
                text);
        ASSERT_GE(writable.size(), 2u);
        EXPECT_EQ(writable[1]->key, u"row 2"_s);
    }
}

struct Pair {
    std::int64_t id = 0;
    QString name;
    static const json::Fields<Pair> &jsonFields()
    {
        static const json::Fields<Pair> f(
            "Pair", {json::required("id", &Pair::id), json::required("name", &Pair::name)});
        return f;
    }
};

QByteArray pairs(int count)
{
    QByteArray text = "[";
    // Makes the position, the id and the digits of the name agree: element 3 is
    // {"id":3,"name":"n3"}. A record that got its neighbour's values is visible in either member.
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + R"({"id":)"_ba + QByteArray::number(i) + R"(,"name":"n)"_ba + QByteArray::number(i)
            + "\"}";
    return text + ']';
}

TEST(JsonDecode, SharedRecordsOfALongListAreMadeTogetherAndEachStaysItsOwn)
{
    using Writable = std::vector<std::shared_ptr<Pair>>;
    using WritableCodec = json::ListOf<json::SharedMutableCodec<Pair>>;
    // Covers the empty list, the single record, the short lengths around the point where records
    // begin to be made together, and a long list.
    for (const int count : {0, 1, 2, 3, 200}) {
        SCOPED_TRACE(count);
        const QByteArray text = pairs(count);
        auto fixed = json::decode<std::vector<std::shared_ptr<const Pair>>>(text);
        Writable writable = json::decode<Writable, WritableCodec>(text);
        ASSERT_EQ(fixed.size(), std::size_t(count));
        ASSERT_EQ(writable.size(), std::size_t(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(fixed[std::size_t(i)]->id, i);
            EXPECT_EQ(writable[std::size_t(i)]->name, u"n"_s + QString::number(i));
        }
        // The checks below compare two different elements, so shorter lists end here.
        if (count < 2)
            continue;
        // A change to one writable record is that record's alone.
        writable[0]->name = u"changed"_s;
        EXPECT_EQ(writable[1]->name, u"n1"_s);
        // A record kept from a list it outlives keeps its values.
        const std::shared_ptr<Pair> kept = writable.back();
        const std::shared_ptr<const Pair> keptFixed = fixed.front();
        writable = Writable();
        fixed = {};
        EXPECT_EQ(kept->id, count - 1);
        EXPECT_EQ(kept->name, u"n"_s + QString::number(count - 1));
        EXPECT_EQ(keptFixed->name, u"n0"_s);
    }
}

TEST(JsonDecode, AFailureInALongListOfSharedRecordsNamesItsElement)
{
    QByteArray text = pairs(50);
    // The digits with the comma occur once in the text, so a single element changes its number
    // into a text. As ids equal positions, the error must name [37].
    text.replace(R"("id":37,)", R"("id":"37",)");
    // Constant and writable records are decoded by different codecs and have to report the same
    // place and reason.
    for (const auto &decodeIt :
        std::vector<std::function<void()>>{[&] { (void)json::decode<std::vector<std::shared_ptr<const Pair>>>(text); },
            [&] {
                (void)json::decode<std::vector<std::shared_ptr<Pair>>, json::ListOf<json::SharedMutableCodec<Pair>>>(
                    text);
            }}) {
        try {
            decodeIt();
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError &e) {
            EXPECT_EQ(e.kind(), ErrorKind::typeMismatch);
            EXPECT_STREQ(e.what(), "typeMismatch at [37].id: Expected Int64 but found string instead.");
        }
    }
}

} // namespace
