/*
 * Checks how an XML schedule answer becomes a Schedule full of Shift objects, and what a Shift
 * then says about its times, trades and texts. One answer, weekAnswer, feeds both the collection
 * checks and the time checks, so a change to its ids, hours or dates touches expectations in both.
 * Shifts are reached through maps keyed by id or by day and day part, and the references taken
 * from them hold only while the Schedule lives. Swap partners get small answers of their own,
 * varied case by case. Trade states and partner times are set on bare Shift objects without any
 * parsing.
 */
#include "foundation/calendar.h"
#include "foundation/timezone.h"
#include "models/schedule.h"
#include "support/scopeddevicezone.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// Thursday 4 July 2024 starts at 1720065600000 in New York (the tests' zone).
const QByteArray weekAnswer = R"(<?xml version="1.0" encoding="UTF-8"?>
<envelope>
  <success>true</success>
  <client-shift id="11"><label>Morning</label><time hour="6" minute="0">start</time><time hour="14" minute="30">end</time></client-shift>
  <client-shift id="12"><label>Night</label><time hour="22" minute="0">start</time><time hour="6" minute="0">end</time></client-shift>
  <week start="1719720000000" end="1720238400000" netScheduledHours="32.5"><schedule name="Front">posted</schedule></week>
  <employee-shifts>
    <shift id="501" role="Front" job="Cashier" location="Main" owner="ann.ng" ownerid="77" name="Ann Ng" part="11" trade="released" hours="8.5">
      <date day="4" month="6" year="2024" long="1720065600000"/>
      <time hour="7" minute="00" ampm="am" full-hours="7" long="25200000">start</time>
      <time hour="3" minute="30" ampm="pm" full-hours="15" long="55800000">end</time>
    </shift>
    <shift id="502" role="Front" job="Baker" owner="ann.ng" ownerid="77" part="12">
      <date day="4" month="6" year="2024" long="1720065600000"/>
      <time hour="10" minute="00" ampm="pm" full-hours="22" long="79200000">start</time>
      <time hour="6" minute="00" ampm="am" full-hours="6" long="108000000">end</time>
      <swap tradeId="90" owner="Bo Li" status="pending" swapShiftPartId="11" swapShiftStartHour="8" swapShiftStartMinute="00" swapShiftStartAmpm="am" swapShiftEndHour="4"/>
    </shift>
  </employee-shifts>
  <available-shifts>
    <shift id="601" role="Front" owner="house" part="11"><date day="5" month="6" year="2024" long="1720152000000"/></shift>
  </available-shifts>
  <shared-shifts>
    <shift id="701" role="Front" part="11" client-name="Mill Lane">
      <date day="6" month="6" year="2024" long="1720238400000"/>
      <time hour="9" minute="15" ampm="am" full-hours="9" long="33300000">start</time>
      <time hour="5" minute="45" ampm="pm" full-hours="17" long="64080000">end</time>
    </shift>
  </shared-shifts>
  <message time="1720065600000" type="info" title="Posted">Your schedule is posted</message>
  <message type="note" title="Empty"/>
</envelope>)";

TEST(Schedule, ReadsTheWeekIntoItsCollections)
{
    // The last week's end, midnight in New York, is dated on the device's calendar: the device stands there.
    const test::ScopedDeviceZone newYork(u"America/New_York"_s);
    const Schedule schedule = Schedule::initFromData(weekAnswer);
    ASSERT_FALSE(schedule.readError()) << qPrintable(*schedule.error);
    ASSERT_EQ(schedule.getNumDayParts(), 2u);
    // Day parts are indexed from 0 in document order, so Night, the second client-shift, has index
    // 1 although its id is 12.
    EXPECT_EQ(schedule.dayParts[1].dayIndex, 1u);
    EXPECT_EQ(schedule.dayPartsMap.at(u"11"_s).endMinute, 30u);
    EXPECT_EQ(schedule.getDayPartNameById(u"12"_s), u"Night"_s);
    // An unknown id gives an empty optional rather than an empty name.
    EXPECT_FALSE(schedule.getDayPartNameById(u"99"_s));

    // Employee, available and shared shifts all count here: 501, 502, 601 and 701.
    ASSERT_EQ(schedule.allShifts.size(), 4u);
    // The second argument is the day part's index, not its id: index 0 stands for part 11. Shifts
    // 601 and 701 belong to that part too, but fall on 5 and 6 July, so only 501 is found for the
    // 4th.
    const auto *morning = schedule.getShifts(SimpleDate::initFromDate(7, 4, 2024), 0);
    ASSERT_TRUE(morning);
    ASSERT_EQ(morning->size(), 1u);
    const Shift &shift = *morning->front();
    EXPECT_EQ(shift.shiftId, u"501"_s);
    EXPECT_EQ(shift.month, 7u) << "months are counted from 0 in the answer";
    EXPECT_EQ(shift.scheduleJob, u"Front"_s);
    EXPECT_FLOAT_EQ(shift.hours, 8.5f);
    // The start is the day's own milliseconds plus those of the time element: 1720065600000 +
    // 25200000 = 1720090800000, which is 7:00 in New York.
    EXPECT_EQ(shift.start, Instant::fromMilliseconds(1720065600000.0 + 25200000.0));
    // The key reads day.month.year.index with the month already counted from 1. Shift 502 is on 4
    // July in part 12, whose index is 1.
    EXPECT_EQ(schedule.employeeShifts.count(u"4.7.2024.1"_s), 1u);
    EXPECT_EQ(schedule.availableShifts.at(u"5.7.2024.0"_s).front()->house, true);

    // The map holds plain Shift pointers, and only the cast shows that 701 was built as a
    // SharedShift. For an ordinary shift it would give null.
    const auto *shared = dynamic_cast<const SharedShift *>(schedule.shiftsById.at(u"701"_s).get());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->storeName, u"Mill Lane"_s);
    EXPECT_EQ(shared->description(), u"{date=7/6/2024, start=9:15am, end=5:45pm, store=Mill Lane}"_s);

    // Offers made for a shift are filed under their tradeId, here 90, as a map from attribute name
    // to text.
    const Shift &night = *schedule.shiftsById.at(u"502"_s);
    ASSERT_TRUE(night.hasSwaps());
    const auto offer = night.inboundSwaps->value(u"90"_s);
    EXPECT_EQ(offer.value(u"owner"_s), u"Bo Li"_s);
    EXPECT_FALSE(offer.contains(u"swapShiftEndHour"_s)) << "the end only when all three parts are given";

    ASSERT_EQ(schedule.systemMessages.size(), 2u);
    EXPECT_EQ(schedule.systemMessages[0].time, Instant::fromMilliseconds(1720065600000.0));
    EXPECT_EQ(schedule.systemMessages[0].message, u"Your schedule is posted"_s);
    EXPECT_EQ(schedule.systemMessages[1].time, Instant()) << "no time attribute";
    ASSERT_EQ(schedule.weekSchedules.size(), 1u);
    EXPECT_EQ(schedule.weekSchedules[0].schedules.value(u"Front"_s), u"posted"_s);
    EXPECT_EQ(schedule.weekSchedules[0].weekNetScheduledHours, 32.5);
    // The end 1720238400000 is 04:00 UTC on 6 July, midnight in New York. On a device further west
    // the same moment would still fall on 5 July.
    EXPECT_EQ(schedule.lastWeekEndDate, SimpleDate::initFromDate(7, 6, 2024));
}

// A state comes from the shift's own trade text or, without one, from the status of an inbound
// offer. No case sets both, so nothing here settles which would win. Different states may share a
// text code, and a trade text that is not recognised, such as requestedPickup, gives the state
// none and no code.
TEST(Shift, TradeStatesAndTheirTexts)
{
    struct Case {
        std::optional<QString> trade;
        std::optional<QString> offerStatus;
        int state;
        std::optional<QString> code;
    };
    const Case cases[] = {
        {u"released"_s, {}, Shift::released, u"ShiftReleasedNotPickedUp"_s},
        {u"releasedAccepted"_s, {}, Shift::releasedAccepted, u"ShiftReleasedPending"_s},
        {u"directReleaseAccepted"_s, {}, Shift::directReleaseAccepted, u"ShiftReleasedPending"_s},
        {u"requestedSwap"_s, {}, Shift::requestedSwap, u"SwapShiftPendingAccept"_s},
        {u"requestedSwapAccepted"_s, {}, Shift::requestedSwapAccepted, u"SwapShiftPendingApproval"_s},
        {u"requestedDirectPickup"_s, {}, Shift::requestedDirectPickup, std::nullopt},
        {u"acceptedDirectPickup"_s, {}, Shift::acceptedDirectPickup, u"Shift Pickup (Pending Approval)"_s},
        {std::nullopt, u"pending"_s, Shift::swapsPending, u"ShiftSwapRequested"_s},
        {std::nullopt, u"accepted"_s, Shift::swapsAccepted, u"SwapShiftPendingApproval"_s},
        {u"requestedPickup"_s, {}, Shift::none, std::nullopt},
        {std::nullopt, {}, Shift::none, std::nullopt},
    };
    for (const Case &c : cases) {
        Shift shift;
        shift.tradeStatus = c.trade;
        // Without a status the offers stay unset instead of becoming an empty map, so these cases
        // also cover a shift that was never given any.
        if (c.offerStatus)
            shift.inboundSwaps = QMap<QString, QMap<QString, QString>>{{u"1"_s, {{u"status"_s, *c.offerStatus}}}};
        EXPECT_EQ(shift.getState(), c.state) << qPrintable(c.trade.value_or(u"-"_s));
        EXPECT_EQ(shift.getStateCode(), c.code) << qPrintable(c.trade.value_or(u"-"_s));
    }
}

// No zone is fixed here: the expected dates are built on the device's own calendar, so they agree
// with the shift's dates wherever this runs.
TEST(Shift, TimesTextsAndOverlaps)
{
    const Schedule schedule = Schedule::initFromData(weekAnswer);
    const Shift &day = *schedule.shiftsById.at(u"501"_s);
    const Shift &night = *schedule.shiftsById.at(u"502"_s);
    const Calendar calendar = Calendar::gregorian(u"en_US"_s, TimeZone::device());
    DateComponents c;
    c.year = 2024;
    c.month = 7;
    c.day = 5;
    c.hour = 6;
    c.minute = 0;
    EXPECT_EQ(night.getEndDate(), calendar.date(c)) << "a shift that ends before it starts ends the next day";
    // From 22:00 to 6:00 is 8 hours, or 28800 seconds. Without the move to the next day the end
    // would lie 16 hours before the start.
    EXPECT_EQ(night.getStartDate()->secondsSince1970 + 8 * 3600, night.getEndDate()->secondsSince1970);
    // The store's calendar: 7:00 in Chicago is an hour after 7:00 in New York.
    EXPECT_EQ(day.startDateClient(*TimeZone::named(u"America/Chicago"_s))
                  ->secondsSince(*day.startDateClient(*TimeZone::named(u"America/New_York"_s))),
        3600);

    // The flag asks for the end as well; without it the text stops after the start.
    EXPECT_EQ(day.shiftDurationDisplayString(true), u"7:00am-3:30pm"_s);
    EXPECT_EQ(day.shiftDurationDisplayString(false), u"7:00am"_s);
    EXPECT_EQ(day.getScheduleJobLocationDisplayString(), u"Front | Cashier | Main"_s);
    // Shift 502 has no location, and its separator goes with it, so no bar is left dangling at the
    // end.
    EXPECT_EQ(night.getScheduleJobLocationDisplayString(), u"Front | Baker"_s);
    // The view name decides what stands before the location: this one asks for the role, while a
    // null name gives the job.
    EXPECT_EQ(day.getJobLocationDisplayString(u"ScheduleLocationShiftView"_s), u"Front | Main"_s);
    EXPECT_EQ(day.getJobLocationDisplayString(QString()), u"Cashier | Main"_s);
    EXPECT_EQ(day.getDateAsTitle(), u"Thursday, July 4"_s);

    // The copy keeps the day and the minutes of shift 501 and changes only the hours, so it runs
    // from 14:00 to 22:30 on 4 July.
    Shift overlapping = day;
    overlapping.startHour = u"2"_s;
    overlapping.startAmpm = u"pm"_s;
    overlapping.startFullHour = 14;
    overlapping.endHour = u"10"_s;
    overlapping.endAmpm = u"pm"_s;
    overlapping.endFullHour = 22;
    const auto overlap = day.overlapingWithShift(overlapping);
    ASSERT_TRUE(overlap);
    // Shift 501 ends at 15:30 and the copy starts at 14:00, so they share 90 minutes, or 5400
    // seconds.
    EXPECT_EQ(overlap->end.secondsSince(overlap->start), 5400);
    // Shift 701 has similar hours but lies on 6 July; whole moments are compared, not times of
    // day.
    EXPECT_FALSE(day.overlapingWithShift(*schedule.shiftsById.at(u"701"_s)));
    EXPECT_FALSE(day.overlapingWithShift(Shift())) << "a shift without dates overlaps nothing";
}

} // namespace

namespace {

// The coworker's shift of a swap the user asked for travels on the user's own shift.
TEST(Schedule, ReadsThePartnerOfTheSwapTheUserAskedFor)
{
    struct Case {
        const char *name;
        QString partner;
        // Whether the partner counts as read at all.
        bool known;
    };
    // The text starts with a space because it is pasted directly behind the last attribute of the
    // shift tag. Without that space the XML would not be well formed.
    const QString whole
        = uR"( swapShiftId="880" swapShiftOwner="Bo Li" swapShiftPartId="12" swapShiftDate="07/06/2024" swaprole="Front" swapJob="Baker" swapShiftStartHour="9" swapShiftStartMinute="15" swapShiftStartAmpm="am" swapShiftEndHour="5" swapShiftEndMinute="45" swapShiftEndAmpm="pm")"_s;
    // QString::replace changes the string it is called on, so each damaged variant starts from a
    // fresh copy of whole. Each of them breaks a single thing: the id, the presence of the day, or
    // its validity, as with month 13.
    const Case cases[] = {
        {"whole", whole, true},
        {"none sent", QString(), false},
        {"id not a number", QString(whole).replace(u"\"880\""_s, u"\"88x\""_s), false},
        {"no day", QString(whole).replace(u" swapShiftDate=\"07/06/2024\""_s, QString()), false},
        {"a day that is none", QString(whole).replace(u"07/06/2024"_s, u"13/45/2024"_s), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray answer = (uR"(<?xml version="1.0" encoding="UTF-8"?><envelope><success>true</success>
<client-shift id="11"><label>Morning</label></client-shift>
<employee-shifts><shift id="501" role="Front" job="Cashier" part="11" trade="requestedSwap" tradeId="77")"_s
            + c.partner + uR"(><date day="4" month="6" year="2024" long="1720065600000"/>
<time hour="7" minute="00" ampm="am" full-hours="7" long="25200000">start</time></shift></employee-shifts>
</envelope>)"_s)
                                      .toUtf8();
        const Schedule schedule = Schedule::initFromData(answer);
        ASSERT_FALSE(schedule.readError()) << qPrintable(schedule.error.value_or(QString()));
        const Shift &mine = *schedule.shiftsById.at(u"501"_s);
        EXPECT_EQ(mine.getState(), Shift::requestedSwap) << "the trade stands with or without its partner";
        EXPECT_EQ(mine.hasSwapShift(), c.known);
        // The partner is read completely or not at all. With the id 88x the owner Bo Li is still
        // legible in the answer, yet the owner stays empty along with the id and the day.
        if (!c.known) {
            EXPECT_FALSE(mine.swapShiftId) << "nothing half-read is kept to price";
            EXPECT_FALSE(mine.getSwapDateAsTitle());
            EXPECT_FALSE(mine.swapShiftOwner);
            continue;
        }
        EXPECT_EQ(mine.swapShiftId, u"880"_s);
        EXPECT_EQ(mine.swapShiftOwner, u"Bo Li"_s);
        EXPECT_EQ(mine.swapShiftPartId, u"12"_s);
        // The partner's day 07/06/2024 is month, day, year with July as 7, while the shift's own
        // date element writes July as month 6. Reading both by one rule would move one of them by
        // a month.
        EXPECT_EQ(mine.getSwapDateAsTitle(), u"Saturday, July 6"_s) << "the day as the server writes it, months from 1";
        EXPECT_EQ(mine.swapShiftDurationDisplayString(), u"9:15am-5:45pm"_s);
        EXPECT_EQ(mine.getSwapScheduleJobLocationDisplayString(), u"Front | Baker"_s);
        EXPECT_EQ(mine.getScheduleJobLocationDisplayString(), u"Front | Cashier"_s) << "the own shift keeps its own";
    }
}

// Works on a bare shift, filling in the partner's time step by step to show at which point the
// text appears and grows.
TEST(Shift, APartnersTimeEndsOnlyWhenAllItsPartsAreGiven)
{
    Shift shift;
    EXPECT_EQ(shift.swapShiftDurationDisplayString(), QString()) << "no start, no time";
    shift.swapShiftStartHour = u"11"_s;
    shift.swapShiftStartMinute = u"00"_s;
    shift.swapShiftStartAmpm = u"am"_s;
    shift.swapShiftEndHour = u"4"_s;
    shift.swapShiftEndMinute = u"00"_s;
    // The end has its hour and minute but no am or pm yet, so 4:00 would be ambiguous and only the
    // start is shown.
    EXPECT_EQ(shift.swapShiftDurationDisplayString(), u"11:00am"_s);
    shift.swapShiftEndAmpm = u"pm"_s;
    EXPECT_EQ(shift.swapShiftDurationDisplayString(), u"11:00am-4:00pm"_s);
}

} // namespace
