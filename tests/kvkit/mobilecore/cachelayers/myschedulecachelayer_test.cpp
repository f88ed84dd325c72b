/*
 * Checks which server path each schedule load asks, which cache file it fills and when that file
 * may answer in place of the server. A table with one row per load feeds the shared load checks.
 * The tests after it cover what a row cannot show: files kept apart per request, the query values
 * sent, the last-updated date and the purge. They load through one helper that also waits for the
 * layer's work queue, because the cache file is written there after the value has been returned.
 */
#include "cachelayertest.h"

#include "dto/schedule/employeescheduledto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/userjobdto.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/async/serialqueue.h"

namespace kv::test {
namespace {

using MyScheduleLayer = MyScheduleCacheLayer;
using MyScheduleOp = LayerOp<MyScheduleLayer>;

// Seven days, from midnight to midnight. The shift loads pass both texts on unchanged as start and
// end, which TheEmployeeIdIsSentAsGiven relies on when it compares them with the query.
const QString weekStart = QStringLiteral("2026-12-14T00:00:00");
const QString weekEnd = QStringLiteral("2026-12-21T00:00:00");

using MyScheduleLoads = LayerTableTest<MyScheduleLayer>;

KV_LAYER_LOAD_TESTS(MyScheduleLoads)

INSTANTIATE_TEST_SUITE_P(Operations, MyScheduleLoads,
    testing::Values(MyScheduleOp{"config", QStringLiteral("/kv/rest/client/schedule-config"),
                        QStringLiteral("MyScheduleCacheLayer-config"), StorageType::cache, 30, 1,
                        [](MyScheduleLayer &l, RefreshPolicy p) { return countOf(l.getConfig(p)); }},
        MyScheduleOp{"shifts", QStringLiteral("/kv/rest/shifts/posted"), QStringLiteral("MyScheduleCacheLayer-shifts-"),
            StorageType::cache, 30, 3,
            [](MyScheduleLayer &l, RefreshPolicy p) { return countOf(l.getShifts(p, weekStart, weekEnd, 77)); }},
        MyScheduleOp{"other_stores", QStringLiteral("/kv/rest/shifts/posted/other-stores"),
            QStringLiteral("MyScheduleCacheLayer-shifts-"), StorageType::cache, 30, 1,
            [](MyScheduleLayer &l, RefreshPolicy p) {
                // Same file prefix as the shifts row: the three kinds of shift list differ only in
                // the rest of the file name, so the prefix alone does not tell which load wrote a
                // file.
                return countOf(l.getOtherStoresShifts(p, weekStart, weekEnd, 77));
            }},
        MyScheduleOp{"possible_pickups", QStringLiteral("/kv/rest/shifts/possible-pickups"),
            QStringLiteral("MyScheduleCacheLayer-shifts-"), StorageType::cache, 30, 2,
            [](MyScheduleLayer &l, RefreshPolicy p) {
                return countOf(l.getPossiblePickupsShifts(p, weekStart, weekEnd, 77));
            }},
        MyScheduleOp{"user_jobs", QStringLiteral("/kv/rest/client/employee-jobs"),
            QStringLiteral("MyScheduleCacheLayer-userJobs-"), StorageType::cache, 30, 2,
            [](MyScheduleLayer &l, RefreshPolicy p) { return countOf(l.getUserJobs(p, 77)); }},
        MyScheduleOp{"employee_schedule", QStringLiteral("/kv/rest/employee/77/schedule"),
            QStringLiteral("MyScheduleCacheLayer-employeeSchedule-"), StorageType::cache, 30, 3,
            [](MyScheduleLayer &l, RefreshPolicy p) { return countOf(l.getEmployeeSchedule(77, p)); }},
        MyScheduleOp{"week_status", QStringLiteral("/kv/rest/scheduling/week-schedules-status"),
            QStringLiteral("MyScheduleCacheLayer-schedulesStatus-"), StorageType::cache, 30, 1,
            [](MyScheduleLayer &l, RefreshPolicy p) {
                // Plain dates, unlike the midnight texts of the shift loads, and the end is the
                // 20th where the shift range ends on the 21st.
                return countOf(l.getWeekStatus(p, QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20")));
            }}),
    opName<MyScheduleLayer>);

class MyScheduleCacheLayerTest : public CacheLayerTest {
protected:
    // Runs one load to its end, then waits until the layer's queue is empty. Without the second
    // wait the file could still be queued, and a later useCache load or file count would depend on
    // timing.
    template <class T> T value(QCoro::Task<T> load)
    {
        T loaded = await(std::move(load));
        await(layer.workQ().drained());
        return loaded;
    }

    // Keeps the order of the list, so comparing ids also checks the order in which the shifts
    // came.
    static std::vector<std::int64_t> ids(const MyScheduleCacheLayer::Shifts &shifts)
    {
        std::vector<std::int64_t> out;
        for (const auto &shift : shifts)
            out.push_back(shift->shiftID);
        return out;
    }

    // googletest builds a new fixture for each test, so no test sees what another left in this
    // object. As a member of the derived class it is also destroyed before the harness it was
    // built from.
    MyScheduleCacheLayer layer{harness.network, harness.session};
};

TEST_F(MyScheduleCacheLayerTest, EachShiftRequestHasAFileOfItsOwn)
{
    using Ids = std::vector<std::int64_t>;
    const auto p = RefreshPolicy::useCache;
    EXPECT_EQ(ids(value(layer.getShifts(p, weekStart, weekEnd, 77))), (Ids{5001, 5005, 5008}));
    // Another employee, another range, another kind of shift list: none may be answered from the first file.
    EXPECT_EQ(ids(value(layer.getShifts(p, weekStart, weekEnd, 83))), (Ids{5002, 5007}));
    // Only the start differs from the first request. Getting two ids instead of three shows that
    // the first file was not reused.
    EXPECT_EQ(ids(value(layer.getShifts(p, QStringLiteral("2026-12-16T00:00:00"), weekEnd, 77))), (Ids{5001, 5005}));
    EXPECT_EQ(ids(value(layer.getOtherStoresShifts(p, weekStart, weekEnd, 77))), (Ids{6001}));
    EXPECT_EQ(ids(value(layer.getPossiblePickupsShifts(p, weekStart, weekEnd, 77))), (Ids{7001, 7002}));
    const qsizetype asked = requestsTo(QStringLiteral("/kv/rest/shifts/posted"));
    // The three getShifts calls. The other two kinds ask paths of their own, and the other-stores
    // path must not be counted here although it begins with the same text.
    EXPECT_EQ(asked, 3);
    // Employee 77, employee 83 and the later start make three files; other stores and possible
    // pick-ups add one each.
    EXPECT_EQ(filesOf(QStringLiteral("MyScheduleCacheLayer-shifts-")).size(), 5);

    // Each answers again from its own file.
    EXPECT_EQ(ids(value(layer.getShifts(p, weekStart, weekEnd, 83))), (Ids{5002, 5007}));
    EXPECT_EQ(ids(value(layer.getOtherStoresShifts(p, weekStart, weekEnd, 77))), (Ids{6001}));
    EXPECT_EQ(requestsTo(QStringLiteral("/kv/rest/shifts/posted")), asked);
    EXPECT_EQ(requestsTo(QStringLiteral("/kv/rest/shifts/posted/other-stores")), 1);
}

TEST_F(MyScheduleCacheLayerTest, TheEmployeeIdIsSentAsGiven)
{
    // 0 and -1 could be mistaken for a missing id, yet must arrive as the texts "0" and "-1". With
    // reload each turn makes a request, so lastRequest() belongs to the id under test.
    for (const std::int64_t id : {std::int64_t(0), std::int64_t(-1), std::int64_t(77)}) {
        (void)value(layer.getShifts(RefreshPolicy::reload, weekStart, weekEnd, id));
        const auto sent = harness.server.lastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->queryValue(u"employeeId"), QString::number(id));
        EXPECT_EQ(sent->queryValue(u"start"), weekStart);
        EXPECT_EQ(sent->queryValue(u"end"), weekEnd);
    }
}

TEST_F(MyScheduleCacheLayerTest, ShiftsLastUpdatedIsTheLastOwnShiftsFile)
{
    EXPECT_FALSE(layer.getShiftsLastUpdatedDate());
    (void)value(layer.getOtherStoresShifts(RefreshPolicy::reload, weekStart, weekEnd, 77));
    EXPECT_FALSE(layer.getShiftsLastUpdatedDate()) << "other stores' shifts are not the user's schedule";
    (void)value(layer.getShifts(RefreshPolicy::reload, weekStart, weekEnd, 77));
    const auto updated = layer.getShiftsLastUpdatedDate();
    ASSERT_TRUE(updated);
    // secsTo() is negative when the stamp lies ahead of now, so the absolute value allows five
    // seconds either way.
    EXPECT_LE(std::abs(updated->secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST_F(MyScheduleCacheLayerTest, PurgeDeletesOnlyThisLayersFiles)
{
    (void)value(layer.getConfig(RefreshPolicy::reload));
    (void)value(layer.getShifts(RefreshPolicy::reload, weekStart, weekEnd, 77));
    // Opening a QFile for writing does not create missing folders; mkpath() also succeeds when the
    // folder is already there.
    folder().mkpath(QStringLiteral("."));
    QFile foreign(folder().filePath(QStringLiteral("ContactsCacheLayer-contacts.json")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("[]");
    foreign.close();
    // A file an earlier run left for a request this layer has not made.
    QFile earlier(folder().filePath(QStringLiteral("MyScheduleCacheLayer-shifts-00000000000000ff.json")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("[]");
    earlier.close();

    // Three files of this layer exist by now. It never loaded through the hand-written one, so a
    // purge limited to the requests it has made would leave that file behind.
    layer.purgeAll();
    EXPECT_TRUE(filesOf(QStringLiteral("MyScheduleCacheLayer-")).isEmpty());
    EXPECT_TRUE(QFile::exists(foreign.fileName())) << "another layer's file stays";
    EXPECT_FALSE(layer.getShiftsLastUpdatedDate());

    // Counted after the purge, so that the useCache load below must add exactly one request.
    const qsizetype asked = requestsTo(QStringLiteral("/kv/rest/client/schedule-config"));
    (void)value(layer.getConfig(RefreshPolicy::useCache));
    EXPECT_EQ(requestsTo(QStringLiteral("/kv/rest/client/schedule-config")), asked + 1) << "nothing cached answers";
}

} // namespace
} // namespace kv::test
