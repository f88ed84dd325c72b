/*
 * Checks the roster parser against an XML fixture, the request paths it builds, and the conversion
 * of a pending shift rating into one ready to send. One parsed shift can appear in the flat list,
 * under its day and under its role, so the roster test compares these views with each other. Times
 * are the recurring concern: months that count from 0, days that depend on the device's zone, and
 * milliseconds cut to whole seconds.
 */
#include "foundation/deviceenvironment.h"
#include "foundation/simpledate.h"
#include "models/availableshiftsparser.h"
#include "models/kvmappedmodel.h"
#include "models/shiftrating.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

TEST(AvailableShiftsParser, TheRosterFixtureGivesDayPartsShiftsByDayAndRoleAndTheStaffOff)
{
    AvailableShiftsParser roster
        = AvailableShiftsParser::initWithData(test::readSourceFile(u"testserver/fixtures/schedule/roster-day.xml"_s));
    ASSERT_FALSE(roster.readError());
    ASSERT_EQ(roster.dayParts.size(), 2u);
    const ClientShift &evening = roster.dayPartsMap.at(u"12"_s);
    EXPECT_EQ(evening.partName, u"Evening"_s);
    EXPECT_EQ(evening.dayIndex, 1u);
    EXPECT_EQ(evening.endHour, 23u) << "an end time inside a day part sets the day part";
    EXPECT_EQ(roster.dayParts[0].endMinute, 30u);

    ASSERT_EQ(roster.allShifts.size(), 3u);
    const Shift &ann = *roster.allShifts[0];
    EXPECT_EQ(ann.month, 7u) << "month 6 counts from 0";
    // The start is the day's instant plus a time of day in milliseconds: 25200000 is 7 hours,
    // which puts the shift at 11:00 UTC on 4 July.
    EXPECT_EQ(ann.start, Instant::fromMilliseconds(1720065600000.0 + 25200000.0));
    EXPECT_EQ(ann.endAmpm, u"pm"_s);
    EXPECT_EQ(ann.endFullHour, 14u);
    EXPECT_TRUE(ann.doubleShift);
    EXPECT_FLOAT_EQ(ann.hours, 7.5f);
    EXPECT_EQ(ann.tradeStatus, u"released"_s);
    const Shift &open = *roster.allShifts[1];
    EXPECT_TRUE(open.house);
    EXPECT_EQ(open.endAmpm, u"am"_s) << "an absent ampm keeps the shift's earlier one";
    EXPECT_EQ(roster.allShifts[2]->month, 1u) << "month 0 is January";
    EXPECT_TRUE(roster.allShifts[2]->timeoff);

    // The key is a date without a time, so shifts that start at different hours fall into the same
    // group. The January shift is the one of the three that is not here.
    const auto &fourthOfJuly = roster.shiftsByDay.at(dateOnlyFromComponents(2024, 7, 4));
    ASSERT_EQ(fourthOfJuly.size(), 2u);
    EXPECT_EQ(fourthOfJuly[1]->shiftId, u"502"_s);
    EXPECT_EQ(roster.shiftsByRole.at(u"Front"_s).size(), 2u);
    EXPECT_EQ(roster.shiftsByRole.size(), 1u) << "a shift without a role is not grouped by role";
    EXPECT_EQ(roster.nonWorkingEmployees, (QStringList{u"18"_s, u"19"_s}));
    EXPECT_EQ(roster.nonWorkingPreferredNamesById->at(u"18"_s), u"Annie"_s);

    // Access is counted. The second end below has no matching begin and must leave the count at 0.
    EXPECT_TRUE(roster.beginContentAccess());
    EXPECT_EQ(roster.accessCount, 1u);
    roster.endContentAccess();
    roster.endContentAccess();
    EXPECT_EQ(roster.accessCount, 0u) << "never below 0";
    // Even with nobody accessing it, a roster that holds shifts is not discarded by this call.
    roster.discardContentIfPossible();
    EXPECT_FALSE(roster.isContentDiscarded());

    // A successful answer without any shifts counts as discarded content, so access to it is
    // refused.
    AvailableShiftsParser empty = AvailableShiftsParser::initWithData("<envelope><success>true</success></envelope>");
    EXPECT_FALSE(empty.beginContentAccess());
    EXPECT_TRUE(empty.isContentDiscarded());
    EXPECT_TRUE(AvailableShiftsParser::initWithData("<envelope><shift id=\"1\">").allShifts.empty()) << "unreadable";
}

TEST(AvailableShiftsParser, PathsCarryTheDevicesDay)
{
    // Tokyo is nine hours ahead of UTC, so 16:00 on the 3rd is 01:00 on the 4th there. Paths built
    // from the UTC day would carry 7.3.2024. Month and day are written without leading zeros.
    const ScopedDeviceEnvironment device({u"Asia/Tokyo"_s, u"en_US"_s, 0, {}});
    const Instant lateOnTheThird = Instant::fromSecondsSince1970(1720022400); // 2024-07-03T16:00Z, the 4th in Tokyo
    EXPECT_EQ(AvailableShiftsParser::getRosterURL(u"https://h/kv/rest/shift/"_s, u"11"_s, lateOnTheThird).toStdString(),
        "https://h/kv/rest/shift/roster/7.4.2024/11/");
    EXPECT_EQ(AvailableShiftsParser::getAvailableSwapsURL(u"https://h/kv/rest/trade/"_s, u"501"_s, lateOnTheThird)
                  .toStdString(),
        "https://h/kv/rest/trade/swaps/7.4.2024/501/");
}

TEST(ShiftRating, PendingRatingsReadWholeSecondsAndRatingsWriteElevenKeys)
{
    // The view points into the temporary returned by readSourceFile, which lives until the end of
    // this full expression, so the model must be built within it.
    const auto pending = KVMappedModel::modelOfClass<ShiftRatingPending>(
        QByteArrayView(test::readSourceFile(u"testserver/fixtures/shiftrating/pending-latest.json"_s)));
    EXPECT_EQ(pending.created, Instant::fromSecondsSince1970(1)) << "1999 ms is one whole second";
    EXPECT_EQ(pending.shiftStart, Instant::fromSecondsSince1970(1720080000)) << "milliseconds dropped";
    EXPECT_EQ(pending.jobName, u"Cashier"_s);

    const ShiftRating rating = ShiftRating::initWithShiftRatingPending(pending);
    const JSONObject written = KVMappedModel::JSONDictionaryFromModel(rating);
    // Unset fields are written as null instead of being left out, which keeps the key count fixed.
    EXPECT_EQ(written.size(), 11);
    // Reading cut 1999 ms to 1 second, and writing multiplies back to 1000, so the lost 999 ms do
    // not return.
    EXPECT_EQ(written.find(u"created"_s)->toUnsigned(), 1000u);
    EXPECT_EQ(written.find(u"shiftId"_s)->toInteger(), 501);
    EXPECT_TRUE(written.find(u"rating"_s)->isNull());
    EXPECT_TRUE(written.find(u"reason"_s)->isNull());
    EXPECT_EQ(*written.find(u"notWorked"_s), JSONValue(false));

    // A negative time, a quoted number, a fractional id and a list in place of an object are
    // refused, not coerced.
    for (const char *broken : {R"({"created": -5})", R"({"created": "1999"})", R"({"shiftId": 1.5})", "[]"})
        EXPECT_THROW((void)KVMappedModel::modelOfClass<ShiftRatingPending>(QByteArrayView(broken)), MappingError)
            << broken;
}

} // namespace
