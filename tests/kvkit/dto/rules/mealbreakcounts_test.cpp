/*
 * Covers ShiftBreakDTO, the break as the server sends it, and MBPCount, a display line that is
 * either planned or placed. A planned line shows a count and a length; a placed one is built from
 * a ShiftBreakDTO or with shouldApplyToShift set and shows clock times in a time zone. The flag,
 * not the presence of times, decides which text appears. The tests also fix the JSON of both
 * types, including optional times that are left out when absent. The helpers serverPause and
 * planned fill in the arguments that the display tests do not vary.
 */
#include "dto/rules/mbpcount.h"
#include "dto/rules/shiftbreakdto.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using kv::BreakType;
using kv::Instant;
using kv::MBPCount;
using kv::ShiftBreakDTO;
using kv::json::DecodingError;
using kv::json::ErrorKind;

namespace {

// Compact and in the encoder's key order, because the first test expects encode to return exactly
// this text.
constexpr const char *shiftBreakFixture
    = R"({"id":5000000000,"shiftId":42,"shiftWeekStart":"2024-07-01","breakType":"BREAK","type":"AUTO",)"
      R"("start":"2024-07-02T13:00:00.000-05:00","end":"2024-07-02T13:30:00.000-05:00","clientId":7})";

} // namespace

TEST(ShiftBreakDTO, DecodesAndWritesEveryKey)
{
    const auto pause = kv::json::decode<std::shared_ptr<const ShiftBreakDTO>>(shiftBreakFixture);
    // 5000000000 exceeds the 32-bit range, so an id narrowed on the way would be caught.
    EXPECT_EQ(pause->id(), 5000000000);
    EXPECT_EQ(pause->shiftId(), 42);
    EXPECT_EQ(pause->breakType(), BreakType::rest);
    EXPECT_EQ(pause->type(), u"AUTO"_s);
    EXPECT_EQ(pause->start(), u"2024-07-02T13:00:00.000-05:00"_s);
    EXPECT_EQ(kv::json::encode(pause), shiftBreakFixture);
}

TEST(ShiftBreakDTO, EveryKeyIsRequired)
{
    const QByteArray fixture(shiftBreakFixture);
    for (const char *key : {"id", "shiftId", "shiftWeekStart", "breakType", "type", "start", "end", "clientId"}) {
        // The quotes and colon restrict the match to the whole key: searching for "type": finds
        // neither "breakType": nor any value.
        const QByteArray quoted = QByteArray("\"") + key + "\":";
        QByteArray renamed = fixture;
        // Renaming the key instead of deleting it keeps the JSON valid, so the error must be the
        // absent key.
        renamed.replace(quoted, "\"other\":");
        try {
            (void)kv::json::decode<std::vector<std::shared_ptr<const ShiftBreakDTO>>>(QByteArray("[" + renamed + "]"));
            ADD_FAILURE() << "decoded without " << key;
        } catch (const DecodingError &e) {
            EXPECT_EQ(e.kind(), ErrorKind::keyNotFound);
            // The list wrapper above contributes the "[0]." prefix; the rest is the original key
            // name.
            EXPECT_EQ(e.pathString(), u"[0]."_s + QString::fromLatin1(key));
        }
    }
    EXPECT_THROW((void)kv::json::decode<std::shared_ptr<const ShiftBreakDTO>>(
                     QByteArray(shiftBreakFixture).replace(R"("shiftId":42)", R"("shiftId":"42")")),
        DecodingError);
    EXPECT_THROW((void)kv::json::decode<std::shared_ptr<const ShiftBreakDTO>>(
                     QByteArray(shiftBreakFixture).replace(R"("type":"AUTO")", R"("type":null)")),
        DecodingError);
}

TEST(MBPCount, JsonLeavesOutAbsentTimesAndReadsThemBack)
{
    const auto planned = std::make_shared<const MBPCount>(
        BreakType::meal, 2, 30.0, false, std::nullopt, std::nullopt, u"America/Chicago"_s);
    const QByteArray bytes = kv::json::encode(planned);
    // The absent start and end are omitted rather than written as null, and the whole length 30.0
    // is written as 30.
    EXPECT_EQ(bytes,
        R"({"shouldApplyToShift":false,"breakType":"MEAL","count":2,"length":30,"timeZoneName":"America/Chicago"})");
    const auto back = kv::json::decode<std::shared_ptr<const MBPCount>>(bytes);
    EXPECT_EQ(back->breakType(), BreakType::meal);
    EXPECT_EQ(back->count(), 2);
    EXPECT_FALSE(back->start().has_value());
    EXPECT_FALSE(back->end().has_value());
    // Equality is identity: an equal copy is another object.
    EXPECT_NE(back, planned);

    // Both times are given and the flag is set, which makes this a placed line; its count and
    // length are 0.
    const auto placed = std::make_shared<const MBPCount>(BreakType::rest, 0, 0.0, true,
        Instant::fromReferenceSeconds(741618000), Instant::fromReferenceSeconds(741618900), u"America/Chicago"_s);
    const QByteArray placedBytes = kv::json::encode(placed);
    // Instants are written as bare numbers in the same reference seconds they were built from, so
    // 741618000 appears unchanged. This scale differs from the seconds since 1970 used further
    // down.
    EXPECT_TRUE(placedBytes.startsWith(R"({"start":741618000,"end":741618900,"shouldApplyToShift":true,)"))
        << placedBytes.constData();
    const auto placedBack = kv::json::decode<std::shared_ptr<const MBPCount>>(placedBytes);
    EXPECT_EQ(placedBack->start(), placed->start());
    EXPECT_EQ(placedBack->end(), placed->end());
}

TEST(MBPCount, NullTimesAreAbsentAndOtherKeysRequired)
{
    // start is null and end is not there at all; the line still decodes, so neither is required.
    // The unknown break type "X" falls back to rest.
    const auto line = kv::json::decode<std::shared_ptr<const MBPCount>>(
        R"({"start":null,"shouldApplyToShift":false,"breakType":"X","count":1,"length":7.5,"timeZoneName":""})");
    EXPECT_FALSE(line->start().has_value());
    EXPECT_EQ(line->breakType(), BreakType::rest);
    EXPECT_DOUBLE_EQ(line->length(), 7.5);
    // In turn: no shouldApplyToShift, a fractional count, a null zone name, and a start given as
    // text instead of a number.
    for (const char *json : {
             R"({"breakType":"MEAL","count":1,"length":7.5,"timeZoneName":""})",
             R"({"shouldApplyToShift":false,"breakType":"MEAL","count":1.5,"length":7.5,"timeZoneName":""})",
             R"({"shouldApplyToShift":false,"breakType":"MEAL","count":1,"length":7.5,"timeZoneName":null})",
             R"({"start":"09:00","shouldApplyToShift":true,"breakType":"MEAL","count":0,"length":0,"timeZoneName":""})",
         }) {
        EXPECT_THROW((void)kv::json::decode<std::shared_ptr<const MBPCount>>(json), DecodingError) << json;
    }
}

namespace {

// Builds a server break with fixed ids, week and origin; only the times and the type matter to the
// tests that use it.
std::shared_ptr<const ShiftBreakDTO> serverPause(
    const QString &start, const QString &end, BreakType type = BreakType::rest)
{
    return std::make_shared<const ShiftBreakDTO>(1, 42, u"2024-07-01"_s, type, u"AUTO"_s, start, end, 7);
}

// Builds a line without times and with the flag off, so its text can come only from count, length
// and type.
MBPCount planned(std::int64_t count, double length, BreakType type = BreakType::meal)
{
    return MBPCount(type, count, length, false, std::nullopt, std::nullopt, u"America/Chicago"_s);
}

} // namespace

TEST(MBPCount, PlacedPauseShowsClockTimesInTheStoreZone)
{
    // Count and length are 0 for a line built from a server break; the 30 minutes between start
    // and end are not turned into a length.
    const MBPCount line(
        *serverPause(u"2024-07-02T13:00:00.000-05:00"_s, u"2024-07-02T13:30:00.000-05:00"_s), u"America/Chicago"_s);
    EXPECT_TRUE(line.shouldApplyToShift());
    EXPECT_EQ(line.count(), 0);
    EXPECT_EQ(line.length(), 0.0);
    EXPECT_EQ(line.breakType(), BreakType::rest);
    // 13:00 at -05:00 is 18:00 UTC on 2 July 2024, which is 1719943200 seconds since 1970.
    EXPECT_EQ(line.start(), Instant::fromSecondsSince1970(1719943200));
    EXPECT_EQ(line.startTime(), u"1:00 PM"_s);
    EXPECT_EQ(line.endTime(), u"1:30 PM"_s);
    EXPECT_EQ(line.compactFormattedStr(u"America/Chicago"_s), u"1:00 PM - 1:30 PM"_s);
    EXPECT_EQ(line.itemDisplayName(), u"Break - 1:00 PM - 1:30 PM"_s);

    // Only the compact text takes the zone it is given.
    EXPECT_EQ(line.compactFormattedStr(u"America/New_York"_s), u"2:00 PM - 2:30 PM"_s);
    EXPECT_EQ(line.startTime(), u"1:00 PM"_s);

    const MBPCount meal(
        *serverPause(u"2024-07-02T09:00:00.000Z"_s, u"2024-07-02T09:15:00.000Z"_s, BreakType::meal), u"UTC"_s);
    EXPECT_EQ(meal.itemDisplayName(), u"Meal - 9:00 AM - 9:15 AM"_s);
}

TEST(MBPCount, UnparsableServerTimeLeavesThePauseUnshown)
{
    // The start lacks the milliseconds that the end has and is not parsed. The end remains
    // available by itself, but both combined texts come out empty, because they need the two
    // times.
    const MBPCount line(
        *serverPause(u"2024-07-02T13:00:00-05:00"_s, u"2024-07-02T13:30:00.000-05:00"_s), u"America/Chicago"_s);
    EXPECT_FALSE(line.start().has_value());
    EXPECT_FALSE(line.startTime().has_value());
    EXPECT_EQ(line.endTime(), u"1:30 PM"_s);
    EXPECT_TRUE(line.itemDisplayName().isEmpty());
    EXPECT_TRUE(line.compactFormattedStr(u"America/Chicago"_s).isEmpty());

    const MBPCount garbage(*serverPause(u""_s, u"later"_s), u"America/Chicago"_s);
    // Empty text and a plain word likewise give absent times and no exception.
    EXPECT_FALSE(garbage.start() || garbage.end());
    EXPECT_TRUE(garbage.itemDisplayName().isEmpty());
}

struct PlannedTextCase {
    const char *name;
    std::int64_t count;
    double length;
    BreakType type;
    // Expected result of itemDisplayName(), whose planned form says "each" whatever the count.
    const char16_t *display;
    // Expected result of compactFormattedStr(), which adds "each" only for a count above one.
    const char16_t *compact;
};

class MBPCountPlannedText : public testing::TestWithParam<PlannedTextCase> {};

TEST_P(MBPCountPlannedText, ShowsCountAndLength)
{
    const auto &c = GetParam();
    const MBPCount line = planned(c.count, c.length, c.type);
    EXPECT_EQ(line.itemDisplayName(), QString::fromUtf16(c.display));
    EXPECT_EQ(line.compactFormattedStr(u"America/Chicago"_s), QString::fromUtf16(c.compact));
}

// Lengths print in their shortest form: 30 without decimals, 7.5 with one. The last three cases
// cover doubles that format awkwardly: -0.0 shows as 0 without a sign, 1e20 is written out in full
// instead of with an exponent, and a NaN shows as "nan" without failing.
INSTANTIATE_TEST_SUITE_P(All, MBPCountPlannedText,
    testing::Values(
        PlannedTextCase{"twoMeals", 2, 30, BreakType::meal, u"2 Meal(s) -- 30 min each", u"30 minutes each"},
        PlannedTextCase{"threeBreaks", 3, 30, BreakType::rest, u"3 Break(s) -- 30 min each", u"30 minutes each"},
        PlannedTextCase{
            "fractionalLength", 2, 7.5, BreakType::rest, u"2 Break(s) -- 7.5 min each", u"7.5 minutes each"},
        PlannedTextCase{"oneHasNoEach", 1, 30, BreakType::meal, u"1 Meal(s) -- 30 min each", u"30 minutes"},
        PlannedTextCase{"zeroHasNoEach", 0, 15, BreakType::meal, u"0 Meal(s) -- 15 min each", u"15 minutes"},
        PlannedTextCase{"negativeZeroLength", 1, -0.0, BreakType::meal, u"1 Meal(s) -- 0 min each", u"0 minutes"},
        PlannedTextCase{"hugeLength", 1, 1e20, BreakType::meal, u"1 Meal(s) -- 100000000000000000000 min each",
            u"100000000000000000000 minutes"},
        PlannedTextCase{"notANumber", 1, std::numeric_limits<double>::quiet_NaN(), BreakType::meal,
            u"1 Meal(s) -- nan min each", u"nan minutes"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MBPCount, EachKindIgnoresTheOtherKindsFields)
{
    const auto start = Instant::fromSecondsSince1970(1719943200);
    // Valid times are present but the flag is false, so the text still uses count and length.
    const MBPCount plannedWithTimes(
        BreakType::meal, 2, 30, false, start, start.addingSeconds(1800), u"America/Chicago"_s);
    EXPECT_EQ(plannedWithTimes.itemDisplayName(), u"2 Meal(s) -- 30 min each"_s);
    EXPECT_EQ(plannedWithTimes.compactFormattedStr(u"America/Chicago"_s), u"30 minutes each"_s);

    // Count 3 and length 45 contradict the 1800 seconds between the times. With the flag true they
    // are ignored, and the text shows 1:00 PM to 1:30 PM.
    const MBPCount placedWithCount(
        BreakType::meal, 3, 45, true, start, start.addingSeconds(1800), u"America/Chicago"_s);
    EXPECT_EQ(placedWithCount.itemDisplayName(), u"Meal - 1:00 PM - 1:30 PM"_s);
    EXPECT_EQ(placedWithCount.compactFormattedStr(u"America/Chicago"_s), u"1:00 PM - 1:30 PM"_s);
}
