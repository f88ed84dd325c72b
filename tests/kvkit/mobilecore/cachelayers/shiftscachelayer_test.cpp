/*
 * Checks the shift layer's loads, the query dates it builds and the state it keeps. A table feeds
 * the shared load checks. The range tests call the static date helper directly, without layer or
 * server: moments and the store's time zone go in, texts for store midnights come out. The other
 * tests each build their own layer, which lets them destroy it while a load is under way, or build
 * a second one on what the first has stored.
 */
#include "cachelayertest.h"

#include "kvkit/dto/calendar/storewalltime.h"

#include "dto/calendar/storecalendar.h"
#include "dto/rules/shiftbreakdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifteditreasoncode.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/shiftsfilterdto.h"
#include "dto/schedule/weekhoursreportdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/timezone.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/async/serialqueue.h"

#include <QThread>

namespace kv::test {
namespace {

using Layer = ShiftsCacheLayer;
using Op = LayerOp<Layer>;

const QString chicago = QStringLiteral("America/Chicago");

using ShiftsLoads = LayerTableTest<Layer>;

KV_LAYER_LOAD_TESTS(ShiftsLoads)

INSTANTIATE_TEST_SUITE_P(Operations, ShiftsLoads,
    testing::Values(Op{"employee_schedule", QStringLiteral("/kv/rest/shifts/posted"),
                        QStringLiteral("ShiftsCacheLayer-employeeSchedule-"), StorageType::cache, 300, 3,
                        [](Layer &l, RefreshPolicy p) {
                            // The times of day, 15:00 and 9:00, should make no difference: the
                            // load sends store midnights, as
                            // EmployeeScheduleSendsTheStoreMidnights checks.
                            return countOf(l.loadEmployeeSchedule(
                                77, p, at(chicago, 2026, 12, 14, 15), at(chicago, 2026, 12, 21, 9), chicago));
                        }},
        Op{"roster", QStringLiteral("/kv/rest/shifts/pending-shifts"), QStringLiteral("ShiftsCacheLayer-rosterShifts-"),
            StorageType::cache, 300, 8,
            [](Layer &l, RefreshPolicy p) {
                // Takes finished texts instead of moments, so no time zone is passed.
                return countOf(l.loadRosterEmployeeShifts(
                    p, QStringLiteral("2026-12-14T00:00:00"), QStringLiteral("2026-12-21T00:00:00"), -1));
            }},
        Op{"breaks", QStringLiteral("/kv/rest/shifts/shift-breaks"), QStringLiteral("ShiftsCacheLayer-shiftBreaks-"),
            StorageType::cache, 300, 2,
            [](Layer &l, RefreshPolicy p) { return countOf(l.loadMBPShiftMapping(p, QStringLiteral("2026-12-15"))); }},
        Op{"reason_codes", QStringLiteral("/kv/rest/shifts/reason-codes"),
            QStringLiteral("ShiftsCacheLayer-reasonCodes"), StorageType::cache, 300, 3,
            [](Layer &l, RefreshPolicy p) { return countOf(l.loadShiftEditsReasonCodes(p)); }},
        Op{"notes", QStringLiteral("/kv/rest/shifts/shift-notes"), QStringLiteral("ShiftsCacheLayer-shiftNotes-"),
            StorageType::cache, 300, 2,
            [](Layer &l, RefreshPolicy p) { return countOf(l.loadShiftNotes(p, QStringLiteral("2026-12-15"))); }},
        Op{"week_hours", QStringLiteral("/kv/rest/shifts/week-hours-report"),
            QStringLiteral("ShiftsCacheLayer-WeekHoursReport-"), StorageType::cache, 300, 2,
            [](Layer &l, RefreshPolicy p) { return countOf(l.loadWeekHoursReport(p, QStringLiteral("2026-12-15"))); }},
        Op{"possible_swaps", QStringLiteral("/kv/rest/shifts/5001/possible-swaps"),
            QStringLiteral("ShiftsCacheLayer-possibleSwaps-"), StorageType::cache, 300, 2,
            [](Layer &l, RefreshPolicy p) { return countOf(l.loadPossibleSwaps(5001, p)); }}),
    opName<Layer>);

// ---- query texts

struct RangeCase {
    const char *name;
    // The store's zone, which decides the day; the moments may have been built in another zone.
    QString zone;
    // Empty means today. That case has a test of its own, as its result depends on the clock.
    std::optional<Instant> start;
    // Empty means one day: the range ends at the midnight that follows the start's day.
    std::optional<Instant> end;
    QString expectedStart;
    QString expectedEnd;
};

// Needs no session or server, because the helper under test is static.
class QueryRange : public testing::TestWithParam<RangeCase> {};

TEST_P(QueryRange, IsStoreMidnightToStoreMidnight)
{
    const auto &c = GetParam();
    const auto [start, end] = ShiftsCacheLayer::validatedQueryParamDateTime(c.start, c.end, c.zone);
    EXPECT_EQ(start, c.expectedStart);
    EXPECT_EQ(end, c.expectedEnd);
}

// A given end is cut back to the midnight that begins its day: 23:59 on the 31st gives the 31st,
// not the 1st. A missing end is one calendar day on, not 24 hours: on 1 November, 24 hours after
// midnight is 23:00 of the same day, which would give the 1st again. In the Tokyo row, 20:00 on
// the 17th in New York is 10:00 on the 18th in Tokyo.
INSTANTIATE_TEST_SUITE_P(Ranges, QueryRange,
    testing::Values(
        RangeCase{"both_dates", chicago, at(chicago, 2026, 12, 17, 15, 30), at(chicago, 2026, 12, 31, 23, 59),
            QStringLiteral("2026-12-17T00:00:00"), QStringLiteral("2026-12-31T00:00:00")},
        RangeCase{"no_end_is_one_day", chicago, at(chicago, 2026, 12, 17, 8), std::nullopt,
            QStringLiteral("2026-12-17T00:00:00"), QStringLiteral("2026-12-18T00:00:00")},
        // Late evening on the device (New York) is already the next day in Tokyo: the store's day counts.
        RangeCase{"store_ahead_of_device", QStringLiteral("Asia/Tokyo"),
            at(QStringLiteral("America/New_York"), 2026, 12, 17, 20), std::nullopt,
            QStringLiteral("2026-12-18T00:00:00"), QStringLiteral("2026-12-19T00:00:00")},
        RangeCase{"spring_forward_day_has_23_hours", chicago, at(chicago, 2026, 3, 8, 12), std::nullopt,
            QStringLiteral("2026-03-08T00:00:00"), QStringLiteral("2026-03-09T00:00:00")},
        RangeCase{"fall_back_day_has_25_hours", chicago, at(chicago, 2026, 11, 1, 23, 30), std::nullopt,
            QStringLiteral("2026-11-01T00:00:00"), QStringLiteral("2026-11-02T00:00:00")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(QueryRangeDefaults, WithoutAStartTheRangeIsTodayWhateverTheEnd)
{
    const auto [start, end]
        = ShiftsCacheLayer::validatedQueryParamDateTime(std::nullopt, at(chicago, 2030, 1, 1), chicago);
    // Only year, month and day are taken from the moment. The zeros are fixed text, so formatting
    // the present moment gives today's midnight.
    const DateFormatter day = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd'T'00:00:00"),
        {QStringLiteral("en_US_POSIX"), TimeZone::named(chicago), CalendarKind::gregorian, QString(), QString()});
    EXPECT_EQ(start, day.string(Instant::now()));
    // Without a start the given end is dropped, so the 2030 date must not come through.
    EXPECT_NE(end, QStringLiteral("2030-01-01T00:00:00"));

    // This pattern prints the real hour. The 00 in both results shows that 9:00 itself was moved
    // to midnight, which fixed zeros in a pattern would hide.
    const DateFormatter custom = DateFormatter::withPattern(QStringLiteral("yyyy/MM/dd HH"),
        {QStringLiteral("en_US_POSIX"), TimeZone::named(chicago), CalendarKind::gregorian, QString(), QString()});
    const auto formatted = ShiftsCacheLayer::validatedQueryParamDateTime(
        at(chicago, 2026, 12, 17, 9), at(chicago, 2026, 12, 18, 9), chicago, &custom);
    EXPECT_EQ(formatted.first, QStringLiteral("2026/12/17 00"));
    EXPECT_EQ(formatted.second, QStringLiteral("2026/12/18 00"));
}

// ---- the layer's own state

class ShiftsCacheLayerTest : public CacheLayerTest {};

TEST_F(ShiftsCacheLayerTest, CompletionFormsAnswerOnceOnTheMainThreadAfterTheCallReturns)
{
    Layer layer(harness.network, harness.session);
    struct Seen {
        int calls = 0;
        bool success = false;
        bool mainThread = false;
        std::size_t count = 0;
        std::exception_ptr error;
    };
    // Shared with the callback, so the record lives as long as either side still uses it.
    auto seen = std::make_shared<Seen>();
    bool returned = false;
    layer.loadShiftNotesByRange(RefreshPolicy::useCache, QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20"),
        [seen, &returned](bool success, std::exception_ptr error, std::optional<Layer::Notes> notes) {
            ++seen->calls;
            // Also false when the callback runs inside the call, before returned is set, so a
            // single check covers both success and the order.
            seen->success = success && returned;
            seen->mainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            seen->count = notes ? notes->size() : 0;
            seen->error = error;
        });
    returned = true;
    ASSERT_TRUE(spinUntil([seen] { return seen->calls > 0; }));
    // Keeps events running a little longer after the first answer, so that a second one would be
    // counted.
    spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(seen->calls, 1);
    EXPECT_TRUE(seen->success);
    EXPECT_TRUE(seen->mainThread);
    EXPECT_EQ(seen->count, 2u);
    const auto sent = harness.server.lastRequest();
    EXPECT_EQ(sent->queryValue(u"startDate"), QStringLiteral("2026-12-14"));
    EXPECT_EQ(sent->queryValue(u"endDate"), QStringLiteral("2026-12-20"));
    // The completion may come before the queued cache write, so the stored value is read only once
    // the queue is empty.
    await(layer.workQ().drained());
    ASSERT_TRUE(layer.shiftNotesCache().storedValue()) << "the notes cache is the last loaded one";
    EXPECT_EQ(layer.shiftNotesCache().storedValue()->size(), 2u);

    answer(QStringLiteral("/kv/rest/shifts/reason-codes"),
        testserver::Response::error(503, QStringLiteral("DOWN"), QStringLiteral("Try later")));
    auto failed = std::make_shared<Seen>();
    layer.loadShiftEditsReasonCodes(RefreshPolicy::reload,
        [failed](bool success, std::exception_ptr error, std::optional<Layer::ReasonCodes> codes) {
            ++failed->calls;
            // Turns true if the load claims success or hands over a value, so one false below
            // rules out both.
            failed->success = success || codes.has_value();
            failed->error = error;
        });
    ASSERT_TRUE(spinUntil([failed] { return failed->calls > 0; }));
    EXPECT_FALSE(failed->success);
    ASSERT_TRUE(basicErrorOf(failed->error));
    EXPECT_EQ(basicErrorOf(failed->error)->kind(), KVBasicError::Case::genericError);
}

TEST_F(ShiftsCacheLayerTest, CompletionStillComesAndItsFileIsWrittenWhenTheLayerIsGone)
{
    auto layer = std::make_unique<Layer>(harness.network, harness.session);
    std::optional<std::size_t> answered;
    layer->loadWeekHoursReport(RefreshPolicy::reload, QStringLiteral("2026-12-16"),
        [&answered](bool success, std::exception_ptr, std::optional<Layer::WeekHours> report) {
            // A failure stores 0, so the wait below ends either way and the check after it tells
            // the two apart.
            answered = success && report ? 1 : 0;
        });
    // The event loop has not run since the call, so the completion is still to come when the layer
    // is destroyed. The load must therefore not depend on the layer object staying alive.
    layer.reset();
    ASSERT_TRUE(spinUntil([&answered] { return answered.has_value(); }));
    EXPECT_EQ(*answered, 1u);
    // With the layer gone there is no queue to drain, so the file has to be there once the
    // completion has been seen.
    EXPECT_EQ(filesOf(QStringLiteral("ShiftsCacheLayer-WeekHoursReport-")).size(), 1);
}

TEST_F(ShiftsCacheLayerTest, TheStoredFilterIsReadAtConstructionAndPurgedWithTheLayer)
{
    {
        // The inner scope destroys this layer before the second one is built, so the filter can
        // reach the second only through storage.
        Layer first(harness.network, harness.session);
        EXPECT_FALSE(first.shiftsFilter().storedValue());
        ShiftsFilterDTO filter;
        filter.wellnessStatuses = std::vector<WellnessStatusAggregator>{WellnessStatusAggregator::notSafeToWork};
        first.shiftsFilter().save(filter);
    }
    Layer second(harness.network, harness.session);
    const auto stored = second.shiftsFilter().storedValue();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isDefault());
    // The outer braces build the optional and the inner ones the vector. The parentheses keep the
    // macro from splitting the expression at the comma between template arguments or braces.
    EXPECT_EQ(stored->wellnessStatuses,
        (std::optional<std::vector<WellnessStatusAggregator>>{{WellnessStatusAggregator::notSafeToWork}}));

    (void)await(second.loadShiftEditsReasonCodes(RefreshPolicy::reload));
    await(second.workQ().drained());
    second.purgeAll();
    // Asked of the same layer object, so a value it holds in memory must go as well as the file.
    EXPECT_FALSE(second.shiftsFilter().storedValue());
    EXPECT_TRUE(filesOf(QStringLiteral("ShiftsCacheLayer-")).isEmpty());
    EXPECT_TRUE(QFile::exists(folder().filePath(QStringLiteral("ClientCacheLayer-ClientInfo.json"))))
        << "another layer's file stays";
}

TEST_F(ShiftsCacheLayerTest, EmployeeScheduleSendsTheStoreMidnights)
{
    Layer layer(harness.network, harness.session);
    // 18:00 on the 14th with no end must be sent as the midnights of the 14th and the 15th, one
    // store day.
    const auto shifts = await(
        layer.loadEmployeeSchedule(83, RefreshPolicy::reload, at(chicago, 2026, 12, 14, 18), std::nullopt, chicago));
    const auto sent = harness.server.lastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->queryValue(u"employeeId"), QStringLiteral("83"));
    EXPECT_EQ(sent->queryValue(u"start"), QStringLiteral("2026-12-14T00:00:00"));
    EXPECT_EQ(sent->queryValue(u"end"), QStringLiteral("2026-12-15T00:00:00"));
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(shifts.size(), 1u);
    EXPECT_EQ(shifts.front()->shiftID, 5002);
}

} // namespace
} // namespace kv::test
