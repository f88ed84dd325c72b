/*
 * Checks the two calculations behind a partial release with tables of cases.
 * partialReleasePickerRange turns a shift into the beginnings and ends a user may pick, or into
 * nothing when the shift is too short. partialReleaseOffset turns one picked time into signed
 * minutes, where 0 stands for the whole shift. The times are built in the schedule's zone, which
 * the calendar and the formatter also get, so the expected names do not depend on the machine's
 * zone.
 */
#include "app/modules/myschedule/myscheduletestsupport.h"

#include "trades/partialrelease.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Times of 2026-03-09 at the store.
Instant storeTime(int hour, int minute, int second = 0)
{
    return wallClock(scheduleZone, 2026, 3, 9, hour, minute, second);
}

// Keeps the order of the bounds, so comparing the result checks the order of the picker too.
std::vector<std::string> names(const std::vector<ShiftPartialReleaseBoundVM> &bounds)
{
    std::vector<std::string> out;
    for (const auto &bound : bounds)
        out.push_back(bound.itemDisplayName.toStdString());
    return out;
}

// Beginnings are listed earliest first and ends latest first, so the shift's own end leads either
// list. Both stay empty where nothing is offered.
struct RangeCase {
    const char *name;
    int startHour, startMinute, endHour, endMinute;
    bool offered;
    std::vector<std::string> starts;
    std::vector<std::string> ends;
};

class PartialReleaseRange : public testing::TestWithParam<RangeCase> {};

TEST_P(PartialReleaseRange, OffersFullHoursInsideTheShiftPlusItsOwnEnds)
{
    const RangeCase &c = GetParam();
    const Instant start = storeTime(c.startHour, c.startMinute);
    const Instant end = storeTime(c.endHour, c.endMinute);
    const auto minutes = static_cast<std::int64_t>(end.secondsSince(start) / 60);
    const auto range
        = partialReleasePickerRange(start, end, minutes, clientCalendar(scheduleZone), timeFormatter(scheduleZone));
    ASSERT_EQ(range.has_value(), c.offered);
    // The assertion above has already matched the expectation, so an empty range here is the
    // refusal the case wants.
    if (!range)
        return;
    EXPECT_EQ(names(range->start), c.starts);
    EXPECT_EQ(names(range->end), c.ends);
}

// The limit lies just above an hour: 60 minutes give nothing, 61 give the shift's own ends. From
// 9:15 to 13:40 the full hours 10 to 13 join both lists. From 9:00 to 10:30, or 9:40 to 11:00, the
// single full hour inside, 10:00, is not offered.
INSTANTIATE_TEST_SUITE_P(Shifts, PartialReleaseRange,
    testing::Values(RangeCase{"quarter_past_to_twenty_to", 9, 15, 13, 40, true,
                        {"9:15 AM", "10:00 AM", "11:00 AM", "12:00 PM", "1:00 PM"},
                        {"1:40 PM", "1:00 PM", "12:00 PM", "11:00 AM", "10:00 AM"}},
        RangeCase{"on_the_hour", 9, 0, 12, 0, true, {"9:00 AM", "10:00 AM", "11:00 AM"},
            {"12:00 PM", "11:00 AM", "10:00 AM"}},
        RangeCase{"one_hour_inside_only", 9, 0, 10, 30, true, {"9:00 AM"}, {"10:30 AM"}},
        RangeCase{"sixty_one_minutes", 9, 0, 10, 1, true, {"9:00 AM"}, {"10:01 AM"}},
        RangeCase{"twenty_to_the_hour", 9, 40, 11, 0, true, {"9:40 AM"}, {"11:00 AM"}},
        RangeCase{"half_past_rounds_up", 9, 30, 12, 0, true, {"9:30 AM", "10:00 AM", "11:00 AM"},
            {"12:00 PM", "11:00 AM", "10:00 AM"}},
        RangeCase{"exactly_an_hour", 9, 0, 10, 0, false, {}, {}},
        RangeCase{"half_an_hour", 9, 0, 9, 30, false, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct OffsetCase {
    const char *name;
    PartialReleaseRangeMode mode;
    int hour, minute, second;
    std::int64_t offset;
};

class PartialReleaseOffsets : public testing::TestWithParam<OffsetCase> {};

// A 9:00 to 17:00 shift: a chosen beginning releases the last minutes, a chosen end the first ones.
TEST_P(PartialReleaseOffsets, SignSaysWhichEndGoesAndTheWholeShiftIsZero)
{
    const OffsetCase &c = GetParam();
    // A picked beginning counts back from the shift's end: 13:00 against 17:00 is -240. A picked
    // end counts from its start: 12:00 against 9:00 is 180. Picking the shift's own end gives 0,
    // not -480 or 480, and 9:30:40 counts as 30 minutes.
    EXPECT_EQ(
        partialReleaseOffset(storeTime(9, 0), storeTime(17, 0), 480, storeTime(c.hour, c.minute, c.second), c.mode),
        c.offset);
}

INSTANTIATE_TEST_SUITE_P(NineToFive, PartialReleaseOffsets,
    testing::Values(OffsetCase{"begin_at_one", PartialReleaseRangeMode::start, 13, 0, 0, -240},
        OffsetCase{"begin_at_noon", PartialReleaseRangeMode::start, 12, 0, 0, -300},
        OffsetCase{"end_at_noon", PartialReleaseRangeMode::end, 12, 0, 0, 180},
        OffsetCase{"end_at_three", PartialReleaseRangeMode::end, 15, 0, 0, 360},
        OffsetCase{"begin_at_the_start_is_whole", PartialReleaseRangeMode::start, 9, 0, 0, 0},
        OffsetCase{"end_at_the_end_is_whole", PartialReleaseRangeMode::end, 17, 0, 0, 0},
        OffsetCase{"seconds_truncate", PartialReleaseRangeMode::end, 9, 30, 40, 30}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv::test
