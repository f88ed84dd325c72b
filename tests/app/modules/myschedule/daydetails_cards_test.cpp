/*
 * Checks how the day details turn schedule records into cards for the user's shifts, overlap
 * warnings, coworker rows and the time range of one store day. The tests build shifts and
 * employees in memory, hand them to value types and static functions, and compare the results,
 * often as formatted text. Overlaps and rows match records by id, so two objects with the same id
 * stand for the same shift. Shift times are read in the store's zone, scheduleZone, whatever the
 * device's zone is.
 */
#include "myscheduletestsupport.h"

#include "myschedule/daydetails/detailsdayrange.h"
#include "myschedule/daydetails/everyoneelserows.h"
#include "myschedule/daydetails/shiftdetailscard.h"
#include "myschedule/daydetails/shiftoverlaps.h"

#include "dto/calendar/storeformatters.h"
#include "dto/schedule/contactnumberdto.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using Kind = ShiftDetailsCard::Kind;

// Depending on its kind, a card returns the very object it was given, a separate copy, or null.
// The comparisons with shift are on pointers, so they tell the first two apart: a change to a
// regular card's shift reaches the object passed in.
TEST(ShiftDetailsCard, UnderlyingShiftPerKind)
{
    const auto shift = scheduleShift(9, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 60);
    const Instant day = wallClock(scheduleZone, 2026, 3, 10);

    EXPECT_EQ(ShiftDetailsCard(Kind::regular, day, shift).underlyingShift(), shift);
    EXPECT_EQ(ShiftDetailsCard(Kind::swapAcceptor, day, shift).underlyingShift(), shift);
    EXPECT_EQ(ShiftDetailsCard(Kind::swapAcceptor, day).underlyingShift(), nullptr);
    for (const Kind kind : {Kind::cancelRelease, Kind::cancelPickupSingle, Kind::swapInitiator}) {
        const auto copy = ShiftDetailsCard(kind, day, shift).underlyingShift();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, shift);
        EXPECT_EQ(copy->shiftID, 9);
        // Editing the copy must leave the source at 09:00; a shared object would show 10:00 in
        // both.
        copy->startTime = QStringLiteral("10:00");
        EXPECT_EQ(shift->startTime, QStringLiteral("09:00"));
    }
    for (const Kind kind : {Kind::noShift, Kind::pickup, Kind::cancelPickup, Kind::offered, Kind::otherStore,
             Kind::remainderShift, Kind::offeredShift})
        EXPECT_EQ(ShiftDetailsCard(kind, day, shift).underlyingShift(), nullptr);
}

TEST(ShiftDetailsCard, IdentityIsKindNumberAndWholeSecond)
{
    const auto a = scheduleShift(1, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 60);
    const auto b = scheduleShift(2, QStringLiteral("2026-03-11"), QStringLiteral("10:00"), 60);
    const Instant day = Instant::fromSecondsSince1970(1773100800.2);
    // 0.2 plus 0.7 is 0.9, still the same whole second, so the ids agree although the cards hold
    // different shifts. Code that keys on the id will treat two such cards as one.
    EXPECT_EQ(
        ShiftDetailsCard(Kind::regular, day, a).id(), ShiftDetailsCard(Kind::regular, day.addingSeconds(0.7), b).id());
    EXPECT_NE(ShiftDetailsCard(Kind::regular, day).id(), ShiftDetailsCard(Kind::regular, day.addingSeconds(1)).id());
    EXPECT_NE(ShiftDetailsCard(Kind::regular, day).id(), ShiftDetailsCard(Kind::pickup, day).id());
    // The single cancel-pick-up card shares the swap acceptor's number.
    EXPECT_EQ(ShiftDetailsCard(Kind::cancelPickupSingle, day).id(), ShiftDetailsCard(Kind::swapAcceptor, day).id());
    EXPECT_NE(ShiftDetailsCard(Kind::remainderShift, day).id(), ShiftDetailsCard(Kind::swapAcceptor, day).id());
    // Before 1970 the seconds are truncated toward zero.
    EXPECT_EQ(ShiftDetailsCard(Kind::noShift, Instant::fromSecondsSince1970(-1.5)).id(),
        ShiftDetailsCard(Kind::noShift, Instant::fromSecondsSince1970(-1.0)).id());
    // -1.5 becomes -1 and not -2, as rounding down would give.
    EXPECT_NE(ShiftDetailsCard(Kind::noShift, Instant::fromSecondsSince1970(-1.5)).id(),
        ShiftDetailsCard(Kind::noShift, Instant::fromSecondsSince1970(-2.0)).id());
}

TEST(ShiftDetailsCard, Sections)
{
    EXPECT_EQ(myScheduleDetailsSection(0), MyScheduleDetailsSection::myShift);
    EXPECT_EQ(myScheduleDetailsSection(1), MyScheduleDetailsSection::everyoneElse);
    EXPECT_EQ(myScheduleDetailsSection(2), std::nullopt);
    EXPECT_EQ(myScheduleDetailsSection(-1), std::nullopt);
    EXPECT_EQ(allMyScheduleDetailsSections.front(), MyScheduleDetailsSection::myShift);
}

struct DayOverlapCase {
    const char *name;
    const char *start;
    std::int64_t minutes;
    std::vector<std::int64_t> excluded;
    const char *expected;
};

class DayOverlap : public testing::TestWithParam<DayOverlapCase> {};

TEST_P(DayOverlap, FirstOfTheDayInServerOrder)
{
    const auto &c = GetParam();
    // On this date 09:00 is ten hours after midnight, so a start worked out as midnight plus nine
    // hours would come out as 08:00 and miss the expected times.
    const QString day = QStringLiteral("2026-11-01"); // the store's clocks go back at 02:00
    auto wanted = scheduleShift(50, day, QString::fromUtf8(c.start), c.minutes);
    // Server order: 09:00-13:00 first, then 10:00-18:00 that overlaps more, one untimed, the wanted shift itself.
    const std::vector<ShiftDTOPtr> dayShifts{scheduleShift(1, day, QStringLiteral("09:00"), 240),
        scheduleShift(2, day, QStringLiteral("10:00"), 480),
        scheduleShift(3, QStringLiteral("someday"), QStringLiteral("11:00"), 60),
        scheduleShift(50, day, QString::fromUtf8(c.start), c.minutes)};
    std::vector<ShiftDTOPtr> excluded;
    // The excluded shifts carry an id but no date, start or length, so leaving them out has to
    // work by id alone.
    for (const auto id : c.excluded)
        excluded.push_back(scheduleShift(id, {}, {}, 0));
    const auto overlap = ShiftOverlaps::firstOverlap(*wanted, dayShifts, excluded, scheduleZone);
    const DateFormatter f = dateFormatter(QStringLiteral("HH:mm"), scheduleZone);
    EXPECT_EQ(
        overlap ? f.string(overlap->first) + QLatin1Char('-') + f.string(overlap->second) : QStringLiteral("none"),
        QString::fromUtf8(c.expected));
}

// A shared end point is no overlap: 13:00-17:00 only meets shift 1 at 13:00 and finds nothing once
// shift 2 is excluded. For 12:00-18:00, shift 1 gives 12:00-13:00 and wins over the six hours
// shared with shift 2. The wanted shift is not skipped by itself, so the caller has to exclude its
// id: at 19:00 an empty exclusion list makes it overlap itself. An unreadable start or a negative
// length yields none.
INSTANTIATE_TEST_SUITE_P(ShiftOverlaps, DayOverlap,
    testing::Values(DayOverlapCase{"touchingIsNoOverlap", "13:00", 240, {2, 50}, "none"},
        DayOverlapCase{"pastATouchingShift", "13:00", 240, {50}, "13:00-17:00"},
        DayOverlapCase{"firstWinsOverLarger", "12:00", 360, {50}, "12:00-13:00"},
        DayOverlapCase{"inside", "10:30", 60, {50}, "10:30-11:30"},
        DayOverlapCase{"onlyItselfExcluded", "19:00", 60, {50}, "none"},
        DayOverlapCase{"itselfCountsUnlessExcluded", "19:00", 60, {}, "19:00-20:00"},
        DayOverlapCase{"excludedOwn", "09:30", 30, {1, 2, 50}, "none"},
        DayOverlapCase{"untimedWanted", "soon", 60, {}, "none"},
        DayOverlapCase{"endsBeforeStart", "09:30", -30, {}, "none"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ShiftOverlaps, BannerInTheStoreZone)
{
    const ShiftOverlaps::Interval interval{
        wallClock(scheduleZone, 2026, 3, 10, 14, 0), wallClock(scheduleZone, 2026, 3, 10, 15, 30)};
    EXPECT_EQ(ShiftOverlaps::bannerTitle(interval, scheduleZone),
        QStringLiteral("This shift overlaps from 2:00 PM to 3:30 PM"));
}

// The phone can be missing in two ways: no value leaves contactNumber unset, while an empty string
// makes a number object with empty text. Rows have to cope with both.
EmployeeDTOPtr coworker(
    std::int64_t id, const QString &name, std::optional<QString> phone, const QString &email, bool confirmed = true)
{
    auto e = std::make_shared<EmployeeDTO>();
    e->id = id;
    e->displayFullName = name;
    if (phone) {
        auto number = std::make_shared<ContactNumberDTO>();
        number->formatted = phone;
        e->contactNumber = number;
    }
    e->email = email;
    e->emailConfirmed = confirmed;
    return e;
}

struct ContactCase {
    const char *name;
    std::optional<QString> phone;
    const char *email;
    bool confirmed;
    CoworkerContactRights rights;
    bool phoneShown;
    bool emailShown;
};

class CoworkerContacts : public testing::TestWithParam<ContactCase> {};

// The same employee goes through both row builders, by id list and by working shift, because they
// must agree on which contact data may be shown.
TEST_P(CoworkerContacts, FollowRightsAndPlaceholders)
{
    const auto &c = GetParam();
    const std::vector<EmployeeDTOPtr> staff{
        coworker(7, QStringLiteral("Ana"), c.phone, QString::fromUtf8(c.email), c.confirmed)};
    const auto rows = EveryoneElseRows::employeeRows({7}, staff, c.rights);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].allowsPhone(), c.phoneShown);
    EXPECT_EQ(rows[0].allowsEmail(), c.emailShown);

    auto shift = scheduleShift(100, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 60);
    shift->ownerID = 7;
    const auto working = EveryoneElseRows::workingShiftRow(*shift, {}, staff, scheduleZone, {}, {}, c.rights, true);
    ASSERT_TRUE(working);
    EXPECT_EQ(working->allowsPhone(), c.phoneShown);
    EXPECT_EQ(working->allowsEmail(), c.emailShown);
}

// The second and third values permit phone and email. The fourth keeps its default here, which
// hides an unconfirmed address; the classic cases pass false to show it.
constexpr CoworkerContactRights allRights{true, true, true};

// A right is needed but not enough: the texts "no number" and "no email" count as missing, just
// like an empty or absent value. Confirmation affects email alone, so the unconfirmed case loses
// the address and keeps the phone. Classic rows show an unconfirmed address, yet the email right
// still applies to them.
INSTANTIATE_TEST_SUITE_P(EveryoneElseRows, CoworkerContacts,
    testing::Values(ContactCase{"allowed", QStringLiteral("555-0100"), "ana@example.com", true, allRights, true, true},
        ContactCase{
            "noRights", QStringLiteral("555-0100"), "ana@example.com", true, {true, false, false}, false, false},
        ContactCase{"unconfirmedEmail", QStringLiteral("555-0100"), "ana@example.com", false, allRights, true, false},
        // The classic rows keep the address as stored.
        ContactCase{"unconfirmedEmailInClassic", QStringLiteral("555-0100"), "ana@example.com", false,
            {true, true, true, false}, true, true},
        ContactCase{"noEmailRightInClassic", QStringLiteral("555-0100"), "ana@example.com", false,
            {true, true, false, false}, true, false},
        ContactCase{"placeholders", QStringLiteral("no number"), "no email", true, allRights, false, false},
        ContactCase{"empty", QString(), "", true, allRights, false, false},
        ContactCase{"missingPhone", std::nullopt, "ana@example.com", true, {true, true, false}, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EveryoneElseRows, ContactRightsComeFromTheirOwnPermissions)
{
    FixedSession session;
    EXPECT_FALSE(CoworkerContactRights::fromSession(session).allowsPhoneNumber);
    // The two permissions granted here bring the message and email rights but not phone, so the
    // phone right cannot be derived from either of the others.
    session.employeePermissions = {202, 304};
    const auto rights = CoworkerContactRights::fromSession(session);
    EXPECT_TRUE(rights.allowsMessage);
    EXPECT_FALSE(rights.allowsPhoneNumber);
    EXPECT_TRUE(rights.allowsEmail);
}

TEST(EveryoneElseRows, WorkingRowsOfHouseAndUnknownOwners)
{
    const std::vector<EmployeeDTOPtr> staff{coworker(7, QStringLiteral("Ana"), {}, {})};
    // A house shift needs no owner among the staff: its row is made under a fixed name, but can't
    // be selected or messaged even with allRights. 09:00 plus 90 minutes gives the 10:30 AM end.
    const auto house = scheduleShift(100, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 90, true);
    const auto row = EveryoneElseRows::workingShiftRow(
        *house, QStringLiteral("Lunch"), staff, scheduleZone, QStringLiteral("Front | Grill"), {}, allRights, true);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->employeeName, QStringLiteral("House Shift"));
    EXPECT_FALSE(row->isSelectable);
    EXPECT_FALSE(row->allowsMessage);
    EXPECT_EQ(row->timeInterval, QStringLiteral("9:00 AM - 10:30 AM"));
    EXPECT_EQ(row->startDate, wallClock(scheduleZone, 2026, 3, 10, 9));

    auto stranger = scheduleShift(101, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 90);
    // An owner id that is not in staff gives no row at all, so callers must handle a missing
    // result.
    stranger->ownerID = 99;
    EXPECT_EQ(
        EveryoneElseRows::workingShiftRow(*stranger, {}, staff, scheduleZone, {}, {}, allRights, true), std::nullopt);
}

TEST(EveryoneElseRows, WorkingRowOrderKeepsTiesAndSurvivesMissingStarts)
{
    const auto row = [](const char *name, std::optional<int> hour, std::int64_t id) {
        WorkingShiftRow r;
        r.id = id;
        r.employeeName = QString::fromUtf8(name);
        if (hour)
            r.startDate = wallClock(scheduleZone, 2026, 3, 10, *hour);
        return r;
    };
    const auto order = [](const std::vector<WorkingShiftRow> &rows) {
        QStringList ids;
        for (const auto &r : rows)
            ids << QString::number(r.id);
        return ids.join(QLatin1Char(','));
    };
    // Start comes before name: Al at 8 leads, then the two Beas, then Zed. The Beas tie on both
    // keys and keep their input order, 2 before 4, which an unstable sort would not guarantee.
    std::vector<WorkingShiftRow> rows{row("Zed", 9, 1), row("Bea", 9, 2), row("Al", 8, 3), row("Bea", 9, 4)};
    EveryoneElseRows::sortWorkingRows(rows);
    EXPECT_EQ(order(rows), QStringLiteral("3,2,4,1"));

    // Without a start the name decides, which makes the order cyclic here: Zed(8) < Amy(9) < Mo(-) < Zed.
    std::vector<WorkingShiftRow> cyclic;
    // std::sort has undefined behaviour when its comparison is cyclic, so such an order must not
    // be handed to it directly. No order satisfies the cycle, which is why the test asks only that
    // the call returns with 120 rows.
    for (int i = 0; i < 40; ++i) {
        cyclic.push_back(row("Mo", std::nullopt, 100 + i));
        cyclic.push_back(row("Amy", 9, 200 + i));
        cyclic.push_back(row("Zed", 8, 300 + i));
    }
    EveryoneElseRows::sortWorkingRows(cyclic);
    EXPECT_EQ(cyclic.size(), 120U);
}

TEST(EveryoneElseRows, EmployeeRowsByNameWithUnknownIdsDropped)
{
    const std::vector<EmployeeDTOPtr> staff{coworker(1, QStringLiteral("bob"), {}, {}),
        coworker(2, QStringLiteral("Ann"), {}, {}), coworker(3, QStringLiteral("BOB"), {}, {})};
    // The ids choose the rows and staff supplies the names. Id 99 has no employee and drops out,
    // leaving three of four. Ann moves to the front, and BOB stays ahead of bob as in the id list,
    // although staff holds them the other way round.
    const auto rows = EveryoneElseRows::employeeRows({3, 99, 1, 2}, staff, {});
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].id, 2);
    EXPECT_EQ(rows[1].id, 3);
    EXPECT_EQ(rows[2].id, 1);
}

TEST(EveryoneElseRows, NotWorkingIdsKeepOtherDayPartsWhenOneHasNoTimes)
{
    using Ids = std::vector<std::int64_t>;
    // A day part without a value is skipped and does not empty the whole result. Id 5 occurs in
    // two parts and is listed once.
    EXPECT_EQ(EveryoneElseRows::notWorkingIds({Ids{4, 5}, std::nullopt, Ids{5, 6}}), (Ids{4, 5, 6}));
    EXPECT_EQ(EveryoneElseRows::notWorkingIds({}), Ids{});
    EXPECT_EQ(EveryoneElseRows::notWorkingIds({std::nullopt}), Ids{});
}

TEST(DetailsDayRange, OneStoreDayOrNone)
{
    using Range = std::pair<QString, QString>;
    // The range runs from one local midnight to the next, written without an offset. Adding 24
    // hours would miss the second: it gives 23:00 on 2026-11-01, a day of 25 hours, and 01:00 on
    // 2024-03-11 after a day of 23. Text that is not a date gives no range.
    const struct {
        const char *day;
        const char *zone;
        std::optional<Range> expected;
    } cases[] = {
        {"2024-03-10", "America/Los_Angeles",
            Range{QStringLiteral("2024-03-10T00:00:00"), QStringLiteral("2024-03-11T00:00:00")}},
        // Store days that are 25 hours long and that end on the device's other side of midnight.
        {"2026-11-01", "America/Los_Angeles",
            Range{QStringLiteral("2026-11-01T00:00:00"), QStringLiteral("2026-11-02T00:00:00")}},
        {"2026-03-29", "Europe/Berlin",
            Range{QStringLiteral("2026-03-29T00:00:00"), QStringLiteral("2026-03-30T00:00:00")}},
        {"2026-12-31", "Pacific/Kiritimati",
            Range{QStringLiteral("2026-12-31T00:00:00"), QStringLiteral("2027-01-01T00:00:00")}},
        {"tomorrow", "America/Los_Angeles", std::nullopt},
        {"", "America/Los_Angeles", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetailsDayRange::forDay(QString::fromUtf8(c.day), QString::fromUtf8(c.zone)), c.expected) << c.day;
}

} // namespace
} // namespace kv::test
