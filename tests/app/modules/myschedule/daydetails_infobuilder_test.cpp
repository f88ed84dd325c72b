/*
 * Checks the builder that turns shift, job and schedule records into the texts, badges and rows of
 * the day details, and the model that groups requests into dated sections. Functions that need
 * only records are static; those that show the store or a cost go through a builder that holds the
 * session. Small helpers make records with just the fields a case needs, and tables of named cases
 * put input beside expected text. The last test covers the meal plan, which applyMBP writes into
 * the shift it is given.
 */
#include "myscheduletestsupport.h"

#include "myschedule/daydetails/myscheduleinfobuilder.h"
#include "myschedule/daydetails/shiftdetailsdatesectionmodel.h"
#include "myschedule/shiftitemtype.h"

#include "dto/calendar/storeformatters.h"
#include "dto/rules/breakrule.h"
#include "dto/rules/breakruleconfig.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/rules/mbpcount.h"
#include "dto/schedule/joblocationdto.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::Literals::StringLiterals;

/** A store with a name, an address and cost display that each test sets. */
class DetailsSession : public FixedSession {
public:
    // The overrides return these fields as they stand at the time of the call, so a test can
    // change them after the builder has been made and see the effect in the next text.
    QString name = QStringLiteral("Harbour Street");
    QString address;
    bool showsCost = true;
    QString clientName() override { return name; }
    QString clientAddress() override { return address; }
    bool showShiftCostInfo() override { return showsCost; }
};

JobDTOPtr detailsJob(std::int64_t id, const QString &name, std::vector<std::pair<std::int64_t, QString>> locations = {})
{
    auto job = std::make_shared<JobDTO>();
    job->jobID = id;
    job->name = name;
    for (const auto &[locationId, locationName] : locations) {
        auto location = std::make_shared<JobLocationDTO>();
        location->locationID = locationId;
        location->name = locationName;
        job->locationListDTO.push_back(location);
    }
    return job;
}

ScheduleDTOPtr detailsSchedule(std::int64_t id, const QString &name)
{
    auto schedule = std::make_shared<ScheduleDTO>();
    schedule->scheduleID = id;
    schedule->name = name;
    return schedule;
}

// Gives the shift exactly one trade, replacing any list it had. Source and target stay unset
// unless passed, and several cases depend on that.
ShiftDTOPtr tradedShift(std::int64_t id, const QString &day, const QString &start, std::int64_t minutes,
    ShiftTradeType type, std::optional<ShiftTradeSourceDTO> source = {}, std::optional<ShiftTradeTargetDTO> target = {})
{
    auto shift = scheduleShift(id, day, start, minutes);
    ShiftTradeDTO trade;
    trade.type = type;
    trade.source = std::move(source);
    trade.target = std::move(target);
    shift->trades = {trade};
    return shift;
}

QString storeTime(const std::optional<MyScheduleInfoBuilder::Interval> &interval)
{
    if (!interval)
        return QStringLiteral("none");
    const DateFormatter f = dateFormatter(QStringLiteral("HH:mm"), scheduleZone);
    return f.string(interval->first) + QLatin1Char('-') + f.string(interval->second);
}

struct JobLineCase {
    const char *name;
    std::int64_t shiftJob;
    std::int64_t shiftSchedule;
    std::int64_t location;
    const char *classic;
    const char *newDesign;
};

class JobLines : public testing::TestWithParam<JobLineCase> {};

TEST_P(JobLines, ClassicAndNewDesign)
{
    const auto &c = GetParam();
    const std::vector<JobDTOPtr> jobs{
        detailsJob(71, QStringLiteral("Barista"), {{5, QStringLiteral("Counter")}, {6, QString()}})};
    const std::vector<ScheduleDTOPtr> schedules{detailsSchedule(31, QStringLiteral("Front"))};
    auto shift = scheduleShift(1, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 240);
    shift->jobID = c.shiftJob;
    // The schedule is found through roleID, compared with scheduleID: 31 is Front and 99 matches
    // nothing.
    shift->roleID = c.shiftSchedule;
    shift->locationID = c.location;
    EXPECT_EQ(MyScheduleInfoBuilder::jobInfo(*shift, jobs, schedules), QString::fromUtf8(c.classic));
    EXPECT_EQ(MyScheduleInfoBuilder::jobInfoNewDesign(*shift, jobs, schedules), QString::fromUtf8(c.newDesign));
}

// The two designs treat gaps differently. The classic line drops an unknown schedule with its
// separator but writes No Name for an unknown job or location; the new design keeps the separator
// after a missing schedule and drops an unknown location. Location 6 exists without a name, so the
// classic line ends in a bare separator. Locations are looked up inside the job, so with the
// unknown job 12 even location 5 can't be found and No Name appears twice.
INSTANTIATE_TEST_SUITE_P(MyScheduleInfoBuilder, JobLines,
    testing::Values(JobLineCase{"all", 71, 31, 5, "Front | Barista | Counter", "Front • Barista • Counter"},
        JobLineCase{"noLocation", 71, 31, -1, "Front | Barista", "Front • Barista"},
        JobLineCase{"noSchedule", 71, 99, -1, "Barista", " • Barista"},
        JobLineCase{"noScheduleWithLocation", 71, 99, 5, "Barista | Counter", " • Barista • Counter"},
        JobLineCase{"unknownLocation", 71, 31, 8, "Front | Barista | No Name", "Front • Barista"},
        JobLineCase{"unnamedLocation", 71, 31, 6, "Front | Barista | ", "Front • Barista"},
        JobLineCase{"noJob", 12, 31, 5, "Front | No Name | No Name", "Front • "},
        JobLineCase{"nothingKnown", 12, 99, 5, "No Name | No Name", " • "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MyScheduleInfoBuilder, TheCostLineHasTheCentsAndTheEarningsWholeDollars)
{
    auto session = std::make_shared<DetailsSession>();
    const MyScheduleInfoBuilder builder(session);
    const auto job = detailsJob(71, QStringLiteral("Barista"));
    auto shift = scheduleShift(1, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 240);
    shift->locationID = -1;

    // Costs are in cents: 8550 is $85.50 in the cost line and $85 in the earnings line, which cuts
    // the cents off and does not round.
    shift->totalCost = 8550;
    const QString amount = currencyFormatter().string(85.5);
    ASSERT_TRUE(amount.contains(QStringLiteral("85.50")));
    EXPECT_EQ(builder.estimatedEarningsDescription(*shift), u"My Estimated Earnings: $85 + tips"_s);
    EXPECT_EQ(builder.jobCostInfo(*shift, job.get(), {}), QString(u"Barista | Estimated Earning "_s + amount));

    // A cost under one dollar still gets its line, with $0, because the test for a cost is on the
    // cents. Below, 123456 cents become 1234, with no rounding up and no thousands separator.
    shift->totalCost = 42;
    EXPECT_EQ(builder.estimatedEarningsDescription(*shift), u"My Estimated Earnings: $0 + tips"_s);
    shift->totalCost = 123456;
    EXPECT_EQ(builder.estimatedEarningsDescription(*shift), u"My Estimated Earnings: $1234 + tips"_s);

    // Zero counts as no price: the earnings line is absent, not $0, and the job line falls back to
    // the job name.
    shift->totalCost = 0;
    EXPECT_EQ(builder.estimatedEarningsDescription(*shift), std::nullopt);
    EXPECT_EQ(builder.jobCostInfo(*shift, job.get(), {}), QStringLiteral("Barista"));

    shift->totalCost = 8550;
    // The same builder is used on purpose: it has to ask the session again, and with cost display
    // off a cost of 8550 is treated like zero.
    session->showsCost = false;
    EXPECT_EQ(builder.estimatedEarningsDescription(*shift), std::nullopt);
    EXPECT_EQ(builder.jobCostInfo(*shift, job.get(), {}), QStringLiteral("Barista"));
}

struct BadgeCase {
    const char *name;
    ShiftTradeType type;
    bool hasTarget;
    const char *reason;
    bool targetIsThisShift;
    const char *swapping; ///< nullptr: no badge
    const char *working;
};

class Badges : public testing::TestWithParam<BadgeCase> {};

TEST_P(Badges, SwappingAndWorkingShifts)
{
    const auto &c = GetParam();
    std::optional<ShiftTradeTargetDTO> target;
    // The shift under test has id 10, so a target of 10 points back to it and 99 points to another
    // shift.
    if (c.hasTarget)
        target = tradeTarget(1, c.targetIsThisShift ? 10 : 99, 43, ShiftTradeTargetDTO::TradeType::swap,
            ShiftTradeTargetDTO::Decision::none, QString::fromUtf8(c.reason));
    const auto shift = tradedShift(10, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 60, c.type, {}, target);
    const auto text = [](const std::optional<ShiftStatusInfo> &info) {
        return info ? info->imageName + QLatin1Char(':') + info->statusText : QStringLiteral("none");
    };
    EXPECT_EQ(text(MyScheduleInfoBuilder::swappingShiftStatusInfo(*shift)), QString::fromUtf8(c.swapping));
    EXPECT_EQ(text(MyScheduleInfoBuilder::workingShiftStatusInfo(shift.get())), QString::fromUtf8(c.working));
}

// The swapping badge needs a target; without one it is absent, while the working badge still shows
// for a release or a swap. In turn, the working badge is absent when a swap's target is the shift
// itself. Pending Accept depends on the exact text INIT_SWAP_REASON: the lower-case spelling gives
// Pending Approval, and so does a missing target in the working badge. Of the pick-up types, just
// the pending one has a badge.
INSTANTIATE_TEST_SUITE_P(MyScheduleInfoBuilder, Badges,
    testing::Values(
        BadgeCase{"release", ShiftTradeType::release, true, "", false,
            "release-template:Shift Released (Not Picked Up)", "release-template:Shift Released (Not Picked Up)"},
        BadgeCase{"releaseNoTarget", ShiftTradeType::partialRelease, false, "", false, "none",
            "release-template:Shift Released (Not Picked Up)"},
        BadgeCase{"swapAwaitingAnswer", ShiftTradeType::swapInitiator, true, "INIT_SWAP_REASON", false,
            "swap-template:Shift Swap (Pending Accept)", "swap-template:Shift Swap (Pending Accept)"},
        BadgeCase{"swapOtherReason", ShiftTradeType::swapAcceptor, true, "init_swap_reason", false,
            "swap-template:Shift Swap (Pending Approval)", "swap-template:Shift Swap (Pending Approval)"},
        BadgeCase{"swapTargetShift", ShiftTradeType::swapAcceptor, true, "INIT_SWAP_REASON", true,
            "swap-template:Shift Swap (Pending Accept)", "none"},
        BadgeCase{"swapNoTarget", ShiftTradeType::swapInitiator, false, "", false, "none",
            "swap-template:Shift Swap (Pending Approval)"},
        BadgeCase{"pendingPickup", ShiftTradeType::pendingApproval, true, "", false,
            "pickup-template:Shift Pickup (Pending Approval)", "pickup-template:Shift Pickup (Pending Approval)"},
        BadgeCase{"pickup", ShiftTradeType::pickup, true, "", false, "none", "none"},
        BadgeCase{"possiblePickup", ShiftTradeType::possiblePickup, true, "", false, "none", "none"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MyScheduleInfoBuilder, WorkingBadgeOfNoShiftOrNoTradeIsNone)
{
    // The working function accepts a null pointer, whereas the swapping one takes a reference and
    // so needs a shift.
    EXPECT_EQ(MyScheduleInfoBuilder::workingShiftStatusInfo(nullptr), std::nullopt);
    const auto plain = scheduleShift(1, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 60);
    EXPECT_EQ(MyScheduleInfoBuilder::workingShiftStatusInfo(plain.get()), std::nullopt);
}

struct SwapOverlapCase {
    const char *name;
    ShiftTradeType type;
    const char *incomingStart; ///< the shift the swap would give the user, 2026-03-10
    std::int64_t incomingMinutes;
    const char *expected;
};

class SwapOverlap : public testing::TestWithParam<SwapOverlapCase> {};

TEST_P(SwapOverlap, AgainstStoredShiftsInListOrder)
{
    const auto &c = GetParam();
    const QString day = QStringLiteral("2026-03-10");
    // The trade's source names shift 77. That id is looked up in trades, and the shift found there
    // is compared with the stored ones; the user's own 18:00 shift plays no part.
    const auto mine = tradedShift(1, day, QStringLiteral("18:00"), 60, c.type, tradeSource(5, 43, 77));
    // Shift 76 comes first and overlaps nothing, so taking the first entry instead of looking for
    // 77 would turn the expected 12:00-13:00 into none.
    const std::vector<ShiftDTOPtr> trades{scheduleShift(76, day, QStringLiteral("06:00"), 60),
        scheduleShift(77, day, QString::fromUtf8(c.incomingStart), c.incomingMinutes)};
    // 09:00-13:00 first, then 12:00-16:00 (overlaps more of an incoming 12:00-16:00) and one that cannot be timed.
    const std::vector<ShiftDTOPtr> stored{scheduleShift(2, day, QStringLiteral("09:00"), 240),
        scheduleShift(3, day, QStringLiteral("12:00"), 240), scheduleShift(4, day, QStringLiteral("late"), 60)};
    EXPECT_EQ(storeTime(MyScheduleInfoBuilder::overlapInterval(*mine, stored, trades, scheduleZone)),
        QString::fromUtf8(c.expected));
}

// An incoming 12:00-16:00 shares one hour with the first stored shift and four with the second,
// and list order decides for the first. Starting at 16:00 or ending at 09:00 merely touches a
// stored shift. A length of -30 minutes puts the end at 09:30, before the 10:00 start, and counts
// as no overlap. The last two cases repeat the first one's times to show that their trade types
// are not checked.
INSTANTIATE_TEST_SUITE_P(MyScheduleInfoBuilder, SwapOverlap,
    testing::Values(SwapOverlapCase{"firstStoredWins", ShiftTradeType::swapAcceptor, "12:00", 240, "12:00-13:00"},
        SwapOverlapCase{"touchingEndIsNoOverlap", ShiftTradeType::swapAcceptor, "16:00", 60, "none"},
        SwapOverlapCase{"touchingStartIsNoOverlap", ShiftTradeType::swapAcceptor, "08:00", 60, "none"},
        SwapOverlapCase{"apart", ShiftTradeType::swapAcceptor, "17:00", 60, "none"},
        SwapOverlapCase{"endsBeforeStart", ShiftTradeType::swapAcceptor, "10:00", -30, "none"},
        SwapOverlapCase{"initiatorNeverOverlaps", ShiftTradeType::swapInitiator, "12:00", 240, "none"},
        SwapOverlapCase{"pickupNeverOverlaps", ShiftTradeType::pendingApproval, "12:00", 240, "none"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MyScheduleInfoBuilder, SwapOverlapWithoutTheOfferedShiftIsNone)
{
    const QString day = QStringLiteral("2026-03-10");
    const auto mine
        = tradedShift(1, day, QStringLiteral("18:00"), 60, ShiftTradeType::swapAcceptor, tradeSource(5, 43, 77));
    // Runs 09:00-19:00, so it covers both the offered 10:00-11:00 and the user's own 18:00-19:00.
    // The result is still none, first because shift 77 is not in the list, then because the trade
    // has no source to name it.
    const std::vector<ShiftDTOPtr> stored{scheduleShift(2, day, QStringLiteral("09:00"), 600)};
    EXPECT_EQ(MyScheduleInfoBuilder::overlapInterval(*mine, stored, {}, scheduleZone), std::nullopt);
    const auto noSource = tradedShift(1, day, QStringLiteral("18:00"), 60, ShiftTradeType::swapAcceptor);
    EXPECT_EQ(MyScheduleInfoBuilder::overlapInterval(
                  *noSource, stored, {scheduleShift(77, day, QStringLiteral("10:00"), 60)}, scheduleZone),
        std::nullopt);
}

struct AddressCase {
    const char *name;
    const char *text;
    bool full;
    const char *formatted;
};

class StoreAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(StoreAddress, ParsedCheckedAndFormatted)
{
    const auto &c = GetParam();
    const AddressDTO address = MyScheduleInfoBuilder::convertAddress(QString::fromUtf8(c.text));
    EXPECT_EQ(MyScheduleInfoBuilder::isAddressFull(address), c.full);
    EXPECT_EQ(MyScheduleInfoBuilder::formatAddress(address), QString::fromUtf8(c.formatted));
    // The formatted address goes on a second line when it is full; otherwise the row shows the
    // store name alone, so a partial address is not displayed.
    const auto row = MyScheduleInfoBuilder::storeListItem(QStringLiteral("Harbour Street"), address);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->description,
        c.full ? QStringLiteral("Harbour Street\n") + QString::fromUtf8(c.formatted)
               : QStringLiteral("Harbour Street"));
}

// The parts are read by position as two street lines, city, state and zip, and trimmed; a sixth
// part is ignored. An empty part still holds its place. Either street line is enough for a full
// address, but a missing zip or the lack of both lines makes it partial. Formatting works
// regardless: without a street the text begins with a comma.
INSTANTIATE_TEST_SUITE_P(MyScheduleInfoBuilder, StoreAddress,
    testing::Values(AddressCase{"full", " 1 Quay Rd , Unit 4,Portsmouth, NH ,03801", true,
                        "1 Quay Rd Unit 4, Portsmouth, NH 03801"},
        AddressCase{"secondLineOnly", ",Unit 4,Portsmouth,NH,03801,USA", true, "Unit 4, Portsmouth, NH 03801"},
        AddressCase{"noZip", "1 Quay Rd,,Portsmouth,NH", false, "1 Quay Rd, Portsmouth, NH"},
        AddressCase{"noStreet", " , ,Portsmouth,NH,03801", false, ", Portsmouth, NH 03801"},
        AddressCase{"empty", "", false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MyScheduleInfoBuilder, PrimaryAndSecondaryRows)
{
    auto session = std::make_shared<DetailsSession>();
    session->address = QStringLiteral("1 Quay Rd,,Portsmouth,NH,03801");
    const MyScheduleInfoBuilder builder(session);
    auto shift = scheduleShift(1, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 240);
    auto grill = std::make_shared<LaborPositionDTO>();
    grill->shortName = QStringLiteral("GR");
    auto till = std::make_shared<LaborPositionDTO>();
    till->shortName = QStringLiteral("TL");
    shift->laborPositions = std::vector<LaborPositionDTOPtr>{grill, till};

    const auto titles = [](const std::vector<ListViewItem> &rows) {
        QStringList out;
        for (const auto &row : rows)
            out << row.title + QLatin1Char('=') + row.description;
        return out.join(QLatin1Char('|'));
    };
    // The type of the last argument selects the row: a name gives Pick up from, a count gives
    // Offered to.
    EXPECT_EQ(titles(builder.primaryListItems(*shift, QStringLiteral("Front"), QStringLiteral("Dana Wells"))),
        u"Store=Harbour Street\n1 Quay Rd, Portsmouth, NH 03801|Position=GR, TL|Schedule=Front|Pick up from=Dana Wells"_s);
    // Each row depends on its own data. Without a store name the Store row goes, although the
    // address is still set, and with no positions, schedule or person the list is empty.
    session->name.clear();
    shift->laborPositions.reset();
    EXPECT_EQ(titles(builder.primaryListItems(*shift, {}, QString())), QString());
    // The explicit std::int64_t makes the argument a count. Zero is a real count with its own
    // wording, one is singular, and a negative count is printed as it stands.
    EXPECT_EQ(titles(builder.primaryListItems(*shift, {}, std::int64_t{0})), u"Offered to=Only you"_s);
    EXPECT_EQ(titles(builder.primaryListItems(*shift, {}, std::int64_t{1})), u"Offered to=1 other"_s);
    EXPECT_EQ(titles(builder.primaryListItems(*shift, {}, std::int64_t{-3})), u"Offered to=-3 others"_s);

    EXPECT_TRUE(MyScheduleInfoBuilder::secondaryListItems(*shift).empty());
    shift->shiftNote = QStringLiteral("Bring keys");
    EXPECT_EQ(titles(MyScheduleInfoBuilder::secondaryListItems(*shift)), u"Shift Notes=Bring keys"_s);
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

/** "title:index,index|title:index" of the sections. */
QString sectionsText(const std::vector<ShiftDetailsDateSectionModel> &sections)
{
    QStringList out;
    for (const auto &section : sections) {
        QStringList indexes;
        for (const auto &entry : section.sectionViewModels)
            indexes << QString::number(entry.index);
        out << section.id() + u':' + indexes.join(u',');
    }
    return out.join(u'|');
}

TEST(ShiftDetailsDateSectionModel, GroupsRequestsByDayTitleEarliestFirst)
{
    const Instant now = wallClock(scheduleZone, 2026, 3, 10, 12);
    const auto at = [](int day, int hour) { return std::optional(wallClock(scheduleZone, 2026, 3, day, hour)); };
    using Entry = ShiftDetailsDateSectionModel::Entry;
    // Entries are sorted by date, then gathered by title. In threeRequestsTwoDays the order
    // becomes 1 (11 March), 2 (12 March 08:00), 0 (12 March 17:00), hence Wed:1|Thu:2,0. An
    // undated entry sorts at noon on 10 March, between the 9th and the 11th. The title alone is
    // the key, so two days both called Soon form one section.
    const struct {
        const char *name;
        std::vector<Entry> entries;
        const char *sections;
    } cases[] = {
        {"none", {}, ""},
        {"threeRequestsTwoDays", {{at(12, 17), u"Thu"_s, 0}, {at(11, 9), u"Wed"_s, 1}, {at(12, 8), u"Thu"_s, 2}},
            "Wed:1|Thu:2,0"},
        {"noDateCountsAsNow", {{at(11, 9), u"Wed"_s, 0}, {std::nullopt, u"?"_s, 1}, {at(9, 9), u"Mon"_s, 2}},
            "Mon:2|?:1|Wed:0"},
        {"equalDatesKeepTheirOrder", {{at(11, 9), u"Wed"_s, 0}, {at(11, 9), u"Wed"_s, 1}}, "Wed:0,1"},
        {"oneTitleOneSection", {{at(11, 9), u"Soon"_s, 0}, {at(12, 9), u"Soon"_s, 1}}, "Soon:0,1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            sectionsText(ShiftDetailsDateSectionModel::groupBySection(c.entries, now)), QString::fromUtf8(c.sections));
    }
    // A section built without entries has no date of its own and falls back to now.
    EXPECT_EQ(ShiftDetailsDateSectionModel(u"Empty"_s, {}, now).dateSwapping(), now);
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

// A rule with a single meal setting: length is in minutes, and minHours is the shift length in
// hours from which the meal is due.
std::shared_ptr<const BreakRule> mealRule(std::int64_t id, double minHours, double length)
{
    return std::make_shared<const BreakRule>(id, 9, u"Rule"_s, 1,
        std::vector<std::shared_ptr<const BreakRuleConfig>>{std::make_shared<const BreakRuleConfig>(
            id * 10, id, BreakType::meal, length, false, false, 0.0, 0.0, 0.0, minHours, false)});
}

TEST(MyScheduleInfoBuilder, MealBreakPlanFromTheOwnersRuleOrThePlacedBreaks)
{
    // Rule 1 (the default) plans a 30-minute meal from 6 hours on, rule 2 a 45-minute one from 4 hours.
    const BreakRuleSet computed(9, 4, 5, u"Set"_s, 1, {}, false, {mealRule(1, 6, 30), mealRule(2, 4, 45)}, {});
    // With this flag set the plan comes from breaks placed on the shift and not from rules; run
    // passes no such breaks.
    const BreakRuleSet placed(9, 4, 5, u"Set"_s, 1, {}, true, {}, {});
    // Maps employee 83 to rule 2. Owner 77 is not in it and so falls back to the default rule 1.
    const std::optional mapping = std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>{
        std::make_shared<const BreakRuleEmployeeMapping>(1, 4021, 83, 2)};
    // Keeps two states apart: an unset plan reads none, while a plan that is set but empty gives
    // an empty string.
    const auto mealsOf = [](const ShiftDTO &shift) {
        if (!shift.mbpCount)
            return QStringLiteral("none");
        QStringList out;
        for (const auto &item : *shift.mbpCount)
            out << QString::number(item->count()) + u'x' + QString::number(item->length());
        return out.join(u',');
    };
    const auto run = [&](std::int64_t owner, std::int64_t minutes, const BreakRuleSet *set, bool house = false) {
        auto shift = scheduleShift(1, u"2026-03-10"_s, u"09:00"_s, minutes, house);
        shift->ownerID = owner;
        // Starting from a plan that is set but empty lets the test see whether applyMBP filled it
        // or unset it.
        shift->mbpCount = std::vector<std::shared_ptr<const MBPCount>>{};
        const auto times = ShiftItemType::duration(*shift, scheduleZone);
        // The call has two results: it may change the plan inside the shift, and it returns a text
        // that is empty when there is no meal to describe. The pair below checks both.
        const QString text = MyScheduleInfoBuilder::applyMBP(*shift, set, mapping, std::nullopt, *times, scheduleZone);
        return std::pair(mealsOf(*shift), text.isEmpty());
    };
    // 480 minutes are 8 hours, past the 6 of rule 1, so one 30-minute meal is planned. 300 minutes
    // are 5 hours: enough for rule 2 with its 4, too short for rule 1.
    EXPECT_EQ(run(77, 480, &computed), std::pair(u"1x30"_s, false)) << "the default rule";
    EXPECT_EQ(run(83, 300, &computed), std::pair(u"1x45"_s, false)) << "the owner's own rule";
    EXPECT_EQ(run(77, 300, &computed), std::pair(QString(), true)) << "too short for a meal";
    EXPECT_EQ(run(77, 480, &computed, true), std::pair(QString(), true)) << "a house shift keeps its plan";
    EXPECT_EQ(run(77, 480, nullptr), std::pair(QString(), true)) << "no rules, plan kept";
    // Here the plan is unset, not left empty as in the cases above, which tells breaks that are
    // not known from a shift without breaks.
    EXPECT_EQ(run(77, 480, &placed), std::pair(u"none"_s, true)) << "placed breaks that did not load";
}

} // namespace
} // namespace kv::test
