/*
 * Checks the decoding of availability entries with their optional threshold and their list of
 * weekday ranges, and the enum codes and equality they rely on. One full fixture serves both the
 * successful decode and the failure table: each failing case replaces one piece of its text,
 * decodes the result and compares the error kind and path. Small inline documents cover absent
 * thresholds and empty ranges. The last tests look at range equality and status codes on their
 * own.
 */
#include "dto/availability/availabilityentrydto.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::AvailabilityEntryDTO;
using kv::AvailabilityRangeEntryDTO;
using kv::EffectiveDayStatus;
using kv::WeekDay;
using kv::json::DecodingError;
using kv::json::ErrorKind;

namespace {

// The outer array is why the expected error paths start with [0]. The failure cases search this
// text literally, so its spacing and key order are part of what they depend on.
constexpr const char *entryFixture = R"([{
    "id": 300, "effectiveDate": "2024-04-01", "employeeId": 12, "clientId": 7, "managerId": null,
    "reason": "New classes", "submitDate": "2024-03-07T09:15:00.000-06:00", "groupToken": 55,
    "current": false, "approvalStatus": 0,
    "threshold": {"id": 9, "availabilityCalendarId": 300, "daysInWeekMax": 4, "hoursInWeekMax": 37.5,
        "hoursBetweenShiftMin": 10},
    "ranges": [
        {"id": 1, "availabilityCalendarId": 300, "startTime": "08:00", "endTime": "17:00", "weekDay": 1},
        {"id": 2, "availabilityCalendarId": 300, "startTime": "12:00", "endTime": "23:59", "weekDay": 7}
    ]
}])";

struct AvailabilityEntryFailCase {
    const char *name;
    const char *from; ///< replaced once in the fixture
    const char *to;
    ErrorKind kind;
    const char *path;
};

TEST(AvailabilityEntryDTO, DecodesEntryWithThresholdAndRanges)
{
    const auto entries = kv::json::decode<std::vector<AvailabilityEntryDTO>>(entryFixture);
    ASSERT_EQ(entries.size(), 1u);
    const auto &e = entries[0];
    EXPECT_EQ(e.effectiveDate, u"2024-04-01"_s);
    // The key is present with null here, whereas approvalNote below has no key in the fixture;
    // both must end up as an absent value.
    EXPECT_FALSE(e.managerId.has_value());
    EXPECT_EQ(e.submitDate, u"2024-03-07T09:15:00.000-06:00"_s);
    EXPECT_FALSE(e.approvalNote.has_value());
    EXPECT_EQ(e.groupToken, 55);
    EXPECT_EQ(e.approvalStatus, EffectiveDayStatus::pending);
    ASSERT_TRUE(e.threshold.has_value());
    EXPECT_EQ(e.threshold->daysInWeekMax, 4);
    EXPECT_FALSE(e.threshold->daysInWeekMin.has_value());
    EXPECT_EQ(e.threshold->hoursBetweenShiftMin, 10);
    // 37.5 has an exact binary representation, so plain equality works without a tolerance.
    EXPECT_EQ(e.threshold->hoursInWeekMax, 37.5) << "the server may send fractional hours";
    ASSERT_EQ(e.ranges.size(), 2u);
    EXPECT_EQ(e.ranges[0].weekDay, WeekDay::mon);
    EXPECT_EQ(e.ranges[1].weekDay, WeekDay::sun);
    EXPECT_EQ(e.ranges[1].endTime, u"23:59"_s);
}

// The two documents differ only in the threshold, which the first leaves out and the second sets
// to null. An empty ranges array is accepted, although the key itself is required, as the
// rangesMissing case shows.
TEST(AvailabilityEntryDTO, ThresholdMissingOrNullIsAbsentAndRangesMayBeEmpty)
{
    for (const char *json :
        {
            R"({"id":1,"effectiveDate":"x","employeeId":2,"clientId":3,"groupToken":4,"current":true,"approvalStatus":2,"ranges":[]})",
            R"({"id":1,"effectiveDate":"x","employeeId":2,"clientId":3,"groupToken":4,"current":true,"approvalStatus":2,"ranges":[],"threshold":null})",
        }) {
        const auto entry = kv::json::decode<AvailabilityEntryDTO>(json);
        EXPECT_FALSE(entry.threshold.has_value());
        EXPECT_TRUE(entry.ranges.empty());
        EXPECT_EQ(entry.approvalStatus, EffectiveDayStatus::denied);
    }
}

class AvailabilityEntryDecodeFailure : public testing::TestWithParam<AvailabilityEntryFailCase> {};

TEST_P(AvailabilityEntryDecodeFailure, FailsTheList)
{
    const auto &c = GetParam();
    QByteArray json(entryFixture);
    // Only the first match is changed. The id 300 of the calendar appears in the threshold and in
    // both ranges, so thresholdWithoutOwner also includes the following key in its search text to
    // hit the threshold.
    const qsizetype at = json.indexOf(c.from);
    // A search text that is not in the fixture gives -1. Stopping here reports the stale case by
    // its text instead of going on to edit at a negative position.
    ASSERT_GE(at, 0) << c.from;
    json.replace(at, qsizetype(qstrlen(c.from)), c.to);
    try {
        (void)kv::json::decode<std::vector<AvailabilityEntryDTO>>(json);
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
    }
}

// A number outside the known codes is dataCorrupted, while a value of the wrong JSON kind is
// typeMismatch: status 3 against status "1". Weekdays are tried on both sides of the range 1 to 7.
// An optional field may be absent, but a wrong kind in it still fails the whole list, as reason
// set to false shows.
INSTANTIATE_TEST_SUITE_P(All, AvailabilityEntryDecodeFailure,
    testing::Values(AvailabilityEntryFailCase{"statusThree", R"("approvalStatus": 0)", R"("approvalStatus": 3)",
                        ErrorKind::dataCorrupted, "[0].approvalStatus"},
        AvailabilityEntryFailCase{"statusAsText", R"("approvalStatus": 0)", R"("approvalStatus": "1")",
            ErrorKind::typeMismatch, "[0].approvalStatus"},
        AvailabilityEntryFailCase{"thresholdWithoutOwner", R"("availabilityCalendarId": 300, "daysInWeekMax")",
            R"("daysInWeekMax")", ErrorKind::keyNotFound, "[0].threshold.availabilityCalendarId"},
        AvailabilityEntryFailCase{"thresholdLimitAsText", R"("daysInWeekMax": 4)", R"("daysInWeekMax": "4")",
            ErrorKind::typeMismatch, "[0].threshold.daysInWeekMax"},
        AvailabilityEntryFailCase{
            "weekdayZero", R"("weekDay": 1)", R"("weekDay": 0)", ErrorKind::dataCorrupted, "[0].ranges[0].weekDay"},
        AvailabilityEntryFailCase{
            "weekdayEight", R"("weekDay": 7)", R"("weekDay": 8)", ErrorKind::dataCorrupted, "[0].ranges[1].weekDay"},
        AvailabilityEntryFailCase{
            "rangesMissing", R"("ranges": [)", R"("other": [)", ErrorKind::keyNotFound, "[0].ranges"},
        AvailabilityEntryFailCase{"nullGroupToken", R"("groupToken": 55)", R"("groupToken": null)",
            ErrorKind::valueNotFound, "[0].groupToken"},
        AvailabilityEntryFailCase{"optionalTextWrongKind", R"("reason": "New classes")", R"("reason": false)",
            ErrorKind::typeMismatch, "[0].reason"},
        AvailabilityEntryFailCase{
            "rangeWithoutEnd", R"("endTime": "17:00", )", "", ErrorKind::keyNotFound, "[0].ranges[0].endTime"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AvailabilityRangeEntryDTO, EqualWhenAllFiveFieldsAre)
{
    constexpr const char *json
        = R"({"id":1,"availabilityCalendarId":2,"startTime":"09:00","endTime":"17:00","weekDay":3})";
    const auto a = kv::json::decode<AvailabilityRangeEntryDTO>(json);
    const auto b = kv::json::decode<AvailabilityRangeEntryDTO>(json);
    EXPECT_EQ(a, b);
    // The extra parentheses keep the commas of the braced initializer from being read as
    // separators of macro arguments.
    EXPECT_EQ(a, (AvailabilityRangeEntryDTO{1, 2, u"09:00"_s, u"17:00"_s, WeekDay::wed}));

    AvailabilityRangeEntryDTO later = a;
    later.endTime = u"17:30"_s;
    EXPECT_NE(a, later);
    AvailabilityRangeEntryDTO otherDay = a;
    otherDay.weekDay = WeekDay::thur;
    EXPECT_NE(a, otherDay);
    // Times are compared as text: "9:00" and "09:00" name the same time of day, yet the ranges
    // count as different.
    AvailabilityRangeEntryDTO spaced = a;
    spaced.startTime = u"9:00"_s;
    EXPECT_NE(a, spaced);
}

TEST(EffectiveDayStatus, CodesZeroToTwo)
{
    EXPECT_EQ(kv::effectiveDayStatusFromRawValue(1), EffectiveDayStatus::approved);
    EXPECT_FALSE(kv::effectiveDayStatusFromRawValue(3));
    EXPECT_FALSE(kv::effectiveDayStatusFromRawValue(-1));
    // The denied constant and the value made from code 2 must be equal and hash alike, so the set
    // keeps one element.
    EXPECT_EQ((QSet<EffectiveDayStatus>{EffectiveDayStatus::denied, *kv::effectiveDayStatusFromRawValue(2)}).size(), 1);
}

} // namespace
