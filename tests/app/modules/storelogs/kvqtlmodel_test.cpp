// The store-log model's rules: the 14-day template and merge (entries outside the days included), the
// order of a range, the unread rule and counts, staleness, the request day and the business hour, the
// tabs the permissions give, and where a write goes by the entry's kind.

#include "app/modules/storelogs/fixedstorelogsenvironment.h"
#include "storelogs/kvqtlhelper.h"
#include "storelogs/kvqtlmodel.h"
#include "models/kvmappedmodel.h"
#include "models/storelogjournals.h"

#include "foundation/kvdatetimeformatter.h"
#include "mobilecore/network/domainerror.h"

#include "kvkit/mobilecore/session/awaittask.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kv {
namespace {

// The tests feed fixed New York times into the functions of KVQTLModel and KVQTLHelper and compare
// plain results, with lists first turned into short text rows. A day list is made in two steps: a
// template of dated placeholders, then a merge that puts entries in place of the placeholders of
// their days. The filter for unread entries runs on such a merged list and merges again with the
// same template. The write tests need a model object, built with a fixed environment and nothing
// to send through, and wait for its tasks to finish.
const QString qtlModelTestZone = QStringLiteral("America/New_York");

Calendar qtlModelTestCalendar()
{
    return KVDateTimeFormatter::clientCalendar(qtlModelTestZone);
}

// A time on the store's wall clock in 2026. The result of date() is dereferenced unchecked, so the
// arguments must name a time the calendar can build.
Instant qtlModelTestAt(int month, int day, int hour, int minute = 0)
{
    DateComponents parts;
    parts.year = 2026;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = 0;
    return *qtlModelTestCalendar().date(parts);
}

// The defaults describe a fully read entry without unread replies, so a test names just the flags
// it is about. Passing nullopt stands for a flag the server left out, which is not the same as
// false.
StoreLogItem qtlModelTestDaily(std::int64_t id, Instant logDate, Instant created, std::optional<bool> read = true,
    std::optional<std::int64_t> unreadReplies = 0, std::optional<bool> allRepliesRead = true)
{
    older::DailyLogEntryDTO entry;
    entry.logId = id;
    entry.logDate = logDate;
    entry.createDate = created;
    entry.read = read;
    entry.unreadRepliesCount = unreadReplies;
    entry.readAllReplies = allRepliesRead;
    return entry;
}

/** Each row of a list as text: "P <day>" for a placeholder, "E<id>" for an entry, "M" for the marker. */
std::vector<std::string> qtlModelTestShape(const std::vector<StoreLogItem> &items)
{
    // Day numbers are read on the store's calendar: 23:30 on June 8 in New York is already June 9
    // in UTC and would otherwise show as the wrong day.
    const Calendar calendar = qtlModelTestCalendar();
    std::vector<std::string> shape;
    for (const StoreLogItem &item : items) {
        const auto &entry = storeLogBase(item);
        // The id is checked before the date because real entries have both. An entry with an id
        // but no date still shows as "E<id>", not as the marker.
        if (entry.logId)
            shape.push_back("E" + std::to_string(*entry.logId));
        else if (entry.logDate)
            shape.push_back("P" + std::to_string(calendar.component(CalendarComponent::day, *entry.logDate)));
        else
            shape.emplace_back("M");
    }
    return shape;
}

// Sections follow the order their names first come up; an item whose name came up before joins that section,
// items without a name share one untitled section, and an empty list is one section without rows.
TEST(KVIndexPathDataModelSections, GroupByFirstAppearanceAndAnEmptyListIsOneEmptySection)
{
    const Instant monday = qtlModelTestAt(3, 2, 9);
    const Instant tuesday = qtlModelTestAt(3, 3, 9);
    // The day of the month is the section name. An undated item returns an empty name, which leads
    // to the untitled section.
    const KVIndexPathDataModel::SectionName byDay = [](const StoreLogItem &item) {
        const auto &logDate = storeLogBase(item).logDate;
        return logDate ? QString::number(qtlModelTestCalendar().component(CalendarComponent::day, *logDate))
                       : QString();
    };
    // The days arrive as 3, 2, 3 and none. Entry 3 joins the first section, so it moves ahead of
    // entry 2 in the flattened order.
    const KVIndexPathDataModel grouped(
        {qtlModelTestDaily(1, tuesday, tuesday), qtlModelTestDaily(2, monday, monday),
            qtlModelTestDaily(3, tuesday, tuesday), StoreLogItem(older::TarnleyEntryDTO())},
        byDay);
    ASSERT_EQ(grouped.numberOfSections(), 3);
    EXPECT_EQ(grouped.sectionTitleForSection(0), u"3");
    EXPECT_EQ(grouped.numberOfRowsInSection(0), 2);
    EXPECT_EQ(grouped.sectionTitleForSection(1), u"2");
    EXPECT_EQ(grouped.numberOfRowsInSection(1), 1);
    EXPECT_TRUE(grouped.sectionTitleForSection(2).isEmpty()) << "the untitled section";
    EXPECT_EQ(qtlModelTestShape(grouped.items()), (std::vector<std::string>{"E1", "E3", "E2", "M"}))
        << "items in section and row order";
    // An index path is section, then row: {0, 1} is the second row of the first section.
    ASSERT_TRUE(grouped.itemAtIndexPath({0, 1}));
    EXPECT_EQ(storeLogBase(*grouped.itemAtIndexPath({0, 1})).logId, 3);
    EXPECT_EQ(grouped.indexPathForLogId(2), (StoreLogIndexPath{1, 0}));
    EXPECT_FALSE(grouped.itemAtIndexPath({3, 0})) << "no section past the end";

    // A default-made model and one grouped from an empty list must look the same to a view.
    for (const KVIndexPathDataModel &empty : {KVIndexPathDataModel(), KVIndexPathDataModel({}, byDay)}) {
        EXPECT_EQ(empty.numberOfSections(), 1);
        EXPECT_EQ(empty.numberOfRowsInSection(0), 0);
        EXPECT_TRUE(empty.sectionTitleForSection(0).isEmpty());
        // The single section has no rows, so even its first position yields no item.
        EXPECT_FALSE(empty.itemAtIndexPath({0, 0}));
    }
}

TEST(KVQTLModelTemplate, FourteenDaysNewestFirstKeepingTheTime)
{
    // Across the spring clock change (March 8) the days keep their noon.
    const auto templ = KVQTLModel::dataSourceTemplateStartFromDate(qtlModelTestAt(3, 10, 12), qtlModelTestCalendar());
    // The size is asserted first, since the loop takes its bounds from the list and would pass on
    // an empty one.
    ASSERT_EQ(templ.size(), 14U);
    const Calendar calendar = qtlModelTestCalendar();
    for (std::size_t i = 0; i < templ.size(); ++i) {
        const auto &placeholder = storeLogBase(templ[i]);
        ASSERT_TRUE(placeholder.logDate);
        EXPECT_FALSE(placeholder.logId);
        // Index 0 to 9 gives March 10 down to 1; index 10 gives February 28 and index 13 gives
        // February 25.
        const int expectedDay = i < 10 ? 10 - int(i) : 28 - int(i - 10);
        EXPECT_EQ(calendar.component(CalendarComponent::day, *placeholder.logDate), expectedDay) << i;
        // Going back in steps of 24 hours would land on 11:00 from March 7 on, so this check
        // requires calendar days.
        EXPECT_EQ(calendar.component(CalendarComponent::hour, *placeholder.logDate), 12) << i;
    }
}

// The entries in the order they are handed over, and the rows expected after the merge.
struct QtlMergeCase {
    const char *name;
    std::vector<StoreLogItem> entries;
    bool searchMode;
    std::vector<std::string> shape;
};

class KVQTLModelMerge : public testing::TestWithParam<QtlMergeCase> {};

TEST_P(KVQTLModelMerge, BuildsTheDayList)
{
    // All cases start from June 20, so the placeholders cover June 20 down to June 7.
    const Instant day = qtlModelTestAt(6, 20, 12);
    const auto templ = KVQTLModel::dataSourceTemplateStartFromDate(day, qtlModelTestCalendar());
    const auto formatter = KVDateTimeFormatter::initWeekdayMonthDayTimeZone(qtlModelTestZone);
    // In search mode the template is still passed in, but no placeholder reaches the result.
    const auto built
        = KVQTLModel::finalDataSourceFromTemplate(templ, GetParam().entries, GetParam().searchMode, formatter);
    EXPECT_EQ(qtlModelTestShape(built), GetParam().shape);
}

// "threeDays" gives 15 rows: 14 days less the 3 with entries leaves 11 placeholders, plus 4
// entries. On the 20th, entry 2 was created at 14:00 and so comes before entry 1 from 8:00.
// "outsideTheDays" keeps all 14 placeholders and puts the 25th above them and the 6th below.
// Without entries both modes collapse to the single marker.
INSTANTIATE_TEST_SUITE_P(Cases, KVQTLModelMerge,
    testing::Values(QtlMergeCase{"nothing", {}, false, {"M"}}, QtlMergeCase{"nothingFound", {}, true, {"M"}},
        // Three days with entries: the day's entries newest first (by creation), placeholders for the other 11.
        QtlMergeCase{"threeDays",
            {qtlModelTestDaily(1, qtlModelTestAt(6, 20, 12), qtlModelTestAt(6, 20, 8)),
                qtlModelTestDaily(2, qtlModelTestAt(6, 20, 12), qtlModelTestAt(6, 20, 14)),
                qtlModelTestDaily(3, qtlModelTestAt(6, 15, 12), qtlModelTestAt(6, 15, 9)),
                qtlModelTestDaily(4, qtlModelTestAt(6, 7, 12), qtlModelTestAt(6, 7, 9))},
            false, {"E2", "E1", "P19", "P18", "P17", "P16", "E3", "P14", "P13", "P12", "P11", "P10", "P9", "P8", "E4"}},
        // The range asks 14 days back while the placeholders cover 14 days with the day: the 15th is listed.
        QtlMergeCase{"outsideTheDays",
            {qtlModelTestDaily(5, qtlModelTestAt(6, 6, 12), qtlModelTestAt(6, 6, 9)),
                qtlModelTestDaily(6, qtlModelTestAt(6, 25, 12), qtlModelTestAt(6, 25, 9))},
            false,
            {"E6", "P20", "P19", "P18", "P17", "P16", "P15", "P14", "P13", "P12", "P11", "P10", "P9", "P8", "P7",
                "E5"}},
        // An entry logged late in the evening still falls on its store day.
        QtlMergeCase{"lateInTheDay", {qtlModelTestDaily(7, qtlModelTestAt(6, 8, 23, 30), qtlModelTestAt(6, 8, 23))},
            false, {"P20", "P19", "P18", "P17", "P16", "P15", "P14", "P13", "P12", "P11", "P10", "P9", "E7", "P7"}},
        QtlMergeCase{"search",
            {qtlModelTestDaily(8, qtlModelTestAt(5, 2, 12), qtlModelTestAt(5, 2, 9)),
                qtlModelTestDaily(9, qtlModelTestAt(6, 2, 12), qtlModelTestAt(6, 2, 9))},
            true, {"E9", "E8"}}),
    [](const testing::TestParamInfo<QtlMergeCase> &info) { return std::string(info.param.name); });

TEST(KVQTLModelOrder, NewestDayFirstThenNewestCreationAndMissingDatesLast)
{
    // This item has an id but neither a log date nor a creation date, so the comparison has to
    // handle both being absent.
    older::TarnleyEntryDTO undated;
    undated.logId = 10;
    std::vector<StoreLogItem> items{qtlModelTestDaily(1, qtlModelTestAt(6, 1, 12), qtlModelTestAt(6, 1, 9)),
        StoreLogItem(undated), qtlModelTestDaily(2, qtlModelTestAt(6, 3, 12), qtlModelTestAt(6, 3, 7)),
        qtlModelTestDaily(3, qtlModelTestAt(6, 3, 12), qtlModelTestAt(6, 3, 11)),
        qtlModelTestDaily(4, qtlModelTestAt(6, 2, 12), qtlModelTestAt(6, 2, 9))};
    // The list is sorted in place. Entries 3 and 2 share June 3, where creation at 11:00 beats
    // 7:00.
    KVQTLModel::sortEntries(items);
    EXPECT_EQ(qtlModelTestShape(items), (std::vector<std::string>{"E3", "E2", "E4", "E1", "E10"}));
}

// The filter result and the count are separate expectations because the two do not always agree.
struct QtlUnreadCase {
    const char *name;
    std::optional<bool> read;
    std::optional<std::int64_t> unreadReplies;
    std::optional<bool> allRepliesRead;
    bool unread;
    std::int64_t count;
};

class KVQTLModelUnread : public testing::TestWithParam<QtlUnreadCase> {};

TEST_P(KVQTLModelUnread, PredicateAndCount)
{
    const auto &c = GetParam();
    const StoreLogItem item = qtlModelTestDaily(
        1, qtlModelTestAt(6, 1, 12), qtlModelTestAt(6, 1, 9), c.read, c.unreadReplies, c.allRepliesRead);
    // The predicate needs an explicit sign: an entry marked unread, a positive reply count, or the
    // all-replies flag set to false.
    EXPECT_EQ(KVQTLModel::isUnread(item), c.unread);
    // An unread entry adds 1 and its unread replies add their number, so false with 3 replies
    // gives 4. A count of -2 adds nothing instead of lowering the sum, and the replies flag alone
    // makes an entry unread with a count of 0.
    EXPECT_EQ(KVQTLModel::unreadCountOf({item}), c.count);
}

INSTANTIATE_TEST_SUITE_P(Cases, KVQTLModelUnread,
    testing::Values(QtlUnreadCase{"allRead", true, 0, true, false, 0},
        QtlUnreadCase{"entryUnread", false, 0, true, true, 1},
        QtlUnreadCase{"twoRepliesUnread", true, 2, false, true, 2},
        QtlUnreadCase{"entryAndReplies", false, 3, false, true, 4},
        QtlUnreadCase{"repliesFlagOnly", true, 0, false, true, 0},
        QtlUnreadCase{"negativeReplies", true, -2, true, false, 0},
        // Flags the server left out match no test of the filter; the count takes a missing read mark as unread.
        QtlUnreadCase{"flagsMissing", std::nullopt, std::nullopt, std::nullopt, false, 1}),
    [](const testing::TestParamInfo<QtlUnreadCase> &info) { return std::string(info.param.name); });

TEST(KVQTLModelUnread, PlaceholdersAndMarkersNeverCount)
{
    older::TarnleyEntryDTO placeholder;
    placeholder.logDate = qtlModelTestAt(6, 1, 12);
    // On a daily log entry these flags would count 1 + 5 = 6; the placeholder has no id and must
    // give 0.
    placeholder.read = false;
    placeholder.unreadRepliesCount = 5;
    const std::vector<StoreLogItem> items{StoreLogItem(placeholder), StoreLogItem(older::TarnleyEntryDTO())};
    EXPECT_FALSE(KVQTLModel::isUnread(items[0]));
    EXPECT_EQ(KVQTLModel::unreadCountOf(items), 0);
}

TEST(KVQTLModelUnread, FilterKeepsTheDaysAndGivesTheMarkerWhenNothingIsUnread)
{
    const Instant day = qtlModelTestAt(6, 20, 12);
    const auto templ = KVQTLModel::dataSourceTemplateStartFromDate(day, qtlModelTestCalendar());
    const auto formatter = KVDateTimeFormatter::initWeekdayMonthDayTimeZone(qtlModelTestZone);
    const std::vector<StoreLogItem> entries{qtlModelTestDaily(1, qtlModelTestAt(6, 20, 12), qtlModelTestAt(6, 20, 8)),
        qtlModelTestDaily(2, qtlModelTestAt(6, 19, 12), qtlModelTestAt(6, 19, 8), false)};
    // The filter works on the merged list, placeholders included, so it relies on isUnread
    // rejecting them; otherwise they would enter the second merge as entries.
    const auto all = KVQTLModel::finalDataSourceFromTemplate(templ, entries, false, formatter);
    std::vector<StoreLogItem> unread;
    for (const auto &item : all)
        if (KVQTLModel::isUnread(item))
            unread.push_back(item);
    const auto filtered = KVQTLModel::finalDataSourceFromTemplate(templ, unread, false, formatter);
    const auto shape = qtlModelTestShape(filtered);
    // Thirteen placeholders and the one unread entry.
    ASSERT_EQ(shape.size(), 14U);
    EXPECT_EQ(shape[0], "P20"); // the read entry's day shows a placeholder
    EXPECT_EQ(shape[1], "E2");
    // An empty entry list gives the marker even though the template still holds 14 days.
    EXPECT_EQ(qtlModelTestShape(KVQTLModel::finalDataSourceFromTemplate(templ, {}, false, formatter)),
        std::vector<std::string>{"M"});
}

// The ages are seconds before a fixed now; no value means that journal was never loaded.
struct QtlStaleCase {
    const char *name;
    bool searchMode;
    std::optional<double> selectedAge;
    std::optional<double> staffAge;
    bool daily;
    bool staff;
    bool stale;
};

class KVQTLModelStaleness : public testing::TestWithParam<QtlStaleCase> {};

TEST_P(KVQTLModelStaleness, Rule)
{
    const auto &c = GetParam();
    KVQTLStaleness in;
    in.now = qtlModelTestAt(6, 1, 12);
    // An absent age stays absent, because a missing load and an old load are different inputs to
    // the rule.
    const auto ago = [&](std::optional<double> age) -> std::optional<Instant> {
        if (!age)
            return std::nullopt;
        return Instant::fromSecondsSince1970(in.now.secondsSince1970 - *age);
    };
    in.searchMode = c.searchMode;
    in.selectedLoad = ago(c.selectedAge);
    in.staffJournalLoad = ago(c.staffAge);
    in.dailyLogPermission = c.daily;
    in.staffJournalPermission = c.staff;
    EXPECT_EQ(KVQTLModel::isDataStale(in), c.stale);
}

// The limit is exclusive: 300 seconds is still fresh, 301 is stale. A load counts only with its
// permission, so a missing load of a journal the user cannot see does not make the data stale.
// Search mode overrides everything, even two missing loads.
INSTANTIATE_TEST_SUITE_P(Cases, KVQTLModelStaleness,
    testing::Values(QtlStaleCase{"fresh", false, 10, 10, true, true, false},
        QtlStaleCase{"neverLoaded", false, std::nullopt, 10, true, true, true},
        QtlStaleCase{"selectedOld", false, 301, 10, true, true, true},
        QtlStaleCase{"exactlyTheInterval", false, 300, 300, true, true, false},
        QtlStaleCase{"staffOld", false, 10, 400, true, true, true},
        QtlStaleCase{"staffNeverLoaded", false, 10, std::nullopt, true, true, true},
        // Staff journal only: the daily log's missing load does not count.
        QtlStaleCase{"staffOnly", false, 10, 10, false, true, false},
        QtlStaleCase{"staffOnlySelectedMissing", false, std::nullopt, 10, false, true, false},
        QtlStaleCase{"dailyOnlyStaffMissing", false, 10, std::nullopt, true, false, false},
        QtlStaleCase{"searchNeverStale", true, std::nullopt, std::nullopt, true, true, false}),
    [](const testing::TestParamInfo<QtlStaleCase> &info) { return std::string(info.param.name); });

// The inputs on June 10 at the given hour, and the day and hour expected. The hour is checked too
// because some paths move the time to noon and others keep it.
struct QtlRequestDayCase {
    const char *name;
    int hour;
    bool permission;
    unsigned businessHour;
    bool recalculate;
    bool searchMode;
    bool loaded;
    int expectedDay;
    int expectedHour;
};

class KVQTLModelRequestDay : public testing::TestWithParam<QtlRequestDayCase> {};

TEST_P(KVQTLModelRequestDay, Rule)
{
    const auto &c = GetParam();
    KVQTLRequestDayInputs in;
    in.businessToday = qtlModelTestAt(6, 10, c.hour);
    in.recalculate = c.recalculate;
    in.searchMode = c.searchMode;
    in.businessDayPermission = c.permission;
    in.businessHour = c.businessHour;
    in.timeZoneName = qtlModelTestZone;
    // The held day is June 2 at noon, far enough from June 10 that the result shows which of the
    // two was used.
    if (c.loaded)
        in.selectedTabLoadDay = qtlModelTestAt(6, 2, 12);
    const Instant day = KVQTLModel::requestDay(in);
    EXPECT_EQ(qtlModelTestCalendar().component(CalendarComponent::day, day), c.expectedDay);
    EXPECT_EQ(qtlModelTestCalendar().component(CalendarComponent::hour, day), c.expectedHour);
}

// With a start at 6, 5:00 belongs to the day before and becomes June 9 at noon, while 6:00 stays
// June 10 at 6:00. A start hour of 0 shifts nothing, since no hour comes before it. A held day is
// used when no recalculation is asked or in search mode; in the last case that wins over the
// business hour, which would have given June 9. With nothing held, the current time is the
// fallback.
INSTANTIATE_TEST_SUITE_P(Cases, KVQTLModelRequestDay,
    testing::Values(QtlRequestDayCase{"withoutPermissionBeforeTheStart", 5, false, 6, true, false, false, 10, 5},
        QtlRequestDayCase{"beforeTheStartHour", 5, true, 6, true, false, false, 9, 12},
        QtlRequestDayCase{"atTheStartHour", 6, true, 6, true, false, false, 10, 6},
        QtlRequestDayCase{"noBusinessHour", 0, true, 0, true, false, false, 10, 0},
        QtlRequestDayCase{"afterAChosenDay", 15, true, 6, false, false, true, 2, 12},
        QtlRequestDayCase{"chosenButNothingHeld", 15, true, 6, false, false, false, 10, 15},
        QtlRequestDayCase{"searchUsesTheLoadedDay", 5, true, 6, true, true, true, 2, 12}),
    [](const testing::TestParamInfo<QtlRequestDayCase> &info) { return std::string(info.param.name); });

TEST(KVQTLModelBusinessDay, StartsAtItsHourOnTheDaysTheClockChanges)
{
    // The business day starts at 6 on the store's clock, also when that day has 23 or 25 hours.
    struct Case {
        const char *name;
        QDate day;
        int hour;
        QDate expected;
    };
    // New York skips an hour on the first date and repeats one on the second. By hours elapsed
    // since midnight, 6:00 in spring is only 5 and 5:00 in autumn is already 6, so a rule that
    // counts elapsed hours fails two of the four cases.
    const QDate spring(2027, 3, 14);
    const QDate autumn(2027, 11, 7);
    for (const Case &c :
        {Case{"springBeforeTheStart", spring, 5, spring.addDays(-1)}, Case{"springAtTheStart", spring, 6, spring},
            Case{"autumnBeforeTheStart", autumn, 5, autumn.addDays(-1)}, Case{"autumnAtTheStart", autumn, 6, autumn}}) {
        KVQTLRequestDayInputs in;
        // The clock changes at 2:00, so 5:00 and 6:00 each occur exactly once on both days and the
        // reading is unambiguous.
        const QDateTime reading(c.day, QTime(c.hour, 0), QTimeZone(qtlModelTestZone.toUtf8()));
        in.businessToday = Instant::fromMilliseconds(double(reading.toMSecsSinceEpoch()));
        in.businessDayPermission = true;
        in.businessHour = 6;
        in.timeZoneName = qtlModelTestZone;
        const Instant day = KVQTLModel::requestDay(in);
        // The result is turned back into a date in the store's zone; the device's zone could show
        // a neighbouring day.
        const QDate shown = QDateTime::fromMSecsSinceEpoch(qint64(day.toUDate()), reading.timeZone()).date();
        EXPECT_EQ(shown, c.expected) << c.name;
    }
}

TEST(KVQTLModelTabs, PermissionsGiveTheTabs)
{
    // Both flags give 2, the first alone 0 and the second alone 1. Having neither also gives 1, so
    // that value does not prove a permission.
    EXPECT_EQ(KVQTLModel::availableTabFor(true, true), 2U);
    EXPECT_EQ(KVQTLModel::availableTabFor(true, false), 0U);
    EXPECT_EQ(KVQTLModel::availableTabFor(false, true), 1U);
    EXPECT_EQ(KVQTLModel::availableTabFor(false, false), 1U);
}

TEST(KVQTLModelWrites, TheEntryKindChoosesTheJournal)
{
    older::StaffJournalEntryDTO staff;
    staff.logId = 4;
    EXPECT_EQ(KVQTLModel::journalOf(qtlModelTestDaily(1, Instant{}, Instant{})), StoreLogJournal::dailyLog);
    EXPECT_EQ(KVQTLModel::journalOf(StoreLogItem(staff)), StoreLogJournal::staffJournal);
    // A plain entry belongs to no journal, and the empty result is what callers have to handle
    // before writing.
    EXPECT_EQ(KVQTLModel::journalOf(StoreLogItem(older::TarnleyEntryDTO())), std::nullopt);
}

TEST(KVQTLModelWrites, APlainEntryAndAReplyWithoutTextSendNothing)
{
    // A model without a cache: any call that got as far as sending would throw a logic error instead.
    KVQTLModel::Dependencies deps;
    deps.environment = std::make_shared<test::FixedStoreLogsEnvironment>();
    const auto model = std::make_shared<KVQTLModel>(std::move(deps));
    const StoreLogItem plain(older::TarnleyEntryDTO{});
    // A general logic error would not pass here: EXPECT_THROW wants invalid_argument or a type
    // derived from it. The check thus proves the call was refused for its argument before the
    // cache was needed.
    EXPECT_THROW(test::await(model->createStoreLog(plain)), std::invalid_argument);
    EXPECT_THROW(test::await(model->deleteStoreLog(plain)), std::invalid_argument);
    EXPECT_THROW(test::await(model->markAsRead(plain, std::nullopt)), std::invalid_argument);
    older::ReplyEntryDTO blank;
    blank.message = QStringLiteral("  ");
    // Both forms of no text are tried, a missing message and one of spaces. Replies are stricter
    // than the daily log form, whose Save gate accepts spaces.
    for (const auto &message : {std::optional<QString>(), blank.message}) {
        older::ReplyEntryDTO reply;
        reply.message = message;
        // The error is caught by hand because its code is checked too, which EXPECT_THROW cannot
        // do. Any other exception type leaves the loop and fails the test.
        try {
            test::await(model->createReply(qtlModelTestDaily(1, Instant{}, Instant{}), reply));
            // Reached only if createReply finished without throwing.
            ADD_FAILURE() << "a reply without text was sent";
        } catch (const DomainError &error) {
            EXPECT_EQ(error.code(), 13);
        }
        EXPECT_THROW(test::await(model->updateReply(qtlModelTestDaily(1, Instant{}, Instant{}), reply)), DomainError);
    }
}

TEST(StaffJournalEntryTexts, TheTypeTopicAndActionShowTranslatedOnlyWhereTheServerAllowsIt)
{
    using namespace Qt::StringLiterals;
    // Type and topic share the text "Sick Day" and so the same translation; any difference between
    // them in the results comes from the flags.
    const older::StoreLogsTranslationSet set{
        {{u"Sick Day"_s, u"Jour de maladie"_s}, {u"Sent Home"_s, u"Renvoy\u00E9"_s}}};
    struct Case {
        const char *flags;
        QString type, topic, action;
    };
    // Topic and action follow their own flag, and a missing flag means no translation. The type
    // has no flag of its own: it follows the topic's flag when that is present, even if false, and
    // the action's flag otherwise. So an action flag alone translates the type but leaves the
    // topic as it is.
    const Case cases[] = {
        {R"("topicCanTranslate":true,"actionCanTranslate":true)", u"Jour de maladie"_s, u"Jour de maladie"_s,
            u"Renvoy\u00E9"_s},
        {R"("topicCanTranslate":true,"actionCanTranslate":false)", u"Jour de maladie"_s, u"Jour de maladie"_s,
            u"Sent Home"_s},
        {R"("topicCanTranslate":false,"actionCanTranslate":true)", u"Sick Day"_s, u"Sick Day"_s, u"Renvoy\u00E9"_s},
        {R"("actionCanTranslate":true)", u"Jour de maladie"_s, u"Sick Day"_s, u"Renvoy\u00E9"_s},
        {R"("id":1)", u"Sick Day"_s, u"Sick Day"_s, u"Sent Home"_s},
    };
    for (const Case &c : cases) {
        // The flags are spliced in after a trailing comma, so each case must supply at least one
        // member. The "id" case does that without giving any flag.
        const QByteArray json
            = QByteArray(R"({"evaluationType":"Sick Day","topic":"Sick Day","action":"Sent Home",)") + c.flags + "}";
        const auto entry = older::KVMappedModel::modelOfClass<older::StaffJournalEntryDTO>(json);
        EXPECT_EQ(entry.translatedEvaluationType(set), c.type) << c.flags;
        EXPECT_EQ(entry.translatedTopic(set), c.topic) << c.flags;
        EXPECT_EQ(entry.translatedAction(set), c.action) << c.flags;
        EXPECT_FALSE(entry.requestBody().contains(u"topicCanTranslate"_s)) << "the server's flags are never sent";
    }
}

TEST(KVQTLHelperRules, BadgesAndPriorities)
{
    // Zero gives no text, so no badge is shown for it; above 99 the number is replaced by "99+".
    EXPECT_EQ(KVQTLHelper::badgeText(0), QString());
    EXPECT_EQ(KVQTLHelper::badgeText(7), QStringLiteral("7"));
    EXPECT_EQ(KVQTLHelper::badgeText(99), QStringLiteral("99"));
    EXPECT_EQ(KVQTLHelper::badgeText(150), QStringLiteral("99+"));
    // The marks are one more than the priority number and end in a space that separates them from
    // the name.
    EXPECT_EQ(KVQTLHelper::priorityMarks(3), QStringLiteral("!!!! "));
    EXPECT_EQ(KVQTLHelper::priorityColor(3), QStringLiteral("#CC0000"));
    // A number outside the known priorities gives empty texts instead of a fallback priority.
    EXPECT_EQ(KVQTLHelper::priorityMarks(7), QString());
    EXPECT_EQ(KVQTLHelper::priorityName(7), QString());
    // Only an urgent entry's name is drawn in its priority's colour.
    EXPECT_EQ(KVQTLHelper::priorityText(2), QStringLiteral("<font color=\"#FF9933\">!!! </font>High"));
    EXPECT_EQ(KVQTLHelper::priorityText(3),
        QStringLiteral("<font color=\"#CC0000\">!!!! </font><font color=\"#CC0000\">Urgent</font>"));
    EXPECT_EQ(KVQTLHelper::priorityText(7), QString());
}

TEST(KVQTLHelperRules, TheReadersLineNamesWhoHasReadInTheirOrder)
{
    const Instant at = Instant::fromSecondsSince1970(1'700'000'000);
    EXPECT_EQ(KVQTLHelper::readByFormattedString({}), QString()) << "nobody: no line at all";
    EXPECT_EQ(KVQTLHelper::readByFormattedString({{502, QStringLiteral("Eric Chen"), at}}),
        QStringLiteral("Read by Eric Chen"));
    // Readers keep the order of the list, here 502 before 501, and spaces around a name are
    // trimmed.
    EXPECT_EQ(KVQTLHelper::readByFormattedString({{502, QStringLiteral("Eric Chen"), at}, {503, std::nullopt, at},
                  {501, QStringLiteral(" Maria Alvarez "), at}}),
        QStringLiteral("Read by Eric Chen, Maria Alvarez"))
        << "a reader without a name is left out";
    // When every reader is nameless the whole line goes, not just the names after "Read by".
    EXPECT_EQ(KVQTLHelper::readByFormattedString({{503, QString(), at}}), QString());
}

TEST(KVQTLHelperRules, OnlyTheAuthorEditsTodayUntilAnotherReadsIt)
{
    // The hour is pinned to 15:00 on the server calendar so that an entry from an hour earlier
    // falls on the same day. With the real time, a run shortly after midnight would put it on the
    // day before.
    const Instant now = KVDateTimeFormatter::serverCalendar().bySettingTime(15, 0, 0, Instant::now()).value();
    const KVQTLHelper::User me{QStringLiteral("Maria Alvarez"), 501};
    older::TarnleyEntryDTO entry;
    entry.author = me.fullName;
    entry.createDate = Instant::fromSecondsSince1970(now.secondsSince1970 - 3600);
    EXPECT_TRUE(KVQTLHelper::canEditEntry(entry, me, now));
    // The reader's name differs from the user's full name but the id 501 is the same, so the
    // user's own reading is recognised by id and does not block the edit.
    entry.readBy.push_back({501, QStringLiteral("Maria"), now});
    EXPECT_TRUE(KVQTLHelper::canEditEntry(entry, me, now));
    entry.readBy.push_back({502, QStringLiteral("Eric"), now});
    EXPECT_FALSE(KVQTLHelper::canEditEntry(entry, me, now));
    // The other reader is removed again, so the next refusal can come only from the creation day.
    entry.readBy.pop_back();
    entry.createDate = Instant::fromSecondsSince1970(now.secondsSince1970 - 86400);
    EXPECT_FALSE(KVQTLHelper::canEditEntry(entry, me, now));
    // The date is made valid again so that the foreign author is the one reason left.
    entry.createDate = now;
    entry.author = QStringLiteral("Eric Chen");
    EXPECT_FALSE(KVQTLHelper::canEditEntry(entry, me, now));
    older::ReplyEntryDTO reply;
    // Replies name their writer in owner and their moment in timestamp; both must fit, and a
    // missing time stamp refuses the edit.
    reply.owner = me.fullName;
    EXPECT_FALSE(KVQTLHelper::canEditReply(reply, me, now)); // no time stamp
    reply.timestamp = now;
    EXPECT_TRUE(KVQTLHelper::canEditReply(reply, me, now));
}

// One pick on either side of the same starting range, and the range expected afterwards.
struct QtlSearchRangeCase {
    const char *name;
    bool movesStart; ///< the first day was picked, else the last
    QDate picked;
    KVQTLHelper::SearchRange expected;
};

class KVQTLHelperSearchRange : public testing::TestWithParam<QtlSearchRangeCase> {};

// The search's days from Dec 10 to Dec 12: picking one side past the other moves the other along.
TEST_P(KVQTLHelperSearchRange, StaysInOrder)
{
    const QtlSearchRangeCase &c = GetParam();
    const KVQTLHelper::SearchRange before{QDate(2026, 12, 10), QDate(2026, 12, 12)};
    // The side that was picked always keeps the picked day; the opposite side gives way if the
    // order would break.
    const auto after = c.movesStart ? KVQTLHelper::searchRangeWithStart(before, c.picked)
                                    : KVQTLHelper::searchRangeWithEnd(before, c.picked);
    EXPECT_EQ(after.start, c.expected.start);
    EXPECT_EQ(after.end, c.expected.end);
}

// Picking December 20 as the start passes the end on the 12th, so both become the 20th; November
// 30 as the end pulls the start back the same way. A range of a single day is allowed, and a null
// date changes neither side.
INSTANTIATE_TEST_SUITE_P(Cases, KVQTLHelperSearchRange,
    testing::Values(
        QtlSearchRangeCase{"StartInside", true, QDate(2026, 12, 11), {QDate(2026, 12, 11), QDate(2026, 12, 12)}},
        QtlSearchRangeCase{"StartOnTheEnd", true, QDate(2026, 12, 12), {QDate(2026, 12, 12), QDate(2026, 12, 12)}},
        QtlSearchRangeCase{"StartAfterTheEnd", true, QDate(2026, 12, 20), {QDate(2026, 12, 20), QDate(2026, 12, 20)}},
        QtlSearchRangeCase{"EndLater", false, QDate(2027, 1, 3), {QDate(2026, 12, 10), QDate(2027, 1, 3)}},
        QtlSearchRangeCase{"EndBeforeTheStart", false, QDate(2026, 11, 30), {QDate(2026, 11, 30), QDate(2026, 11, 30)}},
        QtlSearchRangeCase{"NoDayKeepsTheRange", false, QDate(), {QDate(2026, 12, 10), QDate(2026, 12, 12)}}),
    [](const testing::TestParamInfo<QtlSearchRangeCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
