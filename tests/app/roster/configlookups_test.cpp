#include "app/roster/rostertestsupport.h"

#include "roster/configlookups.h"
#include "roster/idpositions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using test::makeEmployee;
using test::makeShift;

DayPartDTOPtr dayPart(std::int64_t id, std::int64_t client, const QString &name)
{
    auto part = std::make_shared<DayPartDTO>();
    part->dayPartID = id;
    part->clientID = client;
    part->name = name;
    return part;
}

template <class Ptr> std::vector<std::int64_t> employeeIds(const std::vector<Ptr> &list)
{
    std::vector<std::int64_t> out;
    for (const auto &e : list)
        out.push_back(e->id);
    return out;
}

// Ids in the table and in the hash alike keep their first position, and an id never given is none: the
// table's bound, negative ids, an id far past the others, and an id below the largest one seen.
TEST(IdPositions, FirstPositionKeptForEveryKindOfIdAndNoneForAnUnknownOne)
{
    IdPositions positions(2);
    const std::int64_t bound = 4 * 2 + 4096;
    const std::vector<std::int64_t> ids{7, 0, -3, bound - 1, bound, 9'000'000'123, 2};
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(positions.keepFirst(ids[i], std::uint32_t(i)), std::uint32_t(i)) << ids[i];
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(positions.keepFirst(ids[i], 99), std::uint32_t(i)) << ids[i];
        EXPECT_EQ(positions.find(ids[i]), std::uint32_t(i)) << ids[i];
    }
    for (const std::int64_t unknown : {std::int64_t(1), std::int64_t(-1), bound + 1, std::int64_t(9'000'000'124)})
        EXPECT_EQ(positions.find(unknown), IdPositions::none) << unknown;
}

// Every lookup takes the first match in list order and answers none for an id nobody has.
TEST(ConfigLookups, FirstMatchInListOrderAndNoneForAnUnknownId)
{
    const std::vector<DayPartDTOPtr> parts{
        dayPart(3, 450, u"Lunch"_s), dayPart(3, 451, u"Lunch elsewhere"_s), dayPart(3, 450, u"Lunch again"_s)};
    EXPECT_EQ(dayPartById(parts, 3)->name, u"Lunch"_s);
    EXPECT_EQ(dayPartById(parts, 3, 451)->name, u"Lunch elsewhere"_s);
    EXPECT_EQ(dayPartById(parts, 4), nullptr);
    EXPECT_EQ(dayPartById(parts, 3, 452), nullptr);
    EXPECT_EQ(dayPartDiffIdentifier(*parts[0]), u"3450"_s);

    auto front = std::make_shared<ScheduleDTO>();
    front->scheduleID = 31;
    front->name = u"Front"_s;
    auto frontToo = std::make_shared<ScheduleDTO>(*front);
    frontToo->name = u"Front (copy)"_s;
    const std::vector<ScheduleDTOPtr> schedules{nullptr, front, frontToo};
    EXPECT_EQ(scheduleName(schedules, 31), u"Front"_s);
    EXPECT_EQ(scheduleName(schedules, 32), std::nullopt) << "the roster row then says \"No Name\"";

    auto till = std::make_shared<JobLocationDTO>();
    till->locationID = 711;
    auto closed = std::make_shared<JobLocationDTO>();
    closed->locationID = 712;
    closed->disabled = true;
    const std::vector<JobLocationDTOPtr> locations{closed, nullptr, till};
    EXPECT_EQ(jobLocationById(locations, 712), closed) << "a disabled location is still found by its id";
    EXPECT_EQ(activeLocations(locations), (std::vector<JobLocationDTOPtr>{till}));

    const std::vector<EmployeeDTOPtr> staff{makeEmployee(2, u"Adams"_s), makeEmployee(1, u"Young"_s)};
    EXPECT_EQ(employeeById(staff, 1)->lastname, u"Young"_s);
    EXPECT_EQ(employeeById(staff, 9), nullptr);
}

// The employees of a job: none without a job id; visible holders with both lists; by last name, ties kept.
TEST(ConfigLookups, RelatedEmployeesAndTheLastNameOrder)
{
    auto job = std::make_shared<JobDTO>();
    job->jobID = 71;
    const auto holder = [&](std::int64_t id, const QString &last) {
        auto e = makeEmployee(id, last);
        e->assignedJobs = std::vector<JobDTOPtr>{job};
        e->assignedSchedules = std::vector<ScheduleDTOPtr>{};
        return e;
    };
    auto young = holder(1, u"Young"_s);
    auto hidden = holder(2, u"Baker"_s);
    hidden->visible = false;
    auto noSchedules = holder(3, u"Cole"_s);
    noSchedules->assignedSchedules.reset();
    auto adams = holder(4, u"Adams"_s);
    auto adamsToo = holder(5, u"Adams"_s);
    const std::vector<EmployeeDTOPtr> all{young, hidden, noSchedules, adams, adamsToo};
    EXPECT_TRUE(relatedEmployees(all, std::nullopt).empty());
    EXPECT_EQ(employeeIds(relatedEmployees(all, 71)), (std::vector<std::int64_t>{1, 4, 5}));
    EXPECT_TRUE(relatedEmployees(all, 72).empty());
    EXPECT_EQ(employeeIds(sortedByLastName(all)), (std::vector<std::int64_t>{4, 5, 2, 3, 1}));
}

// Shift records by their start text, a stable sort in which an "AM" text always comes first.
TEST(ConfigLookups, StartTimeOrderIsStableAndPutsMorningTextsFirst)
{
    const auto ids = [](const std::vector<ShiftDTOPtr> &list) {
        std::vector<std::int64_t> out;
        for (const auto &s : list)
            out.push_back(s->shiftID);
        return out;
    };
    const std::vector<ShiftDTOPtr> hhmm{makeShift(1, 7, u"2027-06-14"_s, u"13:30"_s),
        makeShift(2, 7, u"2027-06-14"_s, u"09:00"_s), makeShift(3, 7, u"2027-06-14"_s, u"09:00"_s)};
    EXPECT_EQ(ids(sortedByStartTime(hhmm)), (std::vector<std::int64_t>{2, 3, 1}));
    const std::vector<ShiftDTOPtr> twelveHour{makeShift(1, 7, u"2027-06-14"_s, u"01:00 PM"_s),
        makeShift(2, 7, u"2027-06-14"_s, u"11:00 AM"_s), makeShift(3, 7, u"2027-06-14"_s, u"09:00 AM"_s)};
    EXPECT_EQ(ids(sortedByStartTime(twelveHour)), (std::vector<std::int64_t>{3, 2, 1}));
}

// The positions' texts one per line; positions that give none are left out, and none at all is none.
TEST(ConfigLookups, LaborPositionsTextSkipsThoseWithoutOne)
{
    const auto position = [](const QString &shortName, const QString &start, const QString &end) {
        auto p = std::make_shared<LaborPositionDTO>();
        p->shortName = shortName;
        p->start = start;
        p->end = end;
        return p;
    };
    const auto cashier = position(u"CSH"_s, u"2027-06-14T16:00:00.000Z"_s, u"2027-06-14T20:00:00.000Z"_s);
    const auto undated = position(u"BAG"_s, QString(), QString());
    EXPECT_EQ(laborPositionsDisplayString({undated, nullptr}, test::storeZone), std::nullopt);
    const auto text = laborPositionsDisplayString({cashier, undated, cashier}, test::storeZone);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->count(u'\n'), 1);
    EXPECT_TRUE(text->startsWith(u"CSH 9:00"_s)) << text->toStdString();
}

} // namespace
} // namespace kv
