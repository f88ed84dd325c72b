/*
 * Checks the JSON contract of the offer records: which keys are required, which may be absent, the
 * exact bytes written, and the error reported for bad input. Most tests decode a literal, inspect
 * fields through members or getters, then encode and compare bytes, so key order and the omission
 * of empty optionals count as part of the contract. Failures surface as DecodingError, whose kind
 * and path a parameterized suite checks for lists. BulkViolationsDTO is additionally checked at
 * compile time for flags that cannot be assigned.
 */
#include "dto/offers/bulkoffermodeldto.h"
#include "dto/offers/bulkviolationsdto.h"
#include "dto/offers/offermodeldto.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::BulkOfferModelDTO;
using kv::BulkViolationsDTO;
using kv::EditReasonType;
using kv::OfferModelDTO;
using kv::json::DecodingError;
using kv::json::ErrorKind;

TEST(OfferModelDTO, WithoutOptionalKeysDecodesEmptyAndEncodesWithoutThem)
{
    // Written without spaces and in the encoder's key order, because the same literal serves as
    // input and as the expected output.
    constexpr const char *json = R"({"id":1,"clientId":2,"shiftId":3,"active":true,"otherEmployeeOffersCount":0})";
    const auto offer = kv::json::decode<OfferModelDTO>(json);
    // The four optionals are tested for presence, not content, so even an empty string stored in
    // one of them would fail here.
    EXPECT_FALSE(offer.reason || offer.reasonType || offer.reasonCode || offer.createdBy);
    EXPECT_TRUE(offer.active);
    EXPECT_EQ(kv::json::encode(offer), json);
}

TEST(OfferModelDTO, LowerCaseVoluntaryIsInvoluntaryAndRoundTrips)
{
    // The first record has an unknown key and lower-case "voluntary"; the second has an explicit
    // null for reason and places reasonType before it. Decoding must accept all of this.
    const auto offers = kv::json::decode<std::vector<OfferModelDTO>>(
        R"([{"id":10,"clientId":20,"shiftId":30,"reason":"Cover","reasonType":"voluntary","reasonCode":"C1",)"
        R"("createdBy":99,"active":false,"otherEmployeeOffersCount":4,"ignored":"x"},)"
        R"({"id":11,"clientId":20,"shiftId":31,"reasonType":"VOLUNTARY","reason":null,"active":true,"otherEmployeeOffersCount":1}])");
    // A fatal assertion, because the indexing below would be out of bounds on a shorter vector.
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].reasonType, EditReasonType::involuntary);
    EXPECT_EQ(offers[1].reasonType, EditReasonType::voluntary);
    EXPECT_FALSE(offers[1].reason.has_value());
    const QByteArray bytes = kv::json::encode(offers);
    // The output is normalized rather than echoed: "voluntary" comes back as "INVOLUNTARY", the
    // unknown key is gone, and the null reason is left out instead of being written as null.
    EXPECT_EQ(bytes,
        R"([{"id":10,"clientId":20,"shiftId":30,"reason":"Cover","reasonType":"INVOLUNTARY","reasonCode":"C1",)"
        R"("createdBy":99,"active":false,"otherEmployeeOffersCount":4},)"
        R"({"id":11,"clientId":20,"shiftId":31,"reasonType":"VOLUNTARY","active":true,"otherEmployeeOffersCount":1}])");
    const auto back = kv::json::decode<std::vector<OfferModelDTO>>(bytes);
    EXPECT_EQ(back[0].reasonCode, u"C1"_s);
    EXPECT_EQ(back[0].createdBy, 99);
    EXPECT_EQ(back[0].otherEmployeeOffersCount, 4);
    // Once normalized, the bytes are stable: decoding and encoding them again changes nothing.
    EXPECT_EQ(kv::json::encode(back), bytes);
}

struct OfferFailCase {
    const char *name;
    const char *json;
    ErrorKind kind;
    // Location of the failing value as DecodingError::pathString() renders it, with list indexes
    // in brackets, as in "[1].createdBy".
    const char *path;
};

class OfferDecodeFailure : public testing::TestWithParam<OfferFailCase> {};

// One bad element makes the decode of the whole vector throw; no partial list comes back.
TEST_P(OfferDecodeFailure, FailsTheList)
{
    const auto &c = GetParam();
    try {
        (void)kv::json::decode<std::vector<OfferModelDTO>>(c.json);
        // Reached only when decode returned normally. FAIL() records a fatal failure and returns
        // from the test body.
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
    }
}

// The kinds divide up as follows: an absent key is keyNotFound, null for a required value is
// valueNotFound, and a value of another JSON kind is typeMismatch. So "active":1 is not taken as
// true. In secondBad the first element is valid, which shows that the path carries the index of
// the element that failed.
INSTANTIATE_TEST_SUITE_P(All, OfferDecodeFailure,
    testing::Values(OfferFailCase{"noCount", R"([{"id":1,"clientId":2,"shiftId":3,"active":true}])",
                        ErrorKind::keyNotFound, "[0].otherEmployeeOffersCount"},
        OfferFailCase{"noActive", R"([{"id":1,"clientId":2,"shiftId":3,"otherEmployeeOffersCount":0}])",
            ErrorKind::keyNotFound, "[0].active"},
        OfferFailCase{"activeAsNumber",
            R"([{"id":1,"clientId":2,"shiftId":3,"active":1,"otherEmployeeOffersCount":0}])", ErrorKind::typeMismatch,
            "[0].active"},
        OfferFailCase{"reasonTypeAsNumber",
            R"([{"id":1,"clientId":2,"shiftId":3,"reasonType":1,"active":true,"otherEmployeeOffersCount":0}])",
            ErrorKind::typeMismatch, "[0].reasonType"},
        OfferFailCase{"nullId", R"([{"id":null,"clientId":2,"shiftId":3,"active":true,"otherEmployeeOffersCount":0}])",
            ErrorKind::valueNotFound, "[0].id"},
        OfferFailCase{"secondBad",
            R"([{"id":1,"clientId":2,"shiftId":3,"active":true,"otherEmployeeOffersCount":0},)"
            R"({"id":1,"clientId":2,"shiftId":3,"createdBy":"me","active":true,"otherEmployeeOffersCount":0}])",
            ErrorKind::typeMismatch, "[1].createdBy"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BulkOfferModelDTO, DecodesEncodesAndRequiresDuplicateIds)
{
    constexpr const char *json
        = R"({"id":5,"startDate":"2024-03-07","startTime":"09:00","duration":240,"jobId":1,)"
          R"("roleId":2,"locationId":3,"dayPartId":4,"totalCost":5100,"duplicateShiftIds":[5,6,7]})";
    // The fixture is wrapped in brackets to decode it as a one-element list. The outer QByteArray
    // forces a concrete byte array even where operator+ yields a string builder expression.
    const auto offers = kv::json::decode<std::vector<std::shared_ptr<const BulkOfferModelDTO>>>(
        QByteArray(QByteArray("[") + json + "]"));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->duplicateShiftIds(), (std::vector<std::int64_t>{5, 6, 7}));
    EXPECT_EQ(offers[0]->startTime(), u"09:00"_s);
    EXPECT_EQ(kv::json::encode(offers[0]), json);

    // The integers run 1 to 6 from duration to totalCost, so two swapped constructor arguments
    // would show up in the expected JSON. The date and time are plain text: "d" and "t" pass
    // through unparsed.
    const auto built
        = std::make_shared<const BulkOfferModelDTO>(8, u"d"_s, u"t"_s, 1, 2, 3, 4, 5, 6, std::vector<std::int64_t>{});
    EXPECT_EQ(kv::json::encode(built),
        R"({"id":8,"startDate":"d","startTime":"t","duration":1,"jobId":2,"roleId":3,)"
        R"("locationId":4,"dayPartId":5,"totalCost":6,"duplicateShiftIds":[]})");
    // An empty id list is written as [] and accepted on reading, in contrast to the absent key
    // below, which fails.
    EXPECT_TRUE(kv::json::decode<std::shared_ptr<const BulkOfferModelDTO>>(kv::json::encode(built))
                    ->duplicateShiftIds()
                    .empty());

    QByteArray without(json);
    // The leading comma is removed together with the key so that the text stays valid JSON and the
    // failure comes from the absent key, not from broken syntax.
    without.replace(R"(,"duplicateShiftIds":[5,6,7])", "");
    EXPECT_THROW((void)kv::json::decode<std::shared_ptr<const BulkOfferModelDTO>>(without), DecodingError);
    QByteArray badId(json);
    // 6.5 is not an integer, and a single such element fails the whole record instead of being
    // rounded or dropped.
    badId.replace("[5,6,7]", "[5,6.5,7]");
    EXPECT_THROW((void)kv::json::decode<std::shared_ptr<const BulkOfferModelDTO>>(badId), DecodingError);
}

// The server's answer is read, never rewritten: a flag cannot be set after construction.
template <class T>
concept ViolationFlagsWritable
    = requires(T v) { v.rtrViolated = true; } || requires(T v) { v.overtimeViolated = true; };
// The concept joins its two checks with "or", so making just one of the flags an assignable public
// member is enough to break the build.
static_assert(!ViolationFlagsWritable<BulkViolationsDTO>);

TEST(BulkViolationsDTO, BothFlagsRequired)
{
    const auto v = kv::json::decode<BulkViolationsDTO>(R"({"rtrViolated":true,"overtimeViolated":false})");
    EXPECT_TRUE(v.rtrViolated());
    EXPECT_FALSE(v.overtimeViolated());
    // The constructor takes rtrViolated first and overtimeViolated second; unequal values make a
    // swap visible.
    EXPECT_EQ(kv::json::encode(BulkViolationsDTO(false, true)), R"({"rtrViolated":false,"overtimeViolated":true})");
    EXPECT_EQ(kv::json::encode(v), R"({"rtrViolated":true,"overtimeViolated":false})");
    EXPECT_THROW((void)kv::json::decode<BulkViolationsDTO>(R"({"rtrViolated":true})"), DecodingError);
    EXPECT_THROW(
        (void)kv::json::decode<BulkViolationsDTO>(R"({"rtrViolated":true,"overtimeViolated":"no"})"), DecodingError);
}
