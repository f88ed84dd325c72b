// The oldest schedule's helper: its 22 weeks for the store's week starts, its shift keys, and its load of
// every source at once over real HTTP against the demo's older store, with failures reported per source
// and the employee's week handed to the widget in one write.
#include "myschedule/older/myschedulehelper.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "main/appgraph.h"
#include "models/schedule.h"
#include "myschedule/myscheduleapprovedtimeoffsservice.h"
#include "services/estimatedearningsshiftconverter.h"
#include "shell/offers/offersservice.h"
#include "shell/registry/registry.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/offers/bulkoffermodeldto.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/ewacachelayerprotocol.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"
#include "mobilecore/util/defaultsstore.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// ---- weeks and keys

struct OlderWeeksCase {
    const char *name;
    QDate today;
    int weekStart;
    int firstWeekDays;
};

class OlderScheduleWeeks : public testing::TestWithParam<OlderWeeksCase> {};

TEST_P(OlderScheduleWeeks, FirstWeekRunsFromTodayAndTheRestAreWholeAndContiguous)
{
    const OlderWeeksCase &c = GetParam();
    const auto weeks = MyScheduleHelper::buildScheduleWeeks(c.today, c.weekStart);
    ASSERT_EQ(weeks.size(), std::size_t(MyScheduleHelper::numberOfWeeksInRange));
    EXPECT_EQ(weeks[0].firstDate, c.today);
    EXPECT_EQ(weeks[0].numberOfDays, c.firstWeekDays);
    EXPECT_EQ(weeks[0].firstDate.daysTo(weeks[0].lastDate) + 1, c.firstWeekDays);
    for (std::size_t i = 1; i < weeks.size(); ++i) {
        EXPECT_EQ(weeks[i].firstDate, weeks[i - 1].lastDate.addDays(1)) << i;
        EXPECT_EQ(weeks[i].numberOfDays, 7) << i;
        EXPECT_EQ(weeks[i].firstDate.dayOfWeek() % 7 + 1, c.weekStart) << "every later week starts on the store's day";
    }
}

// 18 Dec 2024 is a Wednesday; 16 Dec a Monday; 15 Dec a Sunday; 21 Dec a Saturday.
INSTANTIATE_TEST_SUITE_P(All, OlderScheduleWeeks,
    testing::Values(OlderWeeksCase{"sunday_start_on_wednesday", QDate(2024, 12, 18), 1, 4},
        OlderWeeksCase{"tuesday_start_on_monday", QDate(2024, 12, 16), 3, 1},
        OlderWeeksCase{"today_is_the_first_weekday", QDate(2024, 12, 15), 1, 7},
        OlderWeeksCase{"saturday_start_on_saturday", QDate(2024, 12, 21), 7, 7},
        OlderWeeksCase{"monday_start_on_sunday", QDate(2024, 12, 15), 2, 1},
        // The store's weeks do not care for daylight saving: 3 Nov 2024 ends it in the store's zone.
        OlderWeeksCase{"across_the_clock_change", QDate(2024, 10, 31), 1, 3}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OlderScheduleKeys, DayWithoutLeadingZerosAPointAndThePartIndex)
{
    EXPECT_EQ(MyScheduleHelper::employeeShiftKey(QDate(2024, 3, 5), 2), u"5.3.2024.2"_s);
    EXPECT_EQ(MyScheduleHelper::employeeShiftKey(QDate(2024, 12, 31), 0), u"31.12.2024.0"_s);
    EXPECT_EQ(MyScheduleHelper::employeeShiftKey(QDate(), 1), std::nullopt);
    // The key the older schedule answer files a shift under is the same text.
    EXPECT_EQ(older::Schedule::shiftKey(SimpleDate::initFromDate(3, 5, 2024), 2),
        *MyScheduleHelper::employeeShiftKey(QDate(2024, 3, 5), 2));
}

// ---- the load over the loopback server

/** The demo employee signed in and switched to the older store, with a helper made as its screen makes it. */
class OlderScheduleLoad : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"olderschedule-load"_s));
        ASSERT_TRUE(app.signInThroughFacade(u"eric.employee"_s, u"Harbour-Demo-2"_s));
        auth = app.graph->registry().resolve<AuthorizationProtocol>();
        test::await(auth->switchStore(u"9400"_s));
        ASSERT_TRUE(auth->settings() && auth->settings()->isPreApprovedOffersEnabled());
        widget = std::make_unique<DefaultsStore>(test::makeTempDir(u"olderschedule-widget"_s) + u"/group.ini"_s);
    }

    void TearDown() override { app.shutDown(); }

    [[nodiscard]] MyScheduleHelper::Dependencies dependencies()
    {
        Registry &r = app.graph->registry();
        MyScheduleHelper::Dependencies deps;
        deps.dataCache = QPointer<KVDataCache>(r.resolveOptional<KVDataCache>().get());
        deps.auth = auth;
        deps.timeOffs = r.resolveOptional<MyScheduleApprovedTimeOffsServiceProtocol>();
        deps.offers = r.resolveOptional<OffersServiceProtocol>();
        deps.clientCache = r.resolveOptional<ClientCacheLayerProtocol>();
        deps.shiftsCache = r.resolveOptional<ShiftsCacheLayerProtocol>();
        deps.ewaCache = r.resolveOptional<EWACacheLayerProtocol>();
        deps.converter = std::make_shared<EstimatedEarningsShiftConverter>(auth, deps.clientCache);
        deps.widgetDefaults = widget.get();
        deps.reloadWidgetTimelines = [this] { ++reloads; };
        const auto facade = r.resolveOptional<KVAuthorization>();
        deps.weekStart = [facade] { return facade ? int(facade->weekStart()) : 1; };
        return deps;
    }

    /** Runs one load to its completion; none when it never came. */
    [[nodiscard]] std::optional<OlderScheduleLoadReport> load(MyScheduleHelper &helper, KVDataCacheRefreshPolicy policy)
    {
        std::optional<OlderScheduleLoadReport> report;
        int calls = 0;
        helper.loadData(policy, [&](KVDataCacheLoadResponse response, const OlderScheduleLoadReport &r) {
            EXPECT_EQ(response, KVDataCacheLoadResponse::loaded) << "the load's completion keeps its answer";
            ++calls;
            report = r;
        });
        if (!QTest::qWaitFor([&] { return calls > 0; }, 30000))
            return std::nullopt;
        QTest::qWait(50);
        EXPECT_EQ(calls, 1);
        return report;
    }

    [[nodiscard]] qsizetype sent(const QByteArray &method, const QString &pathStart) const
    {
        qsizetype n = 0;
        for (const auto &request : server.requests())
            n += request.method == method && request.path.startsWith(pathStart);
        return n;
    }

    void refuse(testserver::Method method, const QString &path)
    {
        server.addRoute(
            method, path,
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"DOWN"_s, u"Temporarily unavailable"_s);
            },
            testserver::TestServer::Access::Protected);
    }

    testserver::TestServer server;
    test::LaunchedGraph app;
    std::shared_ptr<AuthorizationProtocol> auth;
    std::unique_ptr<DefaultsStore> widget;
    int reloads = 0;
};

TEST_F(OlderScheduleLoad, EverySourceOnceThenTheWeekGoesToTheWidgetInOneWriteAndOneReload)
{
    MyScheduleHelper helper(dependencies());
    const auto report = load(helper, KVDataCacheRefreshPolicy::always);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->sources.size(), 9u);
    EXPECT_TRUE(report->failures().empty())
        << OlderScheduleLoadReport::sourceName(report->failures().front()).toStdString();
    EXPECT_FALSE(helper.isLoadInProgress());

    // Each of the sources the store's settings switch on went to the server once.
    EXPECT_EQ(sent("GET", u"/kv/rest/shift/emp4/"_s), 1);
    EXPECT_EQ(sent("GET", u"/kv/rest/offers/bulk"_s), 1);
    EXPECT_EQ(sent("GET", u"/kv/rest/timeoff/range/by-employee"_s), 1);
    for (const auto source : {OlderScheduleSource::employeeSchedule, OlderScheduleSource::approvedTimeOffs,
             OlderScheduleSource::bulkOffers, OlderScheduleSource::userJobs}) {
        ASSERT_TRUE(report->result(source));
        EXPECT_TRUE(report->result(source)->ran) << OlderScheduleLoadReport::sourceName(source).toStdString();
    }
    // The store keeps no shift notes and no pay card: those two never ran.
    EXPECT_FALSE(report->result(OlderScheduleSource::shiftNotes)->ran);
    EXPECT_FALSE(report->result(OlderScheduleSource::ewaBannerInfo)->ran);
    ASSERT_TRUE(helper.bulkOffers());

    // The widget's three keys: the configuration, every shift of the cached schedule, and the flag.
    const auto schedule = helper.dataCache()->shiftEmpParser();
    ASSERT_TRUE(schedule);
    QSet<QString> expected;
    for (const auto &[key, list] : schedule->employeeShifts)
        for (const auto &shift : list)
            expected.insert(shift->shiftId);
    ASSERT_FALSE(expected.isEmpty()) << "the demo gives Eric shifts";
    EXPECT_EQ(widget->value(QString::fromUtf16(ShiftGlanceWidgetCache::useCacheKey)).toBool(), true);
    ShiftGlanceWidgetCache cache(*widget);
    ASSERT_TRUE(cache.getConfig());
    const auto shifts = cache.getShifts();
    ASSERT_TRUE(shifts);
    QSet<QString> handed;
    for (const auto &shift : *shifts)
        handed.insert(QString::number(shift->shiftID));
    EXPECT_EQ(handed, expected);
    const QJsonDocument stored
        = QJsonDocument::fromJson(widget->value(QString::fromUtf16(ShiftGlanceWidgetCache::shiftsKey)).toByteArray());
    ASSERT_TRUE(stored.isArray());
    EXPECT_EQ(stored.array().size(), expected.size());

    QTest::qWait(100);
    EXPECT_EQ(reloads, 1) << "one timeline reload, after the completion";

    // A second load while the schedule is fresh asks nothing of the older road and still feeds the widget.
    widget->remove(QString::fromUtf16(ShiftGlanceWidgetCache::useCacheKey));
    const auto again = load(helper, KVDataCacheRefreshPolicy::ifExpired);
    ASSERT_TRUE(again);
    EXPECT_EQ(sent("GET", u"/kv/rest/shift/emp4/"_s), 1);
    EXPECT_EQ(again->result(OlderScheduleSource::employeeSchedule)->response, KVDataCacheLoadResponse::unchanged);
    EXPECT_TRUE(widget->value(QString::fromUtf16(ShiftGlanceWidgetCache::useCacheKey)).toBool());
}

TEST_F(OlderScheduleLoad, AFailedSourceIsReportedAndKeepsWhatTheLastLoadBrought)
{
    MyScheduleHelper helper(dependencies());
    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::always));
    const auto timeOffsBefore = helper.approvedTimeoffs().size();
    const auto offersBefore = helper.bulkOffers();
    ASSERT_TRUE(offersBefore);

    refuse(testserver::Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s);
    refuse(testserver::Method::Get, u"/kv/rest/timeoff/range/by-employee"_s);
    refuse(testserver::Method::Get, u"/kv/rest/offers/bulk"_s);
    const auto report = load(helper, KVDataCacheRefreshPolicy::always);
    ASSERT_TRUE(report);
    // Still response 1, but the report says which sources failed: nothing of theirs counts as fresh.
    EXPECT_TRUE(report->failed(OlderScheduleSource::employeeSchedule));
    EXPECT_TRUE(report->failed(OlderScheduleSource::approvedTimeOffs));
    EXPECT_TRUE(report->failed(OlderScheduleSource::bulkOffers));
    EXPECT_FALSE(report->failed(OlderScheduleSource::userJobs));
    EXPECT_EQ(report->result(OlderScheduleSource::employeeSchedule)->response, KVDataCacheLoadResponse::unchanged);
    EXPECT_EQ(helper.approvedTimeoffs().size(), timeOffsBefore);
    EXPECT_EQ(helper.bulkOffers(), offersBefore) << "a failed load leaves the earlier offers in place";
    EXPECT_TRUE(helper.dataCache()->shiftEmpParser()) << "the schedule of the last good load stays";
}

TEST_F(OlderScheduleLoad, OverlappingLoadsEachEndOnceAndKeepTheirOwnPlace)
{
    MyScheduleHelper helper(dependencies());
    int first = 0;
    int second = 0;
    bool inProgressAfterFirst = false;
    helper.loadData(KVDataCacheRefreshPolicy::always, [&](KVDataCacheLoadResponse, const OlderScheduleLoadReport &) {
        ++first;
        inProgressAfterFirst = helper.isLoadInProgress();
    });
    helper.loadData(
        KVDataCacheRefreshPolicy::always, [&](KVDataCacheLoadResponse, const OlderScheduleLoadReport &) { ++second; });
    EXPECT_TRUE(helper.isLoadInProgress());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first > 0 && second > 0; }, 30000));
    QTest::qWait(100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The load that ended first left the other one counted as running.
    EXPECT_TRUE(inProgressAfterFirst);
    EXPECT_FALSE(helper.isLoadInProgress());
    EXPECT_LE(reloads, 2);
    EXPECT_GE(reloads, 1);
}

TEST_F(OlderScheduleLoad, AHelperGoneMidLoadIsCalledByNobody)
{
    auto helper = std::make_unique<MyScheduleHelper>(dependencies());
    int calls = 0;
    helper->loadData(
        KVDataCacheRefreshPolicy::always, [&](KVDataCacheLoadResponse, const OlderScheduleLoadReport &) { ++calls; });
    helper.reset();
    QTest::qWait(3000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(reloads, 0);
}

} // namespace
} // namespace kv
