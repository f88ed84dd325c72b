/*
 * Checks broadcast messages and the last-seen record: the JSON keys they use, encoding back to the
 * same text, the conversion of date strings to instants, and the errors for bad input. A message
 * whose creation date cannot be parsed reports the current moment, so those tests pin the device
 * clock with a small scope class. The failure table spoils the second of two messages and expects
 * the error to point at it.
 */
#include "dto/broadcast/broadcastmessagedto.h"
#include "dto/broadcast/broadcastmessageslastseendto.h"
#include "foundation/deviceenvironment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::BroadcastMessageDTO;
using kv::BroadcastMessagesLastSeenDTO;
using kv::Instant;
using kv::json::DecodingError;
using kv::json::ErrorKind;

namespace {

// The key order and the lack of spaces matter, because the encoder's output is compared with this
// text byte for byte.
constexpr const char *messageFixture
    = R"({"id":31,"msgContent":"Inventory tonight","msgName":"Heads up","msgType":1,"clientId":7,)"
      R"("createdDate":"2024-03-07T15:30:00.000Z","posterId":12,"expirationDate":"03/14/2024","msgActiveId":99})";

struct BroadcastFailCase {
    const char *name;
    const char *from; ///< replaced once in a list of two copies of the fixture
    const char *to;
    ErrorKind kind;
    const char *path;
};

/** Pins the device clock for the scope. */
class PinnedClock {
public:
    explicit PinnedClock(Instant at) : m_scope(withClock(at)) {}

private:
    // Starts from a copy of the current environment, so only the clock changes and the other
    // device settings stay as they were. It is static because it runs while the constructor is
    // still initializing m_scope.
    static kv::DeviceEnvironment withClock(Instant at)
    {
        kv::DeviceEnvironment environment = *kv::DeviceEnvironment::current();
        environment.clock = kv::fixedClock(at);
        return environment;
    }
    kv::ScopedDeviceEnvironment m_scope;
};

TEST(BroadcastMessageDTO, DecodesRenamedKeysAndEncodesThemInOrder)
{
    const auto message = kv::json::decode<BroadcastMessageDTO>(messageFixture);
    EXPECT_EQ(message.id, 31);
    EXPECT_EQ(message.message, u"Inventory tonight"_s);
    EXPECT_EQ(message.title, u"Heads up"_s);
    EXPECT_EQ(message.type, BroadcastMessageDTO::TypeDTO::warning);
    EXPECT_EQ(message.createdDateStr, u"2024-03-07T15:30:00.000Z"_s);
    EXPECT_EQ(message.expirationDate, u"03/14/2024"_s);
    EXPECT_EQ(message.activeId, 99);
    // 15:30 UTC on 7 March 2024 is 1709825400 seconds after the epoch.
    EXPECT_EQ(message.createdDate(), Instant::fromSecondsSince1970(1709825400));
    EXPECT_EQ(kv::json::encode(message), messageFixture);
    // The description labels the value with the member name title, not with the JSON key msgName.
    EXPECT_TRUE(kv::json::recordDescription(message).contains(u"title: Heads up\n"_s));
}

TEST(BroadcastMessageDTO, UnparsableCreationDateIsTheCurrentMoment)
{
    auto message
        = kv::json::decode<BroadcastMessageDTO>(QByteArray(messageFixture).replace("2024-03-07T15:30:00.000Z", ""));
    EXPECT_TRUE(message.createdDateStr.isEmpty());
    {
        PinnedClock clock(Instant::fromSecondsSince1970(1000));
        // The same message is asked under two clocks and must give 1000 and then 2000, so the
        // fallback is worked out at each call and not stored when decoding.
        EXPECT_EQ(message.createdDate(), Instant::fromSecondsSince1970(1000));
    }
    {
        PinnedClock clock(Instant::fromSecondsSince1970(2000));
        EXPECT_EQ(message.createdDate(), Instant::fromSecondsSince1970(2000));
        message.createdDateStr = u"2024-03-07T15:30:00Z"_s; // no milliseconds: does not match
        EXPECT_EQ(message.createdDate(), Instant::fromSecondsSince1970(2000));
    }
}

class BroadcastMessageDecodeFailure : public testing::TestWithParam<BroadcastFailCase> {};

TEST_P(BroadcastMessageDecodeFailure, FailsTheWholeList)
{
    const auto &c = GetParam();
    QByteArray json = QByteArray("[") + messageFixture + "," + messageFixture + "]";
    // Searching from the end changes the second copy and leaves the first valid. The expected
    // paths therefore start with [1], and one bad message is enough to lose the good one before
    // it.
    const qsizetype at = json.lastIndexOf(c.from);
    ASSERT_GE(at, 0) << c.from;
    json.replace(at, qsizetype(qstrlen(c.from)), c.to);
    try {
        (void)kv::json::decode<std::vector<BroadcastMessageDTO>>(json);
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
    }
}

// An unknown number such as type 2 is dataCorrupted, and the text "1" is typeMismatch. The case
// fieldNameAsKey shows that the C++ member name is no substitute for the JSON key msgContent.
INSTANTIATE_TEST_SUITE_P(All, BroadcastMessageDecodeFailure,
    testing::Values(
        BroadcastFailCase{"typeTwo", R"("msgType":1)", R"("msgType":2)", ErrorKind::dataCorrupted, "[1].msgType"},
        BroadcastFailCase{"typeAsText", R"("msgType":1)", R"("msgType":"1")", ErrorKind::typeMismatch, "[1].msgType"},
        BroadcastFailCase{"noActiveId", R"(,"msgActiveId":99)", "", ErrorKind::keyNotFound, "[1].msgActiveId"},
        BroadcastFailCase{"idAsText", R"("id":31)", R"("id":"31")", ErrorKind::typeMismatch, "[1].id"},
        BroadcastFailCase{"nullTitle", R"("Heads up")", "null", ErrorKind::valueNotFound, "[1].msgName"},
        BroadcastFailCase{
            "fieldNameAsKey", R"("msgContent")", R"("message")", ErrorKind::keyNotFound, "[1].msgContent"},
        BroadcastFailCase{
            "expiryAsNumber", R"("03/14/2024")", "1710374400", ErrorKind::typeMismatch, "[1].expirationDate"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BroadcastMessagesLastSeenDTO, ParsesTheMomentOrHasNone)
{
    const auto seen = kv::json::decode<BroadcastMessagesLastSeenDTO>(
        R"({"last_broadcast_date":"2024-03-07T10:30:00.000-05:00","lastSeenDateStr":"x"})");
    // 10:30 at five hours behind UTC is 15:30 UTC, the same instant as in the message fixture. The
    // offset in the text decides, not the device zone.
    EXPECT_EQ(seen.lastSeenDate(), Instant::fromSecondsSince1970(1709825400));
    // The unknown key lastSeenDateStr was ignored on decoding, so it does not come back here.
    EXPECT_EQ(kv::json::encode(seen), R"({"last_broadcast_date":"2024-03-07T10:30:00.000-05:00"})");

    const auto dateOnly = kv::json::decode<BroadcastMessagesLastSeenDTO>(R"({"last_broadcast_date":"2024-03-07"})");
    EXPECT_EQ(dateOnly.lastSeenDateStr, u"2024-03-07"_s);
    // Text without a time still decodes and is kept, but it yields no instant. This differs from
    // createdDate() of a message, which falls back to the current moment.
    EXPECT_FALSE(dateOnly.lastSeenDate().has_value());

    // The key must be present, not null, a string, and spelled as in the JSON; each document
    // breaks one of these rules.
    for (const char *json : {R"({})", R"({"last_broadcast_date":null})", R"({"last_broadcast_date":1709825400})",
             R"({"lastSeenDateStr":"2024-03-07T10:30:00.000Z"})"}) {
        EXPECT_THROW((void)kv::json::decode<BroadcastMessagesLastSeenDTO>(json), DecodingError) << json;
    }
}

} // namespace
