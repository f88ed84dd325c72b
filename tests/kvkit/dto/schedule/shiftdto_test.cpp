/*
 * Checks how a shift record is decoded from server JSON, encoded back, compared, copied, described
 * and turned into start and end instants. Nearly every test starts from one JSON fixture, swaps or
 * removes a single key and decodes the result, so the fixture's values (shift 1001, 22:00 start,
 * 7.5 regular hours) are fixed points for the expectations. Parameterized suites pair a case
 * struct with one test body, and each case name becomes part of the test name. The time tests
 * build shifts directly and replace the device's zone and clock while they run.
 */
#include "dto/rules/mbpcount.h"
#include "dto/schedule/shiftdto.h"
#include "kvkit/dto/schedule/scheduletesthelpers.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using kv::test::fixtureObject;
using kv::test::missing;
using kv::test::with;

namespace {

// Returned by value, so a test can remove or replace keys without affecting the others. Changing
// the fixture itself breaks the literal values and key counts expected below.
QJsonObject shiftJson()
{
    return fixtureObject(QStringLiteral("shift"));
}

// Goes through bytes rather than the parsed object, so JSON parsing is exercised along with the
// typed decoding. The result points to a mutable shift, which lets tests set the local fields
// afterwards.
ShiftDTOPtr decodeShift(const QJsonObject &o)
{
    return json::decode<ShiftDTOPtr>(kv::test::bytesOf(o));
}

} // namespace

TEST(ShiftDTO, DecodesServerRecordWithRenamedKeysAndLocalDefaults)
{
    const auto shift = decodeShift(shiftJson());
    EXPECT_EQ(shift->operationId, OperationStatusId::created);
    EXPECT_EQ(shift->shiftID, 1001);
    EXPECT_EQ(shift->ownerID, 42);
    EXPECT_EQ(shift->startDate, QStringLiteral("2024-03-09"));
    EXPECT_EQ(shift->dayPartID, 2);
    EXPECT_EQ(shift->regHours, 7.5);
    EXPECT_EQ(shift->reasonType, EditReasonType::voluntary);
    EXPECT_EQ(shift->specialEventID, 5);
    // Both assertions stop the test before front() is reached, since the list is optional and may
    // also be present but empty.
    ASSERT_TRUE(shift->laborPositions);
    ASSERT_EQ(shift->laborPositions->size(), 1u);
    EXPECT_EQ(shift->laborPositions->front()->shortName, QStringLiteral("MGR"));
    EXPECT_TRUE(shift->consentRequired);
    EXPECT_TRUE(shift->outsideGoodFaithEstimates);

    // None of these come from the server record, so a freshly decoded shift must show their
    // defaults: no note, no counts, no trades and zero week hours.
    EXPECT_FALSE(shift->injectedNote);
    EXPECT_FALSE(shift->mbpCount);
    EXPECT_FALSE(shift->scheduledInOtherStore);
    EXPECT_EQ(shift->weekHours, 0);
    EXPECT_TRUE(shift->trades.empty());
}

// One broken key and the error it must cause. The name is also used as the test name suffix, where
// GoogleTest accepts only letters, digits and underscores, and it must be unique within the suite.
struct ShiftFailureCase {
    const char *name;
    const char *key;
    QJsonValue value;
    json::ErrorKind kind;
};

class ShiftDecodingFails : public testing::TestWithParam<ShiftFailureCase> {};

TEST_P(ShiftDecodingFails, NamingTheKey)
{
    const auto &c = GetParam();
    // Only one key differs from the valid fixture, so the reported path can be compared with that
    // key alone. A different path would mean another field failed first.
    const auto error
        = kv::test::decodeError<ShiftDTOPtr>(kv::test::bytesOf(with(shiftJson(), QLatin1String(c.key), c.value)));
    ASSERT_TRUE(error) << "decoded although " << c.name;
    EXPECT_EQ(error->kind(), c.kind) << error->what();
    EXPECT_EQ(error->pathString(), QLatin1String(c.key));
}

// A key taken out with missing gives keyNotFound, while QJsonValue() leaves the key in place
// holding null and gives valueNotFound. A wrong JSON kind is a typeMismatch, and a number of the
// right kind but with an unusable value, such as duration 2.5 or operationId 4, is dataCorrupted.
// Optional fields are still strict about kind: reason 5 fails rather than becoming absent.
INSTANTIATE_TEST_SUITE_P(All, ShiftDecodingFails,
    testing::Values(ShiftFailureCase{"startTimeMissing", "startTime", missing, json::ErrorKind::keyNotFound},
        ShiftFailureCase{"startTimeNull", "startTime", QJsonValue(), json::ErrorKind::valueNotFound},
        ShiftFailureCase{"durationAsText", "duration", QStringLiteral("480"), json::ErrorKind::typeMismatch},
        ShiftFailureCase{"durationWithFraction", "duration", 2.5, json::ErrorKind::dataCorrupted},
        ShiftFailureCase{"operationIdOutOfRange", "operationId", 4, json::ErrorKind::dataCorrupted},
        ShiftFailureCase{"flagAsNumber", "house", 1, json::ErrorKind::typeMismatch},
        ShiftFailureCase{"reasonTypeAsNumber", "reasonType", 1, json::ErrorKind::typeMismatch},
        ShiftFailureCase{"optionalTextOfWrongKind", "reason", 5, json::ErrorKind::typeMismatch},
        ShiftFailureCase{"consentFlagAsText", "consentRequired", QStringLiteral("yes"), json::ErrorKind::typeMismatch},
        ShiftFailureCase{"specialEventAsText", "specialEventId", QStringLiteral("5"), json::ErrorKind::typeMismatch},
        ShiftFailureCase{
            "lastRequiredFlagMissing", "outsideGoodFaithEstimates", missing, json::ErrorKind::keyNotFound}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ShiftDTO, OneBadShiftFailsTheWholeList)
{
    // The first shift is valid and the second lacks its duration, so the path must carry the
    // zero-based index: [1].duration. No partial list is returned when one element fails.
    const QJsonArray list{shiftJson(), with(shiftJson(), QStringLiteral("duration"), missing)};
    const auto error = kv::test::decodeError<std::vector<ShiftDTOPtr>>(kv::test::bytesOf(list));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), json::ErrorKind::keyNotFound);
    EXPECT_EQ(error->pathString(), QStringLiteral("[1].duration"));
}

// One unusual value that must still decode, with a check on the field it lands in.
struct ShiftLenientCase {
    const char *name;
    const char *key;
    QJsonValue value;
    std::function<void(const ShiftDTO &)> check;
};

class ShiftLenientKeys : public testing::TestWithParam<ShiftLenientCase> {};

TEST_P(ShiftLenientKeys, Decode)
{
    const auto &c = GetParam();
    const auto shift = decodeShift(with(shiftJson(), QLatin1String(c.key), c.value));
    c.check(*shift);
}

// These keys tolerate what others reject. A reasonType text other than exact VOLUNTARY reads as
// involuntary, even lower-case voluntary, and null leaves it absent. A missing or null
// consentRequired becomes false. A duration of 480.0 is accepted because it has no fractional
// part, unlike the 2.5 in the failing cases.
INSTANTIATE_TEST_SUITE_P(All, ShiftLenientKeys,
    testing::Values(ShiftLenientCase{"reasonTypeInvoluntary", "reasonType", QStringLiteral("INVOLUNTARY"),
                        [](const ShiftDTO &s) { EXPECT_EQ(s.reasonType, EditReasonType::involuntary); }},
        ShiftLenientCase{"reasonTypeLowerCase", "reasonType", QStringLiteral("voluntary"),
            [](const ShiftDTO &s) { EXPECT_EQ(s.reasonType, EditReasonType::involuntary); }},
        ShiftLenientCase{
            "reasonTypeNull", "reasonType", QJsonValue(), [](const ShiftDTO &s) { EXPECT_FALSE(s.reasonType); }},
        ShiftLenientCase{"laborPositionsAsText", "laborPositionsList", QStringLiteral("none"),
            [](const ShiftDTO &s) { EXPECT_FALSE(s.laborPositions); }},
        ShiftLenientCase{"laborPositionWithoutName", "laborPositionsList",
            QJsonArray{QJsonObject{{QStringLiteral("laborPositionId"), 1}}},
            [](const ShiftDTO &s) {
                // One malformed position discards the whole list instead of failing the shift; the
                // ID check shows that the rest of the record was still read.
                EXPECT_FALSE(s.laborPositions);
                EXPECT_EQ(s.shiftID, 1001);
            }},
        ShiftLenientCase{"laborPositionsEmpty", "laborPositionsList", QJsonArray{},
            [](const ShiftDTO &s) {
                // An empty list stays present and empty, which keeps it distinct from the absent
                // list that malformed input produces.
                ASSERT_TRUE(s.laborPositions);
                EXPECT_TRUE(s.laborPositions->empty());
            }},
        ShiftLenientCase{
            "consentMissing", "consentRequired", missing, [](const ShiftDTO &s) { EXPECT_FALSE(s.consentRequired); }},
        ShiftLenientCase{
            "consentNull", "consentRequired", QJsonValue(), [](const ShiftDTO &s) { EXPECT_FALSE(s.consentRequired); }},
        ShiftLenientCase{"specialEventNull", "specialEventId", QJsonValue(),
            [](const ShiftDTO &s) { EXPECT_FALSE(s.specialEventID); }},
        ShiftLenientCase{"specialEventMissing", "specialEventId", missing,
            [](const ShiftDTO &s) { EXPECT_FALSE(s.specialEventID); }},
        ShiftLenientCase{
            "integralFloatDuration", "duration", 480.0, [](const ShiftDTO &s) { EXPECT_EQ(s.duration, 480); }}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ShiftDTO, EncodesServerKeysOnlyAndReadsBack)
{
    const auto shift = decodeShift(shiftJson());
    // Local fields set by the screens never travel.
    shift->weekHours = 38;
    shift->scheduledInOtherStore = true;
    shift->injectedNote
        = std::make_shared<const ShiftNoteDTO>(ShiftNoteDTO{.id = 1, .shiftId = 1001, .note = QStringLiteral("n")});
    shift->trades.push_back(ShiftTradeDTO{.type = ShiftTradeType::release});

    const QByteArray encoded = json::encode(shift);
    const QStringList keys = kv::test::encodedKeys(encoded);
    // The count covers the record with its optional fields present. Adding or dropping an encoded
    // field changes this number and the 27 expected in the next test.
    EXPECT_EQ(keys.size(), 33);
    for (const char *local :
        {"weekHours", "scheduledInOtherStore", "injectedNote", "trades", "mbpCount", "serverOnlyKey"})
        EXPECT_FALSE(keys.contains(QLatin1String(local))) << local;
    EXPECT_TRUE(keys.contains(QStringLiteral("laborPositionsList")));

    const auto back = json::decode<ShiftDTOPtr>(encoded);
    EXPECT_EQ(back->reasonType, EditReasonType::voluntary);
    EXPECT_EQ(back->laborPositions->front()->start, shift->laborPositions->front()->start);
    // Comparing bytes rather than values also fixes the key order and number formatting, so a
    // decode and encode cycle must be stable.
    EXPECT_EQ(json::encode(back), encoded);
}

TEST(ShiftDTO, EncodingLeavesOutAbsentOptionalsButWritesConsentFlags)
{
    // Eight keys are removed but only six stay out of the output: the two consent flags decode to
    // false and are written anyway, so 33 - 6 = 27 keys remain.
    QJsonObject o = shiftJson();
    for (const char *key : {"reason", "reasonType", "reasonCode", "shiftNote", "specialEventId", "laborPositionsList",
             "consentRequired", "consentSent"})
        o.remove(QLatin1String(key));
    const auto shift = decodeShift(o);
    const QJsonObject encoded = QJsonDocument::fromJson(json::encode(shift)).object();
    EXPECT_EQ(encoded.size(), 27);
    EXPECT_EQ(encoded.value(QStringLiteral("consentRequired")), QJsonValue(false));
    EXPECT_EQ(encoded.value(QStringLiteral("consentSent")), QJsonValue(false));
    EXPECT_FALSE(encoded.contains(QStringLiteral("specialEventId")));

    // The enum is written as the server's upper-case text, not as a number, and it appears as soon
    // as the optional is set.
    shift->reasonType = EditReasonType::involuntary;
    EXPECT_EQ(QJsonDocument::fromJson(json::encode(shift)).object().value(QStringLiteral("reasonType")),
        QJsonValue(QStringLiteral("INVOLUNTARY")));
}

// A change applied to a copy of the fixture shift, and whether isEqual must still call the two
// shifts equal.
struct ShiftEqualityCase {
    const char *name;
    std::function<void(ShiftDTO &)> change;
    bool equal;
};

class ShiftEquality : public testing::TestWithParam<ShiftEqualityCase> {};

TEST_P(ShiftEquality, ComparesTheChangeDetectionFields)
{
    const auto &c = GetParam();
    const auto a = decodeShift(shiftJson());
    // Copying the struct keeps the same labor position objects in both shifts. Decoding twice
    // would create separate ones, and every case would then compare unequal because positions are
    // matched by identity.
    auto b = std::make_shared<ShiftDTO>(*a);
    c.change(*b);
    // Checked in both directions so that the comparison stays symmetric.
    EXPECT_EQ(a->isEqual(b.get()), c.equal);
    EXPECT_EQ(b->isEqual(a.get()), c.equal);
}

namespace {

// Each call allocates a new object. Two results hold equal values but are different plans to
// isEqual, which the identity test relies on.
std::shared_ptr<const MBPCount> meal()
{
    return std::make_shared<const MBPCount>(
        BreakType::meal, 1, 30, false, std::nullopt, std::nullopt, QStringLiteral("UTC"));
}

// The ids are fixed and only the text varies, so two notes made from the same text are equal by
// value while being separate objects.
ShiftNoteDTOPtr note(const char *text)
{
    return std::make_shared<const ShiftNoteDTO>(ShiftNoteDTO{.id = 3, .shiftId = 1001, .note = QLatin1String(text)});
}

} // namespace

// The cases marked true list changes that isEqual ignores, such as reason, consentSent and trades;
// code that must react to those cannot rely on it. Hours are compared exactly, without a
// tolerance, so adding 1e-9 to 7.5 already counts as a change. Moving a field into or out of the
// comparison means flipping its case here.
INSTANTIATE_TEST_SUITE_P(All, ShiftEquality,
    testing::Values(ShiftEqualityCase{"sameRecord", [](ShiftDTO &) {}, true},
        ShiftEqualityCase{"reason", [](ShiftDTO &s) { s.reason = QStringLiteral("other"); }, true},
        ShiftEqualityCase{"reasonType", [](ShiftDTO &s) { s.reasonType = EditReasonType::involuntary; }, true},
        ShiftEqualityCase{"consentSent", [](ShiftDTO &s) { s.consentSent = true; }, true},
        ShiftEqualityCase{"trades", [](ShiftDTO &s) { s.trades.push_back({}); }, true},
        ShiftEqualityCase{"scheduledInOtherStore", [](ShiftDTO &s) { s.scheduledInOtherStore = true; }, true},
        ShiftEqualityCase{"totalDayOvt", [](ShiftDTO &s) { s.totalDayOvt = 2; }, true},
        ShiftEqualityCase{"outsideRegularSchedule", [](ShiftDTO &s) { s.outsideRegularSchedule = true; }, true},
        ShiftEqualityCase{
            "sameLaborPositionObjects", [](ShiftDTO &s) { s.laborPositions = std::vector(*s.laborPositions); }, true},
        ShiftEqualityCase{"weekHours", [](ShiftDTO &s) { s.weekHours = 1; }, false},
        ShiftEqualityCase{"regHoursByAHair", [](ShiftDTO &s) { s.regHours += 1e-9; }, false},
        ShiftEqualityCase{"startTime", [](ShiftDTO &s) { s.startTime = QStringLiteral("22:01"); }, false},
        ShiftEqualityCase{"specialEventAbsent", [](ShiftDTO &s) { s.specialEventID.reset(); }, false},
        ShiftEqualityCase{"operationId", [](ShiftDTO &s) { s.operationId = OperationStatusId::edited; }, false},
        ShiftEqualityCase{"shiftNote", [](ShiftDTO &s) { s.shiftNote.reset(); }, false},
        ShiftEqualityCase{"offered", [](ShiftDTO &s) { s.offered = false; }, false},
        ShiftEqualityCase{"noteAttached", [](ShiftDTO &s) { s.injectedNote = note("abc"); }, false},
        ShiftEqualityCase{"mbpCountAttached", [](ShiftDTO &s) { s.mbpCount = std::vector{meal()}; }, false},
        ShiftEqualityCase{"laborPositionsEqualValuesOtherObjects",
            [](ShiftDTO &s) {
                // Same values in a newly allocated position, so this differs from the
                // sameLaborPositionObjects case only in the pointer, and that is enough to make
                // the shifts unequal.
                s.laborPositions = std::vector{std::make_shared<LaborPositionDTO>(*s.laborPositions->front())};
            },
            false}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ShiftDTO, AttachedNotesCompareByValueAndPlansByIdentity)
{
    // Two separate decodes give each shift its own position objects, so the list has to be shared
    // first; otherwise the comparisons below would fail for that reason and say nothing about
    // notes.
    const auto a = decodeShift(shiftJson());
    const auto b = decodeShift(shiftJson());
    b->laborPositions = a->laborPositions; // positions compare by identity
    a->injectedNote = note("abc");
    b->injectedNote = note("abc");
    EXPECT_TRUE(a->isEqual(b.get()));
    b->injectedNote = note("xyz");
    EXPECT_FALSE(a->isEqual(b.get()));

    // Makes the notes match again so that the plan list is the only possible difference. Two
    // vectors holding the same line compare equal, while a second meal() with the same values does
    // not.
    b->injectedNote = a->injectedNote;
    const auto line = meal();
    a->mbpCount = std::vector{line};
    b->mbpCount = std::vector{line};
    EXPECT_TRUE(a->isEqual(b.get()));
    b->mbpCount = std::vector{meal()};
    EXPECT_FALSE(a->isEqual(b.get()));

    EXPECT_FALSE(a->isEqual(nullptr));
}

TEST(ShiftDTO, CopyKeepsServerFieldsAndTradesButNotConsentOrAttachments)
{
    // Local fields are set to values other than their defaults, so each one shows whether makeCopy
    // carries it over or resets it. The fixture already has consentRequired set to true.
    const auto source = decodeShift(shiftJson());
    source->scheduledInOtherStore = true;
    source->trades.push_back(ShiftTradeDTO{.type = ShiftTradeType::swapInitiator});
    source->injectedNote = note("abc");
    source->mbpCount = std::vector{meal()};
    source->weekHours = 30;
    source->totalDayOvt = 1;
    source->weekOvertimeHours = 2;

    const auto copy = source->makeCopy();
    ASSERT_NE(copy, source);
    EXPECT_FALSE(copy->consentRequired);
    EXPECT_FALSE(copy->consentSent);
    EXPECT_TRUE(copy->scheduledInOtherStore);
    ASSERT_EQ(copy->trades.size(), 1u);
    EXPECT_EQ(copy->trades.front().type, ShiftTradeType::swapInitiator);
    EXPECT_FALSE(copy->injectedNote);
    EXPECT_FALSE(copy->mbpCount);
    // The calculated hours start again at zero in the copy, although the source holds 30, 1 and 2.
    EXPECT_EQ(copy->weekHours, 0);
    EXPECT_EQ(copy->totalDayOvt, 0);
    EXPECT_EQ(copy->weekOvertimeHours, 0);
    // The positions are shared with the source and not cloned, so the identity comparison in
    // isEqual still matches them.
    EXPECT_EQ(copy->laborPositions->front(), source->laborPositions->front());
    // The consent flag is the only difference in the encoded form. The hours, trades and
    // attachments that also differ or were set are not encoded, so they cannot show up here.
    EXPECT_EQ(
        json::encode(copy), json::encode(source).replace("\"consentRequired\":true", "\"consentRequired\":false"));

    // Editing the copy must leave the source as it was: its start time stays 22:00 and its trade
    // list keeps its one entry.
    copy->startTime = QStringLiteral("08:00");
    copy->trades.clear();
    EXPECT_EQ(source->startTime, QStringLiteral("22:00"));
    EXPECT_EQ(source->trades.size(), 1u);
}

// The trade types to attach, in order, and the three flags expected from them.
struct TradeFlagsCase {
    const char *name;
    std::vector<ShiftTradeType> trades;
    bool possiblePickups, pendingApproval, partialRelease;
};

class ShiftTradeFlags : public testing::TestWithParam<TradeFlagsCase> {};

TEST_P(ShiftTradeFlags, FollowTheFirstTradeOnly)
{
    const auto &c = GetParam();
    ShiftDTO shift;
    for (ShiftTradeType t : c.trades)
        shift.trades.push_back(ShiftTradeDTO{.type = t});
    EXPECT_EQ(shift.hasTrade(), !c.trades.empty());
    EXPECT_EQ(shift.trade().has_value(), !c.trades.empty());
    // With no trades, trade() returns an empty optional, so its type may only be read when the
    // list has an entry.
    if (!c.trades.empty()) {
        EXPECT_EQ(shift.trade()->type, c.trades.front());
    }
    EXPECT_EQ(shift.isPossiblePickups(), c.possiblePickups);
    EXPECT_EQ(shift.isPendingApproval(), c.pendingApproval);
    EXPECT_EQ(shift.isPartialRelease(), c.partialRelease);
}

// The last case puts release ahead of partialRelease and expects all three flags to be false: a
// later trade has no influence, so the order of the list matters.
INSTANTIATE_TEST_SUITE_P(All, ShiftTradeFlags,
    testing::Values(TradeFlagsCase{"none", {}, false, false, false},
        TradeFlagsCase{"possiblePickup", {ShiftTradeType::possiblePickup}, true, false, false},
        TradeFlagsCase{"pendingApproval", {ShiftTradeType::pendingApproval}, false, true, false},
        TradeFlagsCase{"partialRelease", {ShiftTradeType::partialRelease}, false, false, true},
        TradeFlagsCase{"releaseBeforePartialRelease", {ShiftTradeType::release, ShiftTradeType::partialRelease}, false,
            false, false}),
    [](const auto &i) { return std::string(i.param.name); });

// Covers both accepted inputs, a JSON object and a variant map. Unlike json::decode, which reports
// an error with a path, ShiftDTO::decode answers an undecodable record with an empty result.
TEST(ShiftDTO, DecodesFromParsedDictionaryOrGivesNothing)
{
    const QJsonObject good = shiftJson();
    ASSERT_TRUE(ShiftDTO::decode(good));
    EXPECT_EQ(ShiftDTO::decode(good.toVariantMap())->shiftID, 1001);
    EXPECT_FALSE(ShiftDTO::decode(with(good, QStringLiteral("duration"), missing)));
    EXPECT_FALSE(ShiftDTO::decode(with(good, QStringLiteral("duration"), missing).toVariantMap()));
}

// Store-local day and time with a duration in minutes, and the expected instants. When start is
// nullptr no result is expected and end is not read.
struct StartEndCase {
    const char *name;
    const char *zone;
    const char *startDate;
    const char *startTime;
    std::int64_t duration;
    const char *start; ///< UTC, or nullptr for no result
    const char *end;
};

class ShiftStartAndEnd : public testing::TestWithParam<StartEndCase> {};

TEST_P(ShiftStartAndEnd, InTheStoreZoneWhateverTheDeviceZone)
{
    const auto &c = GetParam();
    ShiftDTO shift;
    shift.startDate = QLatin1String(c.startDate);
    shift.startTime = QLatin1String(c.startTime);
    shift.duration = c.duration;
    // Repeats the calculation under three device zones and expects the same instants each time,
    // which would expose any step that uses the device's zone instead of the store's. The
    // environment object lives until the end of the iteration, so it must stay a named variable.
    for (const char *device : {"America/New_York", "Europe/Berlin", "Asia/Tokyo"}) {
        ScopedDeviceEnvironment env(kv::test::deviceAt(device, kv::test::instantAt("2024-06-01T12:00:00Z")));
        const auto result = ShiftDTO::startAndEnd(shift, QLatin1String(c.zone));
        if (!c.start) {
            EXPECT_FALSE(result) << device;
            continue;
        }
        ASSERT_TRUE(result) << device;
        EXPECT_EQ(kv::test::isoUtc(result->first), QLatin1String(c.start)) << device;
        EXPECT_EQ(kv::test::isoUtc(result->second), QLatin1String(c.end)) << device;
    }
}

// A start inside the skipped hour moves to the first moment after it: 02:30 becomes 03:00 EDT,
// which is 07:00 UTC. A start in the repeated hour takes the earlier pass, 01:30 EDT or 05:30 UTC.
// A negative duration is accepted and puts the end before the start, while 2^40 minutes, about two
// million years, gives no result.
INSTANTIATE_TEST_SUITE_P(All, ShiftStartAndEnd,
    testing::Values(StartEndCase{"overnight", "Europe/Berlin", "2024-03-09", "22:00", 480, "2024-03-09T21:00:00Z",
                        "2024-03-10T05:00:00Z"},
        // Eight real hours across the spring change: 22:00 EST to 07:00 EDT.
        StartEndCase{"overnightAcrossSpringForward", "America/New_York", "2024-03-09", "22:00", 480,
            "2024-03-10T03:00:00Z", "2024-03-10T11:00:00Z"},
        StartEndCase{"startInSkippedHour", "America/New_York", "2024-03-10", "02:30", 60, "2024-03-10T07:00:00Z",
            "2024-03-10T08:00:00Z"},
        StartEndCase{"startInRepeatedHour", "America/New_York", "2024-11-03", "01:30", 60, "2024-11-03T05:30:00Z",
            "2024-11-03T06:30:00Z"},
        StartEndCase{"zeroDuration", "America/Chicago", "2024-06-01", "09:15", 0, "2024-06-01T14:15:00Z",
            "2024-06-01T14:15:00Z"},
        StartEndCase{"negativeDuration", "America/Chicago", "2024-06-01", "09:15", -15, "2024-06-01T14:15:00Z",
            "2024-06-01T14:00:00Z"},
        StartEndCase{"unparsableTime", "America/Chicago", "2024-06-01", "9pm", 60, nullptr, nullptr},
        StartEndCase{"unparsableDay", "America/Chicago", "tomorrow", "09:00", 60, nullptr, nullptr},
        StartEndCase{"durationBeyondTheCalendar", "America/Chicago", "2024-06-01", "09:00", std::int64_t(1) << 40,
            nullptr, nullptr}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ShiftDTO, UnknownStoreZoneComputesInTheDeviceZone)
{
    // The device zone has to be fixed here because it decides the answer: 09:00 in Tokyo, nine
    // hours ahead of UTC, is 00:00 UTC. An unknown zone name falls back and does not produce an
    // empty result.
    ScopedDeviceEnvironment env(kv::test::deviceAt("Asia/Tokyo", kv::test::instantAt("2024-06-01T12:00:00Z")));
    ShiftDTO shift{.startDate = QStringLiteral("2024-06-01"), .startTime = QStringLiteral("09:00"), .duration = 60};
    const auto result = ShiftDTO::startAndEnd(shift, QStringLiteral("Mars/Base"));
    ASSERT_TRUE(result);
    EXPECT_EQ(kv::test::isoUtc(result->first), QStringLiteral("2024-06-01T00:00:00Z"));
}

TEST(ShiftDTO, StartAndEndUsesTheCallersFormatters)
{
    const QString zone = QStringLiteral("America/Chicago");
    // Written in formats that differ from the server's, so the result depends on the formatters
    // passed in. 9:15 AM in Chicago in June is 14:15 UTC, and 30 minutes later is 14:45.
    ShiftDTO shift{.startDate = QStringLiteral("06/01/2024"), .startTime = QStringLiteral("9:15 AM"), .duration = 30};
    const auto result = ShiftDTO::startAndEnd(
        shift, dateFormatter(QStringLiteral("MM/dd/yyyy"), zone), timeFormatter(zone), clientCalendar(zone));
    ASSERT_TRUE(result);
    EXPECT_EQ(kv::test::isoUtc(result->second), QStringLiteral("2024-06-01T14:45:00Z"));
}

TEST(ShiftDTO, DescriptionListsEveryFieldInDeclarationOrder)
{
    const auto shift = decodeShift(shiftJson());
    shift->trades.push_back(ShiftTradeDTO{.type = ShiftTradeType::release});
    const QString text = json::recordDescription(*shift);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("***** ShiftDTO *****\ninjectedNote: nil\nmbpCount: nil\noperationId: 0\nshiftID: 1001\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("\ntrades: [ShiftTradeDTO(source: nil, target: nil, type: release, state: nil)]\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("outsideGoodFaithEstimates: true\n")));
    // One heading line plus 40 field lines: the 33 encoded fields and seven local ones. A new
    // field changes this count even if it is never sent to the server.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 41);
}
