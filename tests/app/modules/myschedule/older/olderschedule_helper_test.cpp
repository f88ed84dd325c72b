// The oldest schedule's helper: its 22 weeks for the store's week starts, its shift keys, and its load of
// every source at once over real HTTP against the demo's older store, with failures reported per source
// and the employee's week handed to the widget in one write; its bulk pre-approved offers turned into
// shifts of their day parts and answered over HTTP.
#include "myschedule/older/myschedulehelper.h"

#include "myschedule/older/availableshiftsfilter.h"
#include "myschedule/older/bulkoffershifts.h"
#include "myschedule/older/olderscheduleenvironment.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "main/appgraph.h"
#include "models/schedule.h"
#include "myschedule/myscheduleapprovedtimeoffsservice.h"
#include "services/estimatedearningsshiftconverter.h"
#include "shell/offers/offersservice.h"
#include "shell/registry/registry.h"
#include "shell/user/kvusermanager.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "dto/offers/bulkoffermodeldto.h"
#include "dto/offers/bulkviolationsdto.h"
#include "dto/offers/offermodeldto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/userjobdto.h"
#include "mobilecore/network/kvbasicerror.h"
#include "models/shift.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/ewacachelayerprotocol.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"
#include "mobilecore/util/defaultsstore.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "foundation/deviceenvironment.h"

#include "app/shell/fixedauthorization.h"
#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QSemaphore>
#include <QSet>
#include <QTimeZone>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// ---- bulk offers turned into shifts

/** Two day parts (ids 31 and 33 at indexes 0 and 2), a Cashier job with one location and one schedule. */
struct BulkConvertFixture {
    std::vector<older::ClientShift> parts;
    ScheduleConfigDTO config;

    BulkConvertFixture()
    {
        older::ClientShift morning;
        morning.shiftId = u"31"_s;
        morning.dayIndex = 0;
        older::ClientShift evening;
        evening.shiftId = u"33"_s;
        evening.dayIndex = 2;
        parts = {morning, evening};
        auto location = std::make_shared<JobLocationDTO>();
        location->locationID = 11;
        location->name = u"Front Registers"_s;
        auto job = std::make_shared<JobDTO>();
        job->jobID = 12;
        job->name = u"Cashier"_s;
        job->locationListDTO = {location};
        config.jobs = {job};
        auto schedule = std::make_shared<ScheduleDTO>();
        schedule->scheduleID = 3;
        schedule->name = u"Front of Store"_s;
        config.schedules = {schedule};
    }

    static BulkOfferModelDTO offer(const char *date, const char *time, int minutes, std::int64_t dayPartId,
        std::int64_t jobId = 12, std::int64_t roleId = 3, std::int64_t locationId = 11,
        std::vector<std::int64_t> copies = {71, 72})
    {
        return BulkOfferModelDTO(501, QString::fromLatin1(date), QString::fromLatin1(time), minutes, jobId, roleId,
            locationId, dayPartId, 0, std::move(copies));
    }
};

TEST(OlderScheduleBulkConvert, AnEveningOfferBecomesAShiftOfItsDayPartInTheServerZone)
{
    const BulkConvertFixture f;
    const auto shift = bulkoffers::convert(
        BulkConvertFixture::offer("2024-03-05", "21:05", 90, 33), f.parts, &f.config, bulkoffers::serverTimeZone());
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->shiftId, u"501"_s);
    EXPECT_TRUE(shift->isBulk);
    EXPECT_FALSE(shift->offered);
    EXPECT_FALSE(shift->tradeStatus);
    EXPECT_EQ(shift->bulkOffersCount, 2);
    EXPECT_EQ(shift->shiftKey, u"5.3.2024.2"_s);
    EXPECT_EQ(std::tuple(shift->startHour, shift->startMinute, shift->startAmpm, shift->startFullHour),
        std::tuple(u"9"_s, u"05"_s, u"PM"_s, 21u));
    EXPECT_EQ(std::tuple(shift->endHour, shift->endMinute, shift->endAmpm, shift->endFullHour),
        std::tuple(u"10"_s, u"35"_s, u"PM"_s, 22u));
    EXPECT_EQ(std::tuple(shift->day, shift->month, shift->year), std::tuple(5u, 3u, 2024u));
    EXPECT_EQ(shift->scheduleJob, u"Front of Store"_s);
    EXPECT_EQ(shift->jobJob, u"Cashier"_s);
    EXPECT_EQ(shift->loc, u"Front Registers"_s);
    // 21:05 in Chicago (CST, UTC-6) is 03:05 UTC the next day.
    ASSERT_TRUE(shift->start && shift->end);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(shift->start->toUDate()), QTimeZone::utc()),
        QDateTime(QDate(2024, 3, 6), QTime(3, 5), QTimeZone::utc()));
    EXPECT_DOUBLE_EQ(shift->end->secondsSince(*shift->start), 90 * 60.0);
    EXPECT_EQ(shift->shiftDurationDisplayString(true), u"9:05PM-10:35PM"_s);
}

TEST(OlderScheduleBulkConvert, PastMidnightOnlyTheEndMovesToTheNextDay)
{
    const BulkConvertFixture f;
    const auto shift = bulkoffers::convert(
        BulkConvertFixture::offer("2024-12-31", "23:30", 90, 31), f.parts, &f.config, bulkoffers::serverTimeZone());
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->shiftKey, u"31.12.2024.0"_s);
    EXPECT_EQ(std::tuple(shift->day, shift->month, shift->year), std::tuple(31u, 12u, 2024u));
    EXPECT_EQ(std::tuple(shift->endHour, shift->endMinute, shift->endAmpm, shift->endFullHour),
        std::tuple(u"1"_s, u"00"_s, u"AM"_s, 1u));
    EXPECT_EQ(std::tuple(shift->startHour, shift->startAmpm), std::tuple(u"11"_s, u"PM"_s));
}

struct BulkClockChangeCase {
    const char *name;
    const char *date;
    const char *time;
    int minutes;
    QDateTime start; ///< in UTC
    const char *startText; ///< hour, minute, AM/PM and full hour as the shift carries them
    const char *endText;
};

class OlderScheduleBulkClockChange : public testing::TestWithParam<BulkClockChangeCase> {};

// The server's zone changes its clocks on 14 March 2027 (02:00 CST becomes 03:00 CDT) and on 7 November 2027
// (02:00 CDT becomes 01:00 CST): a start the change skips is the first time after the gap, one it repeats is
// its first occurrence, and the duration is elapsed time whatever the end's wall clock reads.
TEST_P(OlderScheduleBulkClockChange, TheStartFollowsTheWallTimeRulesAndTheDurationIsElapsedTime)
{
    const BulkClockChangeCase &c = GetParam();
    const BulkConvertFixture f;
    const auto shift = bulkoffers::convert(
        BulkConvertFixture::offer(c.date, c.time, c.minutes, 31), f.parts, &f.config, bulkoffers::serverTimeZone());
    ASSERT_TRUE(shift) << "an offer inside a clock change is still offered";
    ASSERT_TRUE(shift->start && shift->end);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(shift->start->toUDate()), QTimeZone::utc()), c.start);
    EXPECT_DOUBLE_EQ(shift->end->secondsSince(*shift->start), c.minutes * 60.0);
    const auto texts = [](const QString &hour, const QString &minute, const QString &ampm, unsigned full) {
        return u"%1:%2 %3 (%4)"_s.arg(hour, minute, ampm).arg(full);
    };
    EXPECT_EQ(texts(shift->startHour, shift->startMinute, shift->startAmpm, shift->startFullHour),
        QString::fromLatin1(c.startText));
    EXPECT_EQ(
        texts(shift->endHour, shift->endMinute, shift->endAmpm, shift->endFullHour), QString::fromLatin1(c.endText));
    const QDate day = QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate);
    EXPECT_EQ(shift->shiftKey, u"%1.%2.%3.0"_s.arg(day.day()).arg(day.month()).arg(day.year()));
}

INSTANTIATE_TEST_SUITE_P(All, OlderScheduleBulkClockChange,
    testing::Values(BulkClockChangeCase{"skipped_start", "2027-03-14", "02:30", 90,
                        QDateTime(QDate(2027, 3, 14), QTime(8, 0), QTimeZone::utc()), "3:00 AM (3)", "4:30 AM (4)"},
        BulkClockChangeCase{"across_the_gap", "2027-03-14", "01:30", 60,
            QDateTime(QDate(2027, 3, 14), QTime(7, 30), QTimeZone::utc()), "1:30 AM (1)", "3:30 AM (3)"},
        BulkClockChangeCase{"repeated_start", "2027-11-07", "01:30", 60,
            QDateTime(QDate(2027, 11, 7), QTime(6, 30), QTimeZone::utc()), "1:30 AM (1)", "1:30 AM (1)"},
        BulkClockChangeCase{"across_the_repeat", "2027-11-07", "00:30", 180,
            QDateTime(QDate(2027, 11, 7), QTime(5, 30), QTimeZone::utc()), "12:30 AM (0)", "2:30 AM (2)"}),
    [](const auto &info) { return std::string(info.param.name); });

struct BulkLookupCase {
    const char *name;
    std::int64_t jobId;
    std::int64_t roleId;
    std::int64_t locationId;
    bool hasJob;
    bool hasSchedule;
    bool hasLocation;
};

class OlderScheduleBulkLookups : public testing::TestWithParam<BulkLookupCase> {};

// A name the configuration lacks is left out; the offer is still converted.
TEST_P(OlderScheduleBulkLookups, NamesTheConfigurationLacksAreLeftOut)
{
    const BulkLookupCase &c = GetParam();
    const BulkConvertFixture f;
    const auto shift = bulkoffers::convert(
        BulkConvertFixture::offer("2024-03-05", "09:00", 60, 31, c.jobId, c.roleId, c.locationId, {}), f.parts,
        &f.config, bulkoffers::serverTimeZone());
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->jobJob.has_value(), c.hasJob);
    EXPECT_EQ(shift->scheduleJob.has_value(), c.hasSchedule);
    EXPECT_EQ(shift->loc.has_value(), c.hasLocation);
    EXPECT_EQ(shift->bulkOffersCount, 0) << "no copies, no slots";
}

INSTANTIATE_TEST_SUITE_P(All, OlderScheduleBulkLookups,
    testing::Values(BulkLookupCase{"all_known", 12, 3, 11, true, true, true},
        BulkLookupCase{"no_location", 12, 3, -1, true, true, false},
        BulkLookupCase{"location_not_of_the_job", 12, 3, 99, true, true, false},
        BulkLookupCase{"unknown_job", 77, 3, 11, false, true, false},
        BulkLookupCase{"unknown_schedule", 12, 88, 11, true, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OlderScheduleBulkConvert, AnOfferThatDoesNotReadIsDropped)
{
    const BulkConvertFixture f;
    const QString zone = bulkoffers::serverTimeZone();
    const std::pair<const char *, BulkOfferModelDTO> cases[] = {
        {"no such day part", BulkConvertFixture::offer("2024-03-05", "09:00", 60, 32)},
        {"unreadable date", BulkConvertFixture::offer("2024-3-x", "09:00", 60, 31)},
        {"signed date part", BulkConvertFixture::offer("2024-+3-05", "09:00", 60, 31)},
        {"unreadable time", BulkConvertFixture::offer("2024-03-05", "25:00", 60, 31)},
        {"empty time", BulkConvertFixture::offer("2024-03-05", "", 60, 31)},
    };
    for (const auto &[name, offer] : cases)
        EXPECT_FALSE(bulkoffers::convert(offer, f.parts, &f.config, zone)) << name;
    EXPECT_FALSE(bulkoffers::convert(BulkConvertFixture::offer("2024-03-05", "09:00", 60, 31), {}, &f.config, zone))
        << "without the schedule's day parts";
    EXPECT_TRUE(bulkoffers::convert(BulkConvertFixture::offer("2024-03-05", "09:00", 60, 31), f.parts, nullptr, zone))
        << "without a configuration the names are only missing";
}

TEST(OlderScheduleBulkConvert, TheViolationsTextFollowsTheBrokenRules)
{
    const auto message
        = [](bool rtr, bool overtime) { return bulkoffers::violationsMessage(BulkViolationsDTO(rtr, overtime)); };
    EXPECT_EQ(message(true, true),
        u"This shift violates your Right to Rest and will put you into overtime, it will require a Manager's approval"_s);
    EXPECT_EQ(message(false, true), u"This shift will put you into overtime, it will require a Manager's approval"_s);
    EXPECT_EQ(message(true, false), u"This shift violates your Right to Rest, it will require a Manager's approval"_s);
    EXPECT_EQ(message(false, false), std::nullopt);
}

TEST(OlderScheduleBulkConvert, TheWrapperFindsTheCopiesOfAnOfferByItsId)
{
    const BulkOfferModelWrapper wrapper({BulkOfferModelDTO(1, {}, {}, 0, 0, 0, 0, 0, 0, {10, 11}),
        BulkOfferModelDTO(2, {}, {}, 0, 0, 0, 0, 0, 0, {}), BulkOfferModelDTO(1, {}, {}, 0, 0, 0, 0, 0, 0, {99})});
    EXPECT_EQ(wrapper.getDuplicateShiftIds(1), (std::vector<std::int64_t>{10, 11})) << "the first offer of the id";
    EXPECT_EQ(wrapper.getDuplicateShiftIds(2), std::vector<std::int64_t>{});
    EXPECT_EQ(wrapper.getDuplicateShiftIds(3), std::nullopt) << "an unknown id is told apart from an empty list";
}

// ---- the load over the loopback server

/** The store's week start from the session facade, the kit's clock, and a count of the widget's reloads. */
class CountingOlderScheduleEnvironment final : public OlderScheduleEnvironment {
public:
    int weekStart() override
    {
        const auto held = facade.lock();
        return held ? int(held->weekStart()) : 1;
    }
    QDateTime now() override { return kv::test::testNow(); }
    void reloadWidgetTimelines() override { ++reloads; }

    std::weak_ptr<KVAuthorization> facade;
    int reloads = 0;
};

// A store zone name that names no zone falls back as the store calendar does, to the kit's device zone, which
// here differs from the process's own.
TEST(OlderScheduleSession, AStoreZoneNameThatNamesNoZoneIsTheKitsDeviceZone)
{
    DeviceEnvironment device = *DeviceEnvironment::current();
    device.timeZoneId = u"Asia/Kathmandu"_s;
    const ScopedDeviceEnvironment kitDevice(device);
    ASSERT_NE(QTimeZone::systemTimeZone().id(), QByteArray("Asia/Kathmandu"));
    auto auth = std::make_shared<test::FixedAuthorization>();
    auth->zone = u"Nowhere/Atlantis"_s;
    MyScheduleHelper::Dependencies deps;
    deps.auth = auth;
    deps.environment = std::make_shared<CountingOlderScheduleEnvironment>();
    const MyScheduleHelper helper(std::move(deps));
    EXPECT_EQ(helper.storeZone().id(), QByteArray("Asia/Kathmandu"));
    auth->zone = u"America/Chicago"_s;
    EXPECT_EQ(helper.storeZone().id(), QByteArray("America/Chicago"));
}

TEST(OlderScheduleSession, ASessionWithoutTheStoresSettingsHasNoPreApprovedOffers)
{
    auto auth = std::make_shared<test::FixedAuthorization>();
    MyScheduleHelper::Dependencies deps;
    deps.auth = auth;
    deps.environment = std::make_shared<CountingOlderScheduleEnvironment>();
    const MyScheduleHelper helper(std::move(deps));
    EXPECT_FALSE(helper.isPreApprovedOffersEnabled());
    auth->storeSettings = ClientSettingsDTO(std::map<QString, QString>{{u"enable_pre_approved_offers"_s, u"false"_s}});
    EXPECT_FALSE(helper.isPreApprovedOffersEnabled()) << "the switch off";
    auth->storeSettings = ClientSettingsDTO(std::map<QString, QString>{{u"enable_pre_approved_offers"_s, u"true"_s}});
    EXPECT_TRUE(helper.isPreApprovedOffersEnabled());
    EXPECT_FALSE(helper.scheduleConfig()) << "no client layer, no configuration";
}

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
        test::await(auth->switchStore(kv::StoreId(9400)));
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
        environment->facade = r.resolveOptional<KVAuthorization>();
        deps.environment = environment;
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
    std::shared_ptr<CountingOlderScheduleEnvironment> environment
        = std::make_shared<CountingOlderScheduleEnvironment>();
    const int &reloads = environment->reloads;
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
    // The store shows shift notes: their range went once. It keeps no pay card: that never ran.
    EXPECT_TRUE(report->result(OlderScheduleSource::shiftNotes)->ran);
    EXPECT_EQ(sent("GET", u"/kv/rest/shifts/shift-notes-by-range"_s), 1);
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

    // The widget reads these bytes as they are: the configuration exactly as the server sent it (Bayside
    // Corner's names its schedules 3 and 5 "Front" and "Stock"), and each shift in the widget's own form. Eric's
    // Monday shift is a Cashier's from 7:00 to 13:00 in the morning part 31 of the schedule Front; its location
    // name is none of the configuration's, so that id stays 0.
    QJsonObject sentConfig
        = QJsonDocument::fromJson(test::readSourceFile(u"testserver/fixtures/demo/schedule-config.json"_s)).object();
    QJsonArray sentSchedules = sentConfig[u"schedules"_s].toArray();
    for (QJsonValueRef entry : sentSchedules) {
        QJsonObject schedule = entry.toObject();
        if (schedule[u"id"_s].toInteger() == 3 || schedule[u"id"_s].toInteger() == 5)
            schedule[u"name"_s] = schedule[u"id"_s].toInteger() == 3 ? u"Front"_s : u"Stock"_s;
        entry = schedule;
    }
    sentConfig[u"schedules"_s] = sentSchedules;
    EXPECT_EQ(QJsonDocument::fromJson(
                  widget->value(QString::fromUtf16(ShiftGlanceWidgetCache::scheduleConfigKey)).toByteArray()),
        QJsonDocument(sentConfig));
    QDate monday = helper.todayAtStore();
    while (monday.dayOfWeek() != Qt::Monday)
        monday = monday.addDays(1);
    const auto mondayShifts = schedule->employeeShifts.find(*MyScheduleHelper::employeeShiftKey(monday, 0));
    ASSERT_NE(mondayShifts, schedule->employeeShifts.end());
    ASSERT_EQ(mondayShifts->second.size(), 1u);
    const QString mondayDate = monday.toString(u"yyyy-MM-dd"_s);
    const QJsonArray handedShifts = stored.array();
    const auto handedMonday = std::ranges::find_if(
        handedShifts, [&](const QJsonValue &v) { return v[u"startDate"_s].toString() == mondayDate; });
    ASSERT_NE(handedMonday, handedShifts.end()) << mondayDate.toStdString();
    const QJsonObject golden{{u"clientId"_s, 9400}, {u"consentRequired"_s, false}, {u"consentSent"_s, false},
        {u"dayPartId"_s, 31}, {u"duration"_s, 360}, {u"house"_s, false},
        {u"id"_s, mondayShifts->second.front()->shiftId.toLongLong()}, {u"jobId"_s, 12}, {u"locationId"_s, 0},
        {u"minPay"_s, 0}, {u"offered"_s, false}, {u"operationId"_s, 0}, {u"outsideGoodFaithEstimates"_s, false},
        {u"outsideRegularSchedule"_s, false}, {u"ovtHours"_s, 0}, {u"ovtPay"_s, 0}, {u"ownerId"_s, 502},
        {u"regHours"_s, 0}, {u"regPay"_s, 0}, {u"roleId"_s, 3}, {u"rtrPay"_s, 0}, {u"scheduled"_s, true},
        {u"special"_s, false}, {u"specialEventId"_s, 0}, {u"startDate"_s, mondayDate}, {u"startTime"_s, u"07:00"_s},
        {u"temporary"_s, false}, {u"totalCost"_s, 0}};
    EXPECT_EQ((*handedMonday).toObject(), golden);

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

// The client cache layer answers a load at once and writes its file later, on its own queue: a load ending
// before that write still hands the configuration it fetched to the widget and to the bulk offers.
TEST_F(OlderScheduleLoad, TheConfigurationALoadFetchedServesBeforeTheCacheHasWrittenIt)
{
    MyScheduleHelper::Dependencies deps = dependencies();
    const auto layer = std::dynamic_pointer_cast<ClientCacheLayer>(deps.clientCache);
    ASSERT_TRUE(layer);
    MyScheduleHelper helper(std::move(deps));
    // Holds the layer's queue until the case ends, however it ends.
    struct Gate {
        std::shared_ptr<QSemaphore> open = std::make_shared<QSemaphore>(0);
        ~Gate() { open->release(); }
    } gate;
    // The sign-in brought the configuration: gone, the load fetches it again.
    layer->scheduleConfigCache().purgeCachedValue();
    layer->workQ().dispatch([open = gate.open] { open->acquire(); });
    ASSERT_FALSE(layer->scheduleConfigCache().storedValue());

    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::always));
    ASSERT_FALSE(QFileInfo::exists(layer->scheduleConfigCache().fileURL()))
        << "the layer's file is still to be written";
    EXPECT_TRUE(layer->scheduleConfigCache().isValid()) << "the answer held until its write counts as fresh";
    ASSERT_TRUE(helper.scheduleConfig());
    EXPECT_TRUE(widget->value(QString::fromUtf16(ShiftGlanceWidgetCache::useCacheKey)).toBool());
    EXPECT_TRUE(ShiftGlanceWidgetCache(*widget).getConfig()) << "the widget has the configuration";
    helper.setupBulkOffers();
    const auto shifts = helper.bulkOfferShifts();
    ASSERT_FALSE(shifts.empty());
    EXPECT_TRUE(std::ranges::all_of(shifts, [](const auto &shift) { return shift->jobJob.has_value(); }))
        << "each offer names its job";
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

/** The bodies of the answers to bulk offers sent to `path`, as id lists. */
QList<QJsonArray> olderBulkBodies(const testserver::TestServer &server, const QString &path)
{
    QList<QJsonArray> out;
    for (const auto &request : server.requests())
        if (request.method == "POST" && request.path == path)
            out << QJsonDocument::fromJson(request.body).array();
    return out;
}

QJsonArray olderBulkCopies(const std::shared_ptr<older::Shift> &shift, int copies)
{
    QJsonArray ids;
    for (int k = 0; k < copies; ++k)
        ids.append(double(shift->shiftId.toLongLong() * 10 + k));
    return ids;
}

QString olderBulkErrorText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const KVBasicError &e) {
        return e.localizedDescription();
    } catch (...) {
        return u"another error"_s;
    }
    return {};
}

TEST_F(OlderScheduleLoad, BulkOffersAreFiledUnderTheirDayPartsAndAnsweredWithTheirCopies)
{
    MyScheduleHelper helper(dependencies());
    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::always));
    ASSERT_TRUE(helper.isPreApprovedOffersEnabled());
    helper.setupBulkOffers();
    const auto shifts = helper.bulkOfferShifts();
    ASSERT_TRUE(helper.bulkOffers());
    ASSERT_EQ(shifts.size(), helper.bulkOffers()->values().size()) << "every demo offer reads";
    const auto byCopies = [&](std::int64_t copies) {
        const auto found = std::ranges::find_if(shifts, [&](const auto &s) { return s->bulkOffersCount == copies; });
        return found == shifts.end() ? nullptr : *found;
    };
    const auto overtime = byCopies(3);
    const auto thursday = byCopies(2);
    ASSERT_TRUE(overtime && thursday && overtime->start && thursday->start);

    // Two offers of one day part: both listed in the server's order and counted, each with its own names.
    const auto sameKey = helper.getBulkOffers(*thursday->shiftKey);
    ASSERT_EQ(sameKey.size(), 2u);
    EXPECT_EQ(sameKey[0], thursday);
    EXPECT_EQ(helper.getBulkOffersCount(*thursday->shiftKey), 2);
    EXPECT_EQ(sameKey[0]->loc, u"Front Registers"_s);
    EXPECT_EQ(sameKey[1]->jobJob, u"Stock Associate"_s);
    EXPECT_EQ(sameKey[1]->scheduleJob, u"Stock"_s) << "Bayside Corner names its schedules as its weeks do";
    EXPECT_FALSE(sameKey[1]->loc) << "an offer without a location";
    EXPECT_TRUE(helper.getBulkOffers(u"1.1.1999.0"_s).empty());
    // The key is the day part's as the schedule files it: the midday part is the store's second.
    EXPECT_TRUE(thursday->shiftKey->endsWith(u".1"_s)) << thursday->shiftKey->toStdString();

    // Taking the first would put Eric into overtime: the text to confirm comes back and nothing is taken.
    const std::int64_t overtimeId = overtime->shiftId.toLongLong();
    const auto message = test::await(helper.acceptBulkOfferAndViolations(overtimeId, *overtime->start));
    EXPECT_EQ(message, u"This shift will put you into overtime, it will require a Manager's approval"_s);
    EXPECT_TRUE(olderBulkBodies(server, u"/kv/rest/offers/bulk-pickup"_s).isEmpty());
    ASSERT_EQ(sent("GET", u"/kv/rest/offers/bulk/violations"_s), 1);
    // Confirmed, every copy of it is taken.
    test::await(helper.acceptBulkOffer(overtimeId));
    EXPECT_EQ(olderBulkBodies(server, u"/kv/rest/offers/bulk-pickup"_s), QList{olderBulkCopies(overtime, 3)});

    // An offer that breaks no rule is taken at once; another is declined.
    EXPECT_EQ(test::await(helper.acceptBulkOfferAndViolations(thursday->shiftId.toLongLong(), *thursday->start)),
        std::nullopt);
    EXPECT_EQ(olderBulkBodies(server, u"/kv/rest/offers/bulk-pickup"_s).size(), 2);
    EXPECT_EQ(olderBulkBodies(server, u"/kv/rest/offers/bulk-pickup"_s).last(), olderBulkCopies(thursday, 2));
    test::await(helper.declineBulkOffer(sameKey[1]->shiftId.toLongLong()));
    EXPECT_EQ(olderBulkBodies(server, u"/kv/rest/offers/bulk/decline"_s), QList{olderBulkCopies(sameKey[1], 1)});

    // Answered twice, the server refuses: the error says the shift is gone and the offers on hand stay.
    const auto before = helper.bulkOfferShifts();
    EXPECT_EQ(olderBulkErrorText([&] { test::await(helper.declineBulkOffer(sameKey[1]->shiftId.toLongLong())); }),
        u"The shift is no longer available."_s);
    EXPECT_EQ(helper.bulkOfferShifts(), before);

    // An id the last load did not bring fails before anything is sent, never as an empty list.
    const qsizetype requests = server.requests().size();
    EXPECT_EQ(olderBulkErrorText([&] { test::await(helper.acceptBulkOffer(424242)); }),
        u"The shift is no longer available."_s);
    EXPECT_EQ(olderBulkErrorText([&] { test::await(helper.declineBulkOffer(424242)); }),
        u"The shift is no longer available."_s);
    EXPECT_EQ(olderBulkErrorText([&] { test::await(helper.acceptBulkOfferAndViolations(424242, *thursday->start)); }),
        u"The shift is no longer available."_s);
    EXPECT_EQ(server.requests().size(), requests);

    // The next load lists only the offers still open.
    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::always));
    helper.setupBulkOffers();
    for (const auto &shift : helper.bulkOfferShifts())
        for (const auto &answered : {overtime, thursday, sameKey[1]})
            EXPECT_NE(shift->shiftId, answered->shiftId);
}

/** The app's offers service, save that its answers to bulk offers fail, each with the error the test names. */
class RefusingBulkOffersService final : public OffersServiceProtocol {
public:
    explicit RefusingBulkOffersService(std::shared_ptr<OffersServiceProtocol> real) : m_real(std::move(real)) {}

    QCoro::Task<void> acceptOffer(std::int64_t shiftId) override { return m_real->acceptOffer(shiftId); }
    QCoro::Task<void> rejectOffer(std::int64_t shiftId) override { return m_real->rejectOffer(shiftId); }
    QCoro::Task<void> acceptBulkOffer(std::vector<std::int64_t> ids) override
    {
        return answer(u"accept"_s, std::move(ids), acceptError);
    }
    QCoro::Task<void> declineBulkOffer(std::vector<std::int64_t> ids) override
    {
        return answer(u"decline"_s, std::move(ids), declineError);
    }
    QCoro::Task<std::vector<OfferModelDTO>> getOffersForPeriod(
        std::int64_t employeeId, QString startDate, QString endDate, RefreshPolicy policy) override
    {
        return m_real->getOffersForPeriod(employeeId, std::move(startDate), std::move(endDate), policy);
    }
    QCoro::Task<std::vector<BulkOfferModelDTO>> getBulkOffersForPeriod(int startWeek, int endWeek) override
    {
        return m_real->getBulkOffersForPeriod(startWeek, endWeek);
    }
    QCoro::Task<BulkViolationsDTO> getBulkViolations(std::int64_t shiftId, Instant date) override
    {
        if (violationsError)
            throw *violationsError;
        return m_real->getBulkViolations(shiftId, date);
    }

    std::optional<KVBasicError> acceptError;
    std::optional<KVBasicError> declineError;
    std::optional<KVBasicError> violationsError;
    /** "accept" or "decline" with the ids, for every answer the helper sent. */
    std::vector<std::pair<QString, std::vector<std::int64_t>>> answers;

private:
    QCoro::Task<void> answer(QString kind, std::vector<std::int64_t> ids, std::optional<KVBasicError> error)
    {
        answers.emplace_back(std::move(kind), std::move(ids));
        if (error)
            throw *error;
        co_return;
    }

    std::shared_ptr<OffersServiceProtocol> m_real;
};

/** The error a call ended in, as title, message and status; empty when it ended well. */
QString olderBulkFailure(const std::function<void()> &call)
{
    try {
        call();
    } catch (const KVBasicError &e) {
        return e.title().value_or(u"-"_s) + u" | "_s + e.msg().value_or(u"-"_s) + u" | "_s
            + (e.statusCode() ? QString::number(*e.statusCode()) : u"-"_s);
    } catch (...) {
        return u"another error"_s;
    }
    return {};
}

TEST_F(OlderScheduleLoad, AFailedBulkAnswerHandsTheServicesErrorOnUnchangedAndKeepsTheOffers)
{
    MyScheduleHelper::Dependencies deps = dependencies();
    auto service = std::make_shared<RefusingBulkOffersService>(deps.offers);
    deps.offers = service;
    MyScheduleHelper helper(std::move(deps));
    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::always));
    helper.setupBulkOffers();
    const auto before = helper.bulkOfferShifts();
    const auto offer = std::ranges::find_if(before, [](const auto &s) { return s->bulkOffersCount == 2; });
    ASSERT_NE(offer, before.end()) << "the demo store offers a shift of two copies";
    const std::int64_t id = (*offer)->shiftId.toLongLong();
    const std::vector<std::int64_t> copies{id * 10, id * 10 + 1};
    const Instant start = *(*offer)->start;

    service->acceptError = KVBasicError::genericError(u"Taken on another device."_s, u"Offer"_s, 409);
    service->declineError = KVBasicError::genericError(u"Try again later."_s, u"Server"_s, 503);
    EXPECT_EQ(olderBulkFailure([&] { test::await(helper.acceptBulkOffer(id)); }),
        u"Offer | Taken on another device. | 409"_s);
    EXPECT_EQ(
        olderBulkFailure([&] { test::await(helper.declineBulkOffer(id)); }), u"Server | Try again later. | 503"_s);
    // The check passes (no rule broken), so the accept is sent at once and its failure is the result.
    EXPECT_EQ(olderBulkFailure([&] { test::await(helper.acceptBulkOfferAndViolations(id, start)); }),
        u"Offer | Taken on another device. | 409"_s);
    using Answer = std::pair<QString, std::vector<std::int64_t>>;
    EXPECT_EQ(
        service->answers, (std::vector<Answer>{{u"accept"_s, copies}, {u"decline"_s, copies}, {u"accept"_s, copies}}));
    // A failed check stops before anything is accepted.
    service->violationsError = KVBasicError::genericError(u"No answer."_s, u"Rules"_s, 500);
    EXPECT_EQ(olderBulkFailure([&] { test::await(helper.acceptBulkOfferAndViolations(id, start)); }),
        u"Rules | No answer. | 500"_s);
    EXPECT_EQ(service->answers.size(), 3u);
    EXPECT_EQ(helper.bulkOfferShifts(), before) << "a failure changes none of the offers on hand";
}

TEST_F(OlderScheduleLoad, WithoutAnOffersServiceABulkAnswerFailsInsteadOfReportingSuccess)
{
    MyScheduleHelper::Dependencies deps = dependencies();
    deps.offers = nullptr;
    MyScheduleHelper helper(std::move(deps));
    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::always));
    const qsizetype requests = server.requests().size();
    for (const auto &call : std::vector<std::function<void()>>{[&] { test::await(helper.acceptBulkOffer(1)); },
             [&] { test::await(helper.declineBulkOffer(1)); },
             [&] { test::await(helper.acceptBulkOfferAndViolations(1, Instant{})); }})
        EXPECT_EQ(olderBulkErrorText(call), u"Pre-approved shifts cannot be answered right now."_s);
    EXPECT_EQ(server.requests().size(), requests);
}

/** A job of the configuration with its locations (name and whether it is switched off). */
std::shared_ptr<const JobDTO> olderChoiceJob(
    std::int64_t id, const QString &name, const std::vector<std::pair<QString, bool>> &locations)
{
    auto job = std::make_shared<JobDTO>();
    job->jobID = id;
    job->name = name;
    std::int64_t locationId = id * 100;
    for (const auto &[location, disabled] : locations) {
        auto entry = std::make_shared<JobLocationDTO>();
        entry->locationID = ++locationId;
        entry->name = location;
        entry->disabled = disabled;
        job->locationListDTO.push_back(entry);
    }
    return job;
}

std::shared_ptr<const ScheduleDTO> olderChoiceSchedule(std::int64_t id, const QString &name)
{
    auto schedule = std::make_shared<ScheduleDTO>();
    schedule->scheduleID = id;
    schedule->name = name;
    return schedule;
}

TEST_F(OlderScheduleLoad, TheFilterChoicesAreTheFirstWeeksSchedulesAndTheUsersOwnJobsInNameOrder)
{
    MyScheduleHelper::Dependencies deps = dependencies();
    DefaultsStore filterDefaults(test::makeTempDir(u"olderschedule-choices"_s) + u"/defaults.ini"_s);
    auto filters = std::make_shared<AvailableShiftsFilterDataSource>(filterDefaults);
    deps.filterDataSource = filters;
    auto clientCache = deps.clientCache;
    MyScheduleHelper helper(std::move(deps));
    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::always));
    const auto schedule = helper.dataCache()->shiftEmpParser();
    ASSERT_TRUE(schedule && !schedule->weekSchedules.empty());
    ASSERT_TRUE(schedule->weekSchedules.front().schedules.contains(u"Front"_s)
        && schedule->weekSchedules.front().schedules.contains(u"Stock"_s))
        << "the demo's weeks run the schedules Front and Stock";

    // Out of name order on purpose; a location shared by two jobs, and one switched off in one job only.
    auto config = std::make_shared<ScheduleConfigDTO>();
    config->schedules
        = {olderChoiceSchedule(5, u"Stock"_s), olderChoiceSchedule(8, u"Night"_s), olderChoiceSchedule(3, u"Front"_s)};
    config->jobs = {olderChoiceJob(13, u"Stock Associate"_s, {{u"Back Dock"_s, false}, {u"Front Registers"_s, true}}),
        olderChoiceJob(14, u"Baker"_s, {{u"Bakery"_s, false}}),
        olderChoiceJob(12, u"Cashier"_s, {{u"Front Registers"_s, false}, {u"Back Dock"_s, false}, {u"Lobby"_s, true}})};
    clientCache->scheduleConfigCache().save(config);
    const auto ownJobs = [&](const std::vector<std::int64_t> &ids) {
        std::vector<UserJobDTO> jobs;
        for (const std::int64_t id : ids)
            jobs.push_back(UserJobDTO{.employeeId = auth->userId(), .jobId = id});
        clientCache->individualUserJobsCache(auth->userId()).save(jobs);
    };
    ownJobs({13, 12, 99});

    QStringList names;
    for (const auto &entry : helper.assignedSchedules())
        names << entry->name;
    EXPECT_EQ(names, QStringList({u"Front"_s, u"Stock"_s})) << "a schedule the week does not run is not offered";
    names.clear();
    for (const auto &job : helper.assignedJobs())
        names << job->name;
    EXPECT_EQ(names, QStringList({u"Cashier"_s, u"Stock Associate"_s})) << "only the user's own jobs";
    EXPECT_EQ(helper.assignedLocationNames(), (std::vector<QString>{u"Back Dock"_s, u"Front Registers"_s}))
        << "each once, in name order; one switched off in one job but not in the other stays";

    // Read afresh on every call: without own jobs there are no jobs and no locations, whatever the configuration.
    ownJobs({});
    EXPECT_TRUE(helper.assignedJobs().empty());
    EXPECT_TRUE(helper.assignedLocationNames().empty());
    EXPECT_EQ(helper.assignedSchedules().size(), 2u);

    // No saved filter, or one with nothing chosen, is no filter: the list comes back as it went in.
    const auto open = std::make_shared<older::Shift>();
    open->shiftId = u"1"_s;
    const std::vector<std::shared_ptr<older::Shift>> shifts{open};
    EXPECT_TRUE(helper.isAvailableShiftsFilterEmpty());
    EXPECT_EQ(helper.filterAvailableShifts(shifts), shifts);
    EXPECT_TRUE(helper.filterAvailableShifts({}).empty());
    filters->save(AvailableShiftsFilterModel{});
    EXPECT_TRUE(helper.isAvailableShiftsFilterEmpty());
    filters->save(AvailableShiftsFilterModel{.isPreApproved = true});
    EXPECT_FALSE(helper.isAvailableShiftsFilterEmpty());
    EXPECT_TRUE(helper.filterAvailableShifts(shifts).empty()) << "an open shift is not pre-approved";
}

TEST_F(OlderScheduleLoad, ASwitchToAStoreWithoutPreApprovedOffersStopsThemOnTheSameHelper)
{
    MyScheduleHelper helper(dependencies());
    ASSERT_TRUE(helper.isPreApprovedOffersEnabled());
    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::always));
    ASSERT_EQ(sent("GET", u"/kv/rest/offers/bulk"_s), 1);

    // Harbour Point has no pre-approved offers: the helper made at Bayside Corner follows the switch.
    test::await(auth->switchStore(kv::StoreId(9200)));
    ASSERT_TRUE(auth->settings());
    EXPECT_FALSE(helper.isPreApprovedOffersEnabled());
    const auto report = load(helper, KVDataCacheRefreshPolicy::always);
    ASSERT_TRUE(report);
    EXPECT_EQ(sent("GET", u"/kv/rest/offers/bulk"_s), 1) << "no bulk offers asked for at the new store";
    ASSERT_TRUE(report->result(OlderScheduleSource::bulkOffers));
    EXPECT_FALSE(report->result(OlderScheduleSource::bulkOffers)->ran);

    // And back: the setting is read again.
    test::await(auth->switchStore(kv::StoreId(9400)));
    EXPECT_TRUE(helper.isPreApprovedOffersEnabled());
}

TEST_F(OlderScheduleLoad, ALogoutForgetsTheSavedFilterOfAvailableShifts)
{
    Registry &r = app.graph->registry();
    AvailableShiftsFilterModel saved;
    saved.isPreApproved = true;
    saved.jobIds = {12};
    r.resolve<AvailableShiftsFilterDataSourceProtocol>()->save(saved);
    ASSERT_EQ(r.resolve<AvailableShiftsFilterDataSourceProtocol>()->getFilterModel(), saved);
    bool done = false;
    app.graph->userManager().logoutWithCompletion([&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 15000));
    QTest::qWait(50);
    EXPECT_EQ(r.resolve<AvailableShiftsFilterDataSourceProtocol>()->getFilterModel(), std::nullopt)
        << "the next user or store starts unfiltered";
}

TEST_F(OlderScheduleLoad, AForcedRefreshReloadsTheNotesAndOffersButNotTheStoredConfigurationOrJobs)
{
    MyScheduleHelper helper(dependencies());
    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::always));
    ASSERT_TRUE(helper.scheduleConfig()) << "the first load stores the configuration";
    const qsizetype configs = sent("GET", u"/kv/rest/client/schedule-config"_s);
    const qsizetype jobs = sent("GET", u"/kv/rest/client/employee-jobs"_s);
    const qsizetype notes = sent("GET", u"/kv/rest/shifts/shift-notes-by-range"_s);
    const qsizetype offers = sent("GET", u"/kv/rest/offers/bulk"_s);

    // Pull to refresh: the notes reload and the offers are always asked for; the stored configuration is not
    // asked for at all, and the jobs answer from their valid cache file.
    const auto report = load(helper, KVDataCacheRefreshPolicy::always);
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->result(OlderScheduleSource::scheduleConfig)->ran);
    EXPECT_EQ(sent("GET", u"/kv/rest/client/schedule-config"_s), configs);
    EXPECT_TRUE(report->result(OlderScheduleSource::userJobs)->ran);
    EXPECT_EQ(sent("GET", u"/kv/rest/client/employee-jobs"_s), jobs);
    EXPECT_EQ(sent("GET", u"/kv/rest/shifts/shift-notes-by-range"_s), notes + 1);
    EXPECT_EQ(sent("GET", u"/kv/rest/offers/bulk"_s), offers + 1);

    // Only-if-stale: the offers still go to the server.
    ASSERT_TRUE(load(helper, KVDataCacheRefreshPolicy::ifExpired));
    EXPECT_EQ(sent("GET", u"/kv/rest/offers/bulk"_s), offers + 2);
    EXPECT_EQ(sent("GET", u"/kv/rest/shifts/shift-notes-by-range"_s), notes + 1);
}

TEST_F(OlderScheduleLoad, WithoutACachedScheduleTheWidgetIsLeftAloneAndNotReloaded)
{
    refuse(testserver::Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s);
    for (const auto key : {ShiftGlanceWidgetCache::scheduleConfigKey, ShiftGlanceWidgetCache::shiftsKey,
             ShiftGlanceWidgetCache::useCacheKey})
        widget->remove(QString::fromUtf16(key));
    MyScheduleHelper helper(dependencies());
    const auto report = load(helper, KVDataCacheRefreshPolicy::always);
    ASSERT_TRUE(report);
    ASSERT_TRUE(report->failed(OlderScheduleSource::employeeSchedule));
    ASSERT_FALSE(helper.dataCache()->shiftEmpParser());
    QTest::qWait(100);
    EXPECT_FALSE(widget->contains(QString::fromUtf16(ShiftGlanceWidgetCache::shiftsKey)));
    EXPECT_FALSE(widget->contains(QString::fromUtf16(ShiftGlanceWidgetCache::useCacheKey)));
    EXPECT_EQ(reloads, 0);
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

// A day's meal-and-break rules come with the policy asked for: the valid cache answers the same day again, a
// reload asks again; rules that plan no breaks on shifts answer from their cache even then.
TEST_F(OlderScheduleLoad, MealAndBreakRulesFollowTheirPolicyAndRulesWithoutPlannedBreaksStayCached)
{
    ASSERT_TRUE(auth->hasClientPermission(KV_PERM::mealBreakPlans)) << "the older store plans meals and breaks";
    const MyScheduleHelper::Dependencies deps = dependencies();
    MyScheduleHelper helper(deps);
    // A day of the coming week at the store.
    const QDate day = helper.todayAtStore().addDays(3);
    struct Sent {
        qsizetype rules;
        qsizetype mapping;
        qsizetype breaks;
    };
    const auto counts = [&] {
        return Sent{sent("GET", u"/kv/rest/client/break-rule-set"_s),
            sent("GET", u"/kv/rest/client/break-rule-employee-mapping"_s),
            sent("GET", u"/kv/rest/shifts/shift-breaks"_s)};
    };
    auto *clients = dynamic_cast<ClientCacheLayer *>(deps.clientCache.get());
    auto *shifts = dynamic_cast<ShiftsCacheLayer *>(deps.shiftsCache.get());
    ASSERT_TRUE(clients && shifts);
    const auto loadRules = [&](RefreshPolicy policy) {
        test::await(helper.loadMealBreakRules(policy, day));
        // The answers' files are written behind the load, as the user's next day comes later.
        test::await(clients->workQ().drained());
        test::await(shifts->workQ().drained());
    };
    // Nothing held yet: a reload asks for the rules, their mapping and, as these rules plan them, the breaks.
    const Sent before = counts();
    loadRules(RefreshPolicy::reload);
    const Sent first = counts();
    EXPECT_EQ(first.rules, before.rules + 1);
    EXPECT_EQ(first.mapping, before.mapping + 1);
    EXPECT_EQ(first.breaks, before.breaks + 1) << "these rules plan breaks on shifts";

    // The same day again from the valid cache: nothing is asked.
    loadRules(RefreshPolicy::useCache);
    Sent now = counts();
    EXPECT_EQ(now.rules, first.rules);
    EXPECT_EQ(now.mapping, first.mapping);
    EXPECT_EQ(now.breaks, first.breaks);

    // A reload while the held rules plan breaks on shifts asks for everything again; the store's new rules
    // plan none.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/break-rule-set"_s,
        [](const testserver::Request &) { return testserver::Response::fixture(u"roster/break-rule-set.json"_s); },
        testserver::TestServer::Access::Protected);
    loadRules(RefreshPolicy::reload);
    now = counts();
    EXPECT_EQ(now.rules, first.rules + 1);
    EXPECT_EQ(now.mapping, first.mapping + 1);
    EXPECT_EQ(now.breaks, first.breaks) << "rules that plan no breaks on shifts ask for no planned breaks";

    // Held rules that plan no breaks on shifts: a reload answers from their cache.
    const Sent held = now;
    loadRules(RefreshPolicy::reload);
    now = counts();
    EXPECT_EQ(now.rules, held.rules);
    EXPECT_EQ(now.mapping, held.mapping);
    EXPECT_EQ(now.breaks, held.breaks);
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
