// The available-shifts filter: its strict stored form, the five steps that narrow a day part's open
// shifts, the sheet's hour labels and their offsets (bounds checked), and the order of the open shifts.
#include "myschedule/older/availableshiftsfilter.h"
#include "myschedule/older/availableshiftsfilterviewmodel.h"
#include "myschedule/older/myschedulehelper.h"

#include "models/shift.h"

#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include "support/testenv.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Builds shifts, jobs and schedules by hand, runs them through the filter, the sort and the
// sheet's view model, and compares the resulting ids, offsets and recorded events. Shifts carry
// job and schedule names while a filter model carries ids, so the filter needs the configured jobs
// and schedules to match the two. The stored form is tested against a settings file in a temporary
// directory; the sheet tests use an in-memory source and a recording logger instead, so that saves
// and clicks can be counted. The two parameterised suites run one test body over a table of cases,
// so a change to the shared input means rechecking the table's expected values.
const QString filterTestZone = u"America/New_York"_s;

// Makes a shift on 5 March 2024 that is neither offered nor bulk unless asked. The start and end
// instants stay unset: the filter cases work from the date and the hour fields, and the order
// tests fill in the instants they need.
std::shared_ptr<older::Shift> filterShift(QString id, unsigned startHour, unsigned endHour, QString job = u"Cashier"_s,
    QString schedule = u"Front"_s, std::optional<QString> loc = u"Till 1"_s, bool offered = false, bool bulk = false)
{
    auto shift = std::make_shared<older::Shift>();
    shift->shiftId = std::move(id);
    shift->year = 2024;
    shift->month = 3;
    shift->day = 5;
    shift->startFullHour = startHour;
    shift->endFullHour = endHour;
    shift->startMinute = u"00"_s;
    shift->endMinute = u"00"_s;
    shift->jobJob = std::move(job);
    shift->scheduleJob = std::move(schedule);
    // No value and an empty string are different inputs here: the location cases expect a shift
    // with an empty location to match "None" and one with no location to be dropped.
    shift->loc = std::move(loc);
    shift->offered = offered;
    shift->isBulk = bulk;
    return shift;
}

std::shared_ptr<const JobDTO> filterJob(std::int64_t id, QString name)
{
    auto job = std::make_shared<JobDTO>();
    job->jobID = id;
    job->name = std::move(name);
    return job;
}

std::shared_ptr<const ScheduleDTO> filterSchedule(std::int64_t id, QString name)
{
    auto schedule = std::make_shared<ScheduleDTO>();
    schedule->scheduleID = id;
    schedule->name = std::move(name);
    return schedule;
}

// Reduces a result to its ids in result order, so one comparison checks both which shifts were
// kept and how they are ordered.
QStringList filterIds(const std::vector<std::shared_ptr<older::Shift>> &shifts)
{
    QStringList ids;
    for (const auto &shift : shifts)
        ids << shift->shiftId;
    return ids;
}

// ---- the stored form

class AvailableShiftsFilterStore : public testing::Test {
protected:
    // Declared before the data source, which is built from it: members are initialised in
    // declaration order and destroyed in reverse, so the store is there for the source's whole
    // life.
    DefaultsStore store{test::makeTempDir(u"olderschedule-filter"_s) + u"/defaults.ini"_s};
    AvailableShiftsFilterDataSource source{store};
};

TEST_F(AvailableShiftsFilterStore, SavesAndReadsEveryFieldAndPurgeForgetsIt)
{
    EXPECT_EQ(source.getFilterModel(), std::nullopt);
    // Values are positional: pre-approved, requires approval, start offset, end offset, job ids,
    // schedule ids, location names. Reordering the struct's fields would silently change the
    // meaning of every such list in these tests, as the two flags, the two offsets and the two id
    // lists share their types.
    AvailableShiftsFilterModel model{true, false, 5, 2, {7, 3}, {11}, {u"Till 1"_s, u"None"_s}};
    source.save(model);
    EXPECT_EQ(source.getFilterModel(), model);
    EXPECT_FALSE(model.isEmpty());
    EXPECT_TRUE(AvailableShiftsFilterModel{}.isEmpty());
    source.purgeAll();
    EXPECT_EQ(source.getFilterModel(), std::nullopt);
}

TEST_F(AvailableShiftsFilterStore, AnythingButTheSevenKeysWithTheirTypesReadsAsNoFilter)
{
    const QString key = UserDefaults::keyName(UserDefaults::Keys::availableShiftsFilter);
    const QByteArray whole = R"({"isPreApproved":false,"requiresApproval":true,"startFromOffset":3,)"
                             R"("endByOffset":0,"jobIds":[],"scheduleIds":[],"locationNames":["A"]})";
    // Writes the raw bytes under the source's own key, bypassing save(), so the test decides the
    // exact stored text. This complete form must read first; otherwise the rejections below would
    // prove nothing.
    store.setValue(key, whole);
    ASSERT_TRUE(source.getFilterModel());
    EXPECT_TRUE(source.getFilterModel()->requiresApproval);
    // The bad forms in turn: the locationNames key missing, a string where a boolean belongs, a
    // string inside the job id list, and text that is not JSON. The first three are otherwise well
    // formed, so one wrong part is enough to lose the whole filter rather than just that field.
    for (const QByteArray &bad : {
             QByteArray(R"({"isPreApproved":false,"requiresApproval":true,"startFromOffset":3,)"
                        R"("endByOffset":0,"jobIds":[],"scheduleIds":[]})"),
             QByteArray(R"({"isPreApproved":"no","requiresApproval":true,"startFromOffset":3,)"
                        R"("endByOffset":0,"jobIds":[],"scheduleIds":[],"locationNames":[]})"),
             QByteArray(R"({"isPreApproved":false,"requiresApproval":true,"startFromOffset":3,)"
                        R"("endByOffset":0,"jobIds":["7"],"scheduleIds":[],"locationNames":[]})"),
             QByteArray("not json"),
         }) {
        store.setValue(key, bad);
        EXPECT_EQ(source.getFilterModel(), std::nullopt) << bad.constData();
        // Reading has no side effect on the store: a rejected value is reported as no filter but
        // is not removed.
        EXPECT_TRUE(store.contains(key)) << "unreadable bytes stay until the next save";
    }
}

// ---- the five steps

struct FilterStepCase {
    // Becomes the test's name through the generator at the end of the table, so it must be unique
    // there and hold only letters, digits and underscores.
    const char *name;
    AvailableShiftsFilterModel model;
    // Ids expected to survive, in input order; an empty list means that the filter drops every
    // shift.
    QStringList kept;
};

class AvailableShiftsFilterSteps : public testing::TestWithParam<FilterStepCase> {};

TEST_P(AvailableShiftsFilterSteps, KeepsWhatPassesInTheInputOrder)
{
    // The ids spell out the hours, as in bulk-12-16. Between them the shifts cover an open, an
    // offered and a bulk one, one that ends after midnight, an empty and an absent location, and a
    // job name the configuration lacks.
    const std::vector<std::shared_ptr<older::Shift>> shifts{
        filterShift(u"open-9-17"_s, 9, 17),
        filterShift(u"offer-5-11"_s, 5, 11, u"Baker"_s, u"Kitchen"_s, u"Bakery"_s, true),
        filterShift(u"bulk-12-16"_s, 12, 16, u"Cashier"_s, u"Front"_s, u""_s, false, true),
        filterShift(u"night-22-2"_s, 22, 2, u"Stocker"_s, u"Stock"_s, std::nullopt),
        filterShift(u"unknown-job-8-12"_s, 8, 12, u"Greeter"_s, u"Front"_s),
    };
    // Cashier is configured twice, as ids 1 and 4, to show which id its name resolves to. Greeter
    // has no job and Stock no schedule, so a shift naming either cannot match a filter on that
    // field.
    const AvailableShiftsFilter filter(filterTestZone,
        {filterJob(1, u"Cashier"_s), filterJob(2, u"Baker"_s), filterJob(3, u"Stocker"_s), filterJob(4, u"Cashier"_s)},
        {filterSchedule(10, u"Front"_s), filterSchedule(20, u"Kitchen"_s)});
    const auto &c = GetParam();
    EXPECT_EQ(filterIds(filter.filter(shifts, c.model)), c.kept);
}

// Must list the ids of the shifts built in the test body above, in the same order; a shift added
// there has to be added here too.
const QStringList filterAllIds{
    u"open-9-17"_s, u"offer-5-11"_s, u"bulk-12-16"_s, u"night-22-2"_s, u"unknown-job-8-12"_s};

// The end offset counts hours back from midnight: 7 means by 17:00, which keeps open-9-17, and 8
// means by 16:00, which drops it while bulk-12-16 still passes. The start offset counts forward,
// so 9 drops the shifts starting at 5 and 8. Pre-approved covers both offered and bulk shifts, and
// choosing both types keeps the same shifts as choosing neither.
INSTANTIATE_TEST_SUITE_P(All, AvailableShiftsFilterSteps,
    testing::Values(FilterStepCase{"empty_keeps_all", {}, filterAllIds},
        FilterStepCase{"both_types_keep_all", {true, true, 0, 0, {}, {}, {}}, filterAllIds},
        FilterStepCase{"pre_approved", {true, false, 0, 0, {}, {}, {}}, {u"offer-5-11"_s, u"bulk-12-16"_s}},
        FilterStepCase{"requires_approval", {false, true, 0, 0, {}, {}, {}},
            {u"open-9-17"_s, u"night-22-2"_s, u"unknown-job-8-12"_s}},
        // Starting exactly at the limit passes; the overnight shift ends at 2:00 and passes any end limit.
        FilterStepCase{
            "start_at_nine", {false, false, 9, 0, {}, {}, {}}, {u"open-9-17"_s, u"bulk-12-16"_s, u"night-22-2"_s}},
        FilterStepCase{"start_at_ten_pm", {false, false, 22, 0, {}, {}, {}}, {u"night-22-2"_s}},
        FilterStepCase{"start_at_eleven_pm", {false, false, 23, 0, {}, {}, {}}, {}},
        FilterStepCase{"end_by_five_pm", {false, false, 0, 7, {}, {}, {}},
            {u"open-9-17"_s, u"offer-5-11"_s, u"bulk-12-16"_s, u"night-22-2"_s, u"unknown-job-8-12"_s}},
        FilterStepCase{"end_by_four_pm", {false, false, 0, 8, {}, {}, {}},
            {u"offer-5-11"_s, u"bulk-12-16"_s, u"night-22-2"_s, u"unknown-job-8-12"_s}},
        // The first configured job of a name decides; an unknown job name is dropped.
        FilterStepCase{"job_cashier_by_first_id", {false, false, 0, 0, {1}, {}, {}}, {u"open-9-17"_s, u"bulk-12-16"_s}},
        FilterStepCase{"job_cashier_by_second_id", {false, false, 0, 0, {4}, {}, {}}, {}},
        FilterStepCase{"schedule_kitchen", {false, false, 0, 0, {}, {20}, {}}, {u"offer-5-11"_s}},
        // An empty location reads as "None"; a shift without one is dropped.
        FilterStepCase{"location_none", {false, false, 0, 0, {}, {}, {u"None"_s}}, {u"bulk-12-16"_s}},
        FilterStepCase{
            "location_till", {false, false, 0, 0, {}, {}, {u"Till 1"_s}}, {u"open-9-17"_s, u"unknown-job-8-12"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

// With no configured jobs the name Cashier resolves to no id, so a filter on job 1 drops the shift
// instead of being ignored.
TEST(AvailableShiftsFilterConfig, AJobFilterWithoutAConfigurationKeepsNothing)
{
    const AvailableShiftsFilter filter(filterTestZone, {}, {});
    const AvailableShiftsFilterModel byJob{false, false, 0, 0, {1}, {}, {}};
    EXPECT_TRUE(filter.filter({filterShift(u"a"_s, 9, 17)}, byJob).empty());
}

// Group comes before time: the offer starting at 900 precedes open shifts starting at 100 and 300.
// Within the open group, two shifts start at 100 and the one ending at 200 comes before the one
// ending at 400.
TEST(AvailableShiftsOrder, RequestedPickUpsThenOffersThenTheRestEachByStartThenEnd)
{
    auto late = filterShift(u"late"_s, 15, 20);
    late->start = Instant::fromSecondsSince1970(300);
    auto early = filterShift(u"early"_s, 9, 12);
    early->start = Instant::fromSecondsSince1970(100);
    early->end = Instant::fromSecondsSince1970(400);
    auto earlyShorter = filterShift(u"early-shorter"_s, 9, 11);
    earlyShorter->start = Instant::fromSecondsSince1970(100);
    earlyShorter->end = Instant::fromSecondsSince1970(200);
    auto offer = filterShift(u"offer"_s, 18, 22, u"Cashier"_s, u"Front"_s, u"Till 1"_s, true);
    offer->start = Instant::fromSecondsSince1970(900);
    auto pending = filterShift(u"pending"_s, 20, 22);
    pending->start = Instant::fromSecondsSince1970(1000);
    pending->tradeStatus = u"requestedPickup"_s;
    // This shift fits both leading groups and has the latest start, 1000, so its first place shows
    // that the requested pick-up is ranked ahead of the offer flag and of time.
    pending->offered = true;
    EXPECT_EQ(filterIds(MyScheduleHelper::sortAvailableShifts({late, offer, early, pending, earlyShorter})),
        (QStringList{u"pending"_s, u"offer"_s, u"early-shorter"_s, u"early"_s, u"late"_s}));
}

TEST(AvailableShiftsOrder, ABulkShiftComesBeforeAnOpenOneOfItsStartAndTiesKeepTheirOrder)
{
    // Sets both instants on the shift it is given and hands back the same pointer, so a shift can
    // be built and timed in one expression.
    const auto at = [](std::shared_ptr<older::Shift> shift, double start, double end) {
        shift->start = Instant::fromSecondsSince1970(start);
        shift->end = Instant::fromSecondsSince1970(end);
        return shift;
    };
    const auto open = at(filterShift(u"open"_s, 9, 12), 100, 400);
    const auto bulk = at(filterShift(u"bulk"_s, 9, 12, u"Cashier"_s, u"Front"_s, u"Till 1"_s, false, true), 100, 400);
    const auto pending = at(filterShift(u"pending"_s, 15, 18), 900, 1000);
    pending->tradeStatus = u"requestedPickup"_s;
    // The twins and the open shift are equal in group, start and end, so the expected order
    // twin-b, open, twin-a is simply their input order. An unstable sort could swap them.
    const auto twinA = at(filterShift(u"twin-a"_s, 9, 12), 100, 400);
    const auto twinB = at(filterShift(u"twin-b"_s, 9, 12), 100, 400);
    EXPECT_EQ(filterIds(MyScheduleHelper::sortAvailableShifts({twinB, open, bulk, twinA, pending})),
        (QStringList{u"pending"_s, u"bulk"_s, u"twin-b"_s, u"open"_s, u"twin-a"_s}))
        << "a later requested pick-up first, the offer before the open shifts, equal times in input order";
    EXPECT_TRUE(MyScheduleHelper::sortAvailableShifts({}).empty());
}

// ---- the sheet's labels and offsets

/** A data source in memory that counts its saves. */
class FilterMemorySource final : public AvailableShiftsFilterDataSourceProtocol {
public:
    [[nodiscard]] std::optional<AvailableShiftsFilterModel> getFilterModel() const override { return saved; }
    void save(const AvailableShiftsFilterModel &filterModel) override
    {
        saved = filterModel;
        ++saves;
    }
    void purgeAll() override { saved.reset(); }

    // Public so that a test can seed a saved filter before building the view model and inspect it
    // afterwards; no value stands for nothing saved.
    std::optional<AvailableShiftsFilterModel> saved;
    // Counts calls to save() only; purging or seeding the filter directly leaves it unchanged.
    int saves = 0;
};

struct FilterLabelCase {
    const char *name;
    int startFromOffset;
    int endByOffset;
    // The start label is the hour at the start offset; the end label is 24 minus the end offset,
    // with 24 shown as 12:00 AM. An end offset of 2 gives hour 22, so 10:00 PM.
    const char *start;
    const char *end;
    // Each side's choices are limited by the other side: 24 minus the end offset for the start, 24
    // minus the start offset for the end. Noon to 6 PM has offsets 12 and 6, which leaves 18 start
    // and 12 end choices.
    int startChoices;
    int endChoices;
};

class AvailableShiftsFilterLabels : public testing::TestWithParam<FilterLabelCase> {};

// Goes from saved offsets to labels in one view model, then feeds those labels to a second, blank
// one and compares its offsets. The blank model has no source, so its offsets can come only from
// the labels.
TEST_P(AvailableShiftsFilterLabels, OffsetsReadAsLabelsAndLabelsWriteBackTheSameOffsets)
{
    const auto &c = GetParam();
    FilterMemorySource source;
    source.saved = AvailableShiftsFilterModel{false, false, c.startFromOffset, c.endByOffset, {}, {}, {}};
    AvailableShiftsFilterViewModel model({}, {}, {}, &source, true);
    EXPECT_EQ(model.startTimeString(), QString::fromLatin1(c.start));
    EXPECT_EQ(model.endTimeString(), QString::fromLatin1(c.end));
    EXPECT_EQ(model.availableStartTimeRange().size(), c.startChoices);
    EXPECT_EQ(model.availableEndTimeRange().size(), c.endChoices);
    // Writing what was read gives back the offsets (clamped into the day when the saved ones were not).
    AvailableShiftsFilterViewModel blank({}, {}, {}, nullptr, true);
    blank.setStartTimeString(model.startTimeString());
    blank.setEndTimeString(model.endTimeString());
    // Offsets inside the day come back unchanged. A saved start of 40 is shown as 11:00 PM and
    // written back as 23; a saved end of -3 is shown as 12:00 AM and written back as 0.
    EXPECT_EQ(blank.filterModel().startFromOffset, std::clamp(c.startFromOffset, 0, 23));
    EXPECT_EQ(blank.filterModel().endByOffset, std::clamp(c.endByOffset, 0, 23));
}

INSTANTIATE_TEST_SUITE_P(All, AvailableShiftsFilterLabels,
    testing::Values(FilterLabelCase{"whole_day", 0, 0, "12:00 AM", "12:00 AM", 24, 24},
        FilterLabelCase{"five_am_start", 5, 0, "5:00 AM", "12:00 AM", 24, 19},
        FilterLabelCase{"ten_pm_end", 0, 2, "12:00 AM", "10:00 PM", 22, 24},
        FilterLabelCase{"ends_by_one_am", 0, 23, "12:00 AM", "1:00 AM", 1, 24},
        FilterLabelCase{"starts_eleven_pm", 23, 0, "11:00 PM", "12:00 AM", 24, 1},
        FilterLabelCase{"noon_to_six_pm", 12, 6, "12:00 PM", "6:00 PM", 18, 12},
        // Saved offsets outside the day are held to its hours instead of reading past the labels.
        FilterLabelCase{"saved_offsets_out_of_range", 40, -3, "11:00 PM", "12:00 AM", 24, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// The position in the list is the hour of the day, so index 13 is 1:00 PM. Uniqueness matters
// because the sheet turns a label back into an offset, and a repeated label could stand for two
// hours.
TEST(AvailableShiftsFilterSheet, HourLabelsAreTheDaysTwentyFourHoursEachOnce)
{
    const QStringList &labels = AvailableShiftsFilterViewModel::hourLabels();
    ASSERT_EQ(labels.size(), 24);
    EXPECT_EQ(labels.first(), u"12:00 AM"_s);
    EXPECT_EQ(labels.at(13), u"1:00 PM"_s);
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), 24) << "no hour repeats";
}

/** What the filter sheet records, event by event. */
struct FilterRecordingLogger final : AnalyticsLoggerProtocol {
    // An event logged without properties is kept with an empty set, so both overloads add one
    // entry and the list's size is the number of logged events.
    void log(AnalyticsEvent event) override { events.emplace_back(event, AnalyticsEventProperties{}); }
    void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override
    {
        events.emplace_back(event, properties);
    }
    std::vector<std::pair<AnalyticsEvent, AnalyticsEventProperties>> events;
};

TEST(AvailableShiftsFilterSheet, ChoicesToggleInOrderAndOnlySaveWrites)
{
    // Declared before the view model, which is given its address, so that the source is destroyed
    // after the model.
    FilterMemorySource source;
    auto logger = std::make_shared<FilterRecordingLogger>();
    AvailableShiftsFilterViewModel model({filterJob(1, u"Cashier"_s), filterJob(2, u"Baker"_s)},
        {filterSchedule(10, u"Front"_s)}, {u"Till 1"_s}, &source, false, logger);
    QSignalSpy changed(&model, &AvailableShiftsFilterViewModel::filterChanged);
    // The second argument is a position in the list given to the constructor, not an id: position
    // 1 is Baker, id 2.
    model.select(AvailableShiftsFilterViewModel::Job, 1);
    model.select(AvailableShiftsFilterViewModel::Job, 0);
    // Ids are kept in the order they were chosen, not in the configured order.
    EXPECT_EQ(model.filterModel().jobIds, (std::vector<std::int64_t>{2, 1}));
    // Choosing a selected entry again removes it, leaving Cashier's id 1.
    model.select(AvailableShiftsFilterViewModel::Job, 1);
    EXPECT_EQ(model.filterModel().jobIds, (std::vector<std::int64_t>{1}));
    // Positions outside the list, 7 of two jobs and -1, select nothing; the checks below still
    // find just Cashier and Till 1.
    model.select(AvailableShiftsFilterViewModel::Job, 7);
    model.select(AvailableShiftsFilterViewModel::Location, -1);
    model.select(AvailableShiftsFilterViewModel::Location, 0);
    model.togglePreApproved();
    // One flag per job in the constructor's order, whatever the order of selection.
    EXPECT_EQ(model.jobsSelected(), (QList<bool>{true, false}));
    // Five of the edits above take effect: three job toggles, one location and the type. The check
    // sets a lower bound, not an exact number of signals.
    EXPECT_GE(changed.count(), 4);
    EXPECT_FALSE(model.showEndTimeFilter());
    EXPECT_EQ(source.saves, 0);

    const auto done = model.doneProperties();
    EXPECT_EQ(done.at(u"Filter by type"_s), u"Pre-approved"_s);
    EXPECT_EQ(done.at(u"Filter by time"_s), u"12:00 AM, 12:00 AM"_s);
    EXPECT_EQ(done.at(u"Filter by jobs"_s), u"Cashier"_s);
    // An unused filter is present under its key with no value, which differs from an empty text.
    EXPECT_EQ(done.at(u"Filter by schedule"_s), std::nullopt);
    EXPECT_EQ(done.at(u"Filter by locations"_s), u"Till 1"_s);

    // The sheet's buttons are recorded as clicks of its page; Done with what it keeps, the empty ones left out.
    model.logCancelAction();
    model.logResetAction();
    model.logDoneAction();
    // Stops the test here if an event is missing, since the entries are read by index below.
    ASSERT_EQ(logger->events.size(), 3u);
    for (const auto &[event, properties] : logger->events) {
        EXPECT_EQ(event, AnalyticsEvent::buttonClicked);
        EXPECT_EQ(properties.at(AnalyticsProperty::pageName), u"Filter Available Shifts"_s);
    }
    EXPECT_EQ(logger->events[0].second.at(AnalyticsProperty::buttonName), u"Cancel"_s);
    EXPECT_EQ(logger->events[0].second.size(), 2u);
    // The leading space is part of the recorded button name; trimming it would fail this
    // comparison.
    EXPECT_EQ(logger->events[1].second.at(AnalyticsProperty::buttonName), u" Reset Filters"_s);
    const AnalyticsEventProperties &sent = logger->events[2].second;
    EXPECT_EQ(sent.at(AnalyticsProperty::buttonName), u"Done"_s);
    EXPECT_EQ(sent.at(AnalyticsProperty::filterByType), u"Pre-approved"_s);
    EXPECT_EQ(sent.at(AnalyticsProperty::filterByTime), u"12:00 AM, 12:00 AM"_s);
    EXPECT_EQ(sent.at(AnalyticsProperty::filterByJobs), u"Cashier"_s);
    EXPECT_EQ(sent.at(AnalyticsProperty::filterBySchedule), std::nullopt);
    EXPECT_EQ(sent.at(AnalyticsProperty::filterByLocations), u"Till 1"_s);

    model.save();
    ASSERT_EQ(source.saves, 1);
    EXPECT_EQ(source.saved, model.filterModel());
    // Reset clears the model's choices alone. The filter saved just before stays in the source
    // until another save or a purge.
    model.reset();
    EXPECT_TRUE(model.filterModel().isEmpty());
    EXPECT_FALSE(source.saved->isEmpty()) << "reset saves nothing";
}

// With nothing saved the sheet starts from zero offsets. Both ends then read 12:00 AM: the start
// is hour 0 and the end is hour 24, which wraps to the same label.
TEST(AvailableShiftsFilterSheet, WithNoSavedFilterDoneRecordsTheWholeDayAndNoChoices)
{
    FilterMemorySource source;
    auto logger = std::make_shared<FilterRecordingLogger>();
    AvailableShiftsFilterViewModel model(
        {filterJob(1, u"Cashier"_s)}, {filterSchedule(10, u"Front"_s)}, {u"Till 1"_s}, &source, true, logger);
    EXPECT_EQ(model.startTimeString(), u"12:00 AM"_s);
    EXPECT_EQ(model.endTimeString(), u"12:00 AM"_s);
    EXPECT_EQ(model.jobsSelected(), QList<bool>{false});
    EXPECT_EQ(model.schedulesSelected(), QList<bool>{false});
    EXPECT_EQ(model.locationsSelected(), QList<bool>{false});
    model.logDoneAction();
    ASSERT_EQ(logger->events.size(), 1u);
    const AnalyticsEventProperties &sent = logger->events[0].second;
    EXPECT_EQ(sent.at(AnalyticsProperty::filterByTime), u"12:00 AM, 12:00 AM"_s);
    for (const AnalyticsProperty none : {AnalyticsProperty::filterByType, AnalyticsProperty::filterByJobs,
             AnalyticsProperty::filterBySchedule, AnalyticsProperty::filterByLocations}) {
        // Checks that the key is there before reading it, so an absent key is told apart from one
        // recorded without a value.
        ASSERT_TRUE(sent.contains(none));
        EXPECT_EQ(sent.at(none), std::nullopt);
    }
}

TEST(AvailableShiftsFilterSheet, DoneAndCancelAreHandedToTheDayAndNeitherSavesOrRecordsItself)
{
    FilterMemorySource source;
    auto logger = std::make_shared<FilterRecordingLogger>();
    AvailableShiftsFilterViewModel model({filterJob(1, u"Cashier"_s)}, {}, {}, &source, true, logger);
    QSignalSpy finished(&model, &AvailableShiftsFilterViewModel::finished);
    QSignalSpy cancelled(&model, &AvailableShiftsFilterViewModel::cancelled);
    // Makes an edit first, so there is something that cancel() or done() could wrongly save or
    // discard.
    model.select(AvailableShiftsFilterViewModel::Job, 0);
    model.cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(finished.count(), 0);
    // The same model is used after cancel(): both calls just emit their signal, and each spy must
    // count its own signal alone.
    model.done();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(cancelled.count(), 1);
    // The day that opened the sheet records the button and saves on Done, once.
    EXPECT_EQ(source.saves, 0);
    EXPECT_TRUE(logger->events.empty());
    EXPECT_EQ(model.filterModel().jobIds, (std::vector<std::int64_t>{1})) << "the edit stays for the day to save";
}

} // namespace
} // namespace kv
