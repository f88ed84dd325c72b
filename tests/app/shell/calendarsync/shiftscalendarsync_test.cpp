/*
 * Runs the shift calendar sync from a seeded schedule through to the .ics file and checks both
 * that file and the shift-to-event pairs kept in the keychain. SeededSchedule plays the server's
 * part, and the fixture joins it to the event builder, pair storage and calendar store under a
 * clock set to 10:00 on 3 July 2024 in Chicago. A test seeds shifts, runs one or more syncs and
 * reads the results back. File, pairs and last load time carry over from one sync to the next, so
 * the order of the steps matters. The last two tests start syncs without awaiting them and wait
 * for syncFinished instead.
 */
#include "calendarsync/icalendareventstore.h"
#include "calendarsync/shiftscalendareventbuilder.h"
#include "calendarsync/shiftscalendarsyncproxy.h"
#include "calendarsync/shiftscalendarsyncproxyenvironment.h"
#include "calendarsync/shiftscalendarsyncservice.h"

#include "calendartestsupport.h"
#include "support/scopeddevicezone.h"
#include "support/testenv.h"

#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftdto.h"
#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/keychainkeys.h"
#include "mobilecore/util/userdefaults.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** The schedule service as the sync sees it: seeded shifts and jobs, and how often it was asked. */
class SeededSchedule final : public CalendarScheduleSource {
public:
    QCoro::Task<std::vector<std::shared_ptr<ShiftDTO>>> fetchAllEmployeeShifts(RefreshPolicy policy, int weeks) override
    {
        // Counted before the pause and before the failure, so a load that throws counts too and a
        // start that was dropped shows as a missing count.
        ++shiftLoads;
        if (answerLater) {
            // A load that takes a moment, as a server's does.
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        }
        lastPolicy = policy;
        lastWeeks = weeks;
        // Thrown inside the coroutine, so the error reaches the sync where it awaits the task, as
        // a failed request would.
        if (failShifts)
            throw std::runtime_error("no connection");
        // The sync gets its own objects. A test can then edit a seeded shift between two syncs
        // without changing what the first one received.
        std::vector<std::shared_ptr<ShiftDTO>> copies;
        for (const auto &s : shifts)
            copies.push_back(std::make_shared<ShiftDTO>(*s));
        co_return copies;
    }
    QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(RefreshPolicy) override
    {
        // A copy: GCC 12 moves a member named in co_return.
        std::shared_ptr<const ScheduleConfigDTO> answer = config;
        co_return answer;
    }

    // Date and time are wall-clock text in the store's zone, and the length is in minutes. The
    // fixed job 5 and location 7 match configWithJob(), which is where an event gets its location
    // text. The returned pointer is the seeded object itself, so changing it changes the next
    // load.
    std::shared_ptr<ShiftDTO> add(std::int64_t id, QString date, QString time, std::int64_t minutes,
        bool otherStore = false, std::int64_t clientId = 0)
    {
        auto s = std::make_shared<ShiftDTO>();
        s->shiftID = id;
        s->startDate = std::move(date);
        s->startTime = std::move(time);
        s->duration = minutes;
        s->jobID = 5;
        s->locationID = 7;
        s->scheduledInOtherStore = otherStore;
        s->clientID = clientId;
        shifts.push_back(s);
        return s;
    }

    std::vector<std::shared_ptr<ShiftDTO>> shifts;
    // May be null, which the sync sees as a schedule without configuration.
    std::shared_ptr<const ScheduleConfigDTO> config;
    bool failShifts = false;
    // Makes a load suspend for 20 ms, so that a test can act while a sync is still running.
    bool answerLater = false;
    int shiftLoads = 0;
    RefreshPolicy lastPolicy = RefreshPolicy::useCache;
    int lastWeeks = 0;
};

// One job with one location, under the ids that SeededSchedule::add() gives its shifts. If the ids
// drift apart, the expected "Front Counter" can no longer be found.
std::shared_ptr<const ScheduleConfigDTO> configWithJob()
{
    auto location = std::make_shared<JobLocationDTO>();
    location->locationID = 7;
    location->name = u"Front Counter"_s;
    auto job = std::make_shared<JobDTO>();
    job->jobID = 5;
    job->name = u"Cashier"_s;
    job->locationListDTO = {location};
    auto config = std::make_shared<ScheduleConfigDTO>();
    config->jobs = {job};
    return config;
}

// Wednesday 3 July 2024, 10:00 in Chicago (the store's zone).
constexpr double syncNow = 1720018800;

// Member order matters here: the path must exist before the store, and the backend before the
// keychain, because each initialiser uses the earlier member. Storage, builder and service are
// made in the constructor body, once token, configuration and preferences are in place.
class ShiftsCalendarSyncTest : public testing::Test {
protected:
    ShiftsCalendarSyncTest()
    {
        QCoro::waitFor(keychain->load());
        // Without this token a sync loads nothing, as the failure test below shows by removing it.
        QCoro::waitFor(keychain->save(u"token-A"_s, keychainKeyRawValue(KeychainKeys::authToken)));
        source->config = configWithJob();
        UserDefaults::setCalSyncPreferenceName(session->user, true);
        // A lead of 900 seconds appears in the events as an alarm offset of -900.
        UserDefaults::setNotifyBeforeSeconds(900);
        storage = std::make_shared<ShiftEventKeychain>(backend, session);
        builder = std::make_shared<ShiftsCalendarEventBuilder>(session, store);
        service = std::make_shared<ShiftsCalendarSyncService>(source, keychain, storage, builder);
    }

    // Reads the file afresh at each call. A file that does not exist gives an empty list, so an
    // empty result does not tell a cleared calendar from one that was never written.
    [[nodiscard]] std::vector<CalendarEvent> calendarFile() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? ICalendarEventStore::parseEvents(file.readAll())
                                              : std::vector<CalendarEvent>();
    }
    [[nodiscard]] std::vector<ShiftEventInfoModel> remembered() const
    {
        return QCoro::waitFor(storage->getEventModels());
    }
    // Blocks until the sync has ended, so a test may check file, pairs and counters on the next
    // line.
    void sync(CalendarSyncType type) { QCoro::waitFor(service->startSyncAwaited(type)); }

    // Declared first, so the fixed time is in force before the other members are built and stays
    // until they are gone.
    test::MovableClock clock{Instant::fromSecondsSince1970(syncNow)};
    // The running test's name goes into the folder name; the test info is already set while the
    // fixture is being built.
    QString path = test::makeTempDir(u"calendar-sync-"_s
                       + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()))
        + u"/shifts.ics"_s;
    std::shared_ptr<InMemoryKeychainBackend> backend = std::make_shared<InMemoryKeychainBackend>();
    std::shared_ptr<KeychainGateway> keychain = std::make_shared<KeychainGateway>(backend);
    std::shared_ptr<test::StoreSession> session = std::make_shared<test::StoreSession>();
    std::shared_ptr<ICalendarEventStore> store = std::make_shared<ICalendarEventStore>(path);
    std::shared_ptr<SeededSchedule> source = std::make_shared<SeededSchedule>();
    std::shared_ptr<ShiftEventKeychain> storage;
    std::shared_ptr<ShiftsCalendarEventBuilder> builder;
    std::shared_ptr<ShiftsCalendarSyncService> service;
};

TEST_F(ShiftsCalendarSyncTest, WritesUpdatesAndRemovesTheSeededShiftsEvents)
{
    source->add(101, u"2024-07-04"_s, u"09:00"_s, 240);
    source->add(102, u"2024-07-05"_s, u"14:30"_s, 300);
    // Flagged as another store's shift, with client 9 rather than the session's 4021. It must
    // reach neither the file nor the pairs.
    source->add(103, u"2024-07-06"_s, u"08:00"_s, 60, true, 9);
    sync(CalendarSyncType::enabled);

    EXPECT_EQ(source->lastPolicy, RefreshPolicy::reload);
    EXPECT_EQ(source->lastWeeks, 22);
    std::vector<CalendarEvent> events = calendarFile();
    ASSERT_EQ(events.size(), 2u) << "the shift in another store is skipped";
    const CalendarEvent first = events[0];
    EXPECT_EQ(first.title, u"Elm Street"_s);
    EXPECT_EQ(first.location, u"Front Counter"_s);
    // 09:00 in Chicago on 4 July is 14:00 UTC.
    EXPECT_EQ(first.startDate, Instant::fromSecondsSince1970(1720101600));
    EXPECT_EQ(first.endDate, first.startDate.addingSeconds(240 * 60));
    EXPECT_EQ(first.alarmOffsets, std::vector<qint64>{-900});
    std::vector<ShiftEventInfoModel> pairs = remembered();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], (ShiftEventInfoModel{101, first.eventIdentifier}));
    // Copied now because `pairs` is read anew after the second sync, when shift 102 no longer has
    // an entry.
    const QString goneEvent = pairs[1].eventId;
    const auto keyed = backend->items();
    // The key ends in the store id followed directly by the user id: "4021" and 77 give 402177.
    EXPECT_TRUE(std::ranges::any_of(keyed, [](const auto &item) {
        return item.first.second == u"ShiftEventKeychain-402177"_s;
    })) << "the pairs live under the store and user's key";

    // Shift 101 moves, 102 goes away, 104 is new; the remembered event of 101 keeps its identifier.
    source->shifts[0]->startTime = u"11:00"_s;
    // Index 1 is shift 102. The second load thus brings 101, 103 and 104, of which 103 is skipped
    // again, leaving two events.
    source->shifts.erase(source->shifts.begin() + 1);
    source->add(104, u"2024-07-08"_s, u"07:00"_s, 120);
    // A lead of zero means no alarm, so the -900 written by the first sync has to disappear from
    // the kept event.
    UserDefaults::setNotifyBeforeSeconds(0);
    sync(CalendarSyncType::enabled);

    events = calendarFile();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventIdentifier, first.eventIdentifier);
    // From 09:00 to 11:00 is two hours, or 7200 seconds, on top of the first start.
    EXPECT_EQ(events[0].startDate, Instant::fromSecondsSince1970(1720101600 + 7200));
    EXPECT_TRUE(events[0].alarmOffsets.empty()) << "earlier alarms are removed first";
    pairs = remembered();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].shiftId, 101);
    EXPECT_EQ(pairs[1].shiftId, 104);
    EXPECT_FALSE(store->event(goneEvent)) << "the event of the shift that went away is removed";
}

// The shift's date and time are the store's: a device far from the store does not move its event.
class ShiftsCalendarSyncFarDevice : public ShiftsCalendarSyncTest, public testing::WithParamInterface<const char *> {};

TEST_P(ShiftsCalendarSyncFarDevice, PlacesEventsInTheStoresZone)
{
    // A named object, so the zone holds for the whole test; a temporary would be gone at the end
    // of the line. The fixture was built before this, so the zone changes between building the
    // service and syncing.
    const test::ScopedDeviceZone device(QString::fromLatin1(GetParam()));
    source->add(101, u"2024-07-03"_s, u"20:00"_s, 120);
    source->add(102, u"2024-07-04"_s, u"09:00"_s, 240);
    sync(CalendarSyncType::enabled);
    const std::vector<CalendarEvent> events = calendarFile();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].startDate, Instant::fromSecondsSince1970(1720054800)); // 3 July 20:00 in Chicago
    // This alarm catches a wrong zone as well. The clock stands at 15:00 UTC, and 20:00 on 3 July
    // is 07:15 UTC in Chatham and 14:15 UTC in Kathmandu, both already past. In Chicago it is
    // 01:00 UTC the next day, still ahead.
    EXPECT_EQ(events[0].alarmOffsets, std::vector<qint64>{-900}) << "it lies ahead at the store";
    EXPECT_EQ(events[1].startDate, Instant::fromSecondsSince1970(1720101600)); // 4 July 09:00 in Chicago
    EXPECT_EQ(events[1].endDate, events[1].startDate.addingSeconds(240 * 60));
}

// Test names may hold letters, digits and underscores, so "Pacific/Chatham" becomes
// "Pacific_Chatham". The cast is needed because isalnum() is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(
    Zones, ShiftsCalendarSyncFarDevice, testing::ValuesIn(test::farDeviceZones), [](const auto &info) {
        std::string name = info.param;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Against the clock at 10:00 on 3 July, shift 201 is under way, 202 lies ahead and 203 is over.
// When all three vanish, the event of 202 alone is deleted.
TEST_F(ShiftsCalendarSyncTest, AVanishedShiftsEventGoesOnlyWhileItIsAhead)
{
    source->add(201, u"2024-07-03"_s, u"09:30"_s, 240); // started half an hour ago at the store
    source->add(202, u"2024-07-04"_s, u"09:00"_s, 240);
    source->add(203, u"2024-07-02"_s, u"09:00"_s, 240);
    sync(CalendarSyncType::enabled);
    ASSERT_EQ(calendarFile().size(), 3u);
    // Pairs come back in the order of the seeded shifts, so the first belongs to 201, the shift
    // already under way.
    const auto startedEvent = remembered()[0].eventId;

    source->shifts.clear();
    sync(CalendarSyncType::enabled);
    const std::vector<CalendarEvent> events = calendarFile();
    ASSERT_EQ(events.size(), 2u) << "only the future event of a vanished shift is removed";
    EXPECT_TRUE(store->event(startedEvent));
    // The pairs go even for the two events that stay in the file, so later syncs no longer manage
    // those events.
    EXPECT_TRUE(remembered().empty());
}

// The load counter shows which calls really synced. It stands at 1 after switching on, 2 after the
// late login and 3 after the last switch-on; clearing adds none.
TEST_F(ShiftsCalendarSyncTest, TheTypeAndThePreferenceDecideWhatRuns)
{
    source->add(301, u"2024-07-04"_s, u"09:00"_s, 240);
    UserDefaults::setCalSyncPreferenceName(session->user, false);
    sync(CalendarSyncType::scheduleLoaded);
    sync(CalendarSyncType::login);
    EXPECT_EQ(source->shiftLoads, 0) << "with the preference off, loads and logins change nothing";
    sync(CalendarSyncType::enabled);
    EXPECT_EQ(source->shiftLoads, 1) << "switching on syncs without reading the preference";

    UserDefaults::setCalSyncPreferenceName(session->user, true);
    // The limit itself is still too early: at exactly 300 seconds the login does nothing, and one
    // second more lets it load.
    clock.advance(300);
    sync(CalendarSyncType::login);
    EXPECT_EQ(source->shiftLoads, 1) << "300 seconds after a load a login does not refresh";
    clock.advance(1);
    sync(CalendarSyncType::login);
    EXPECT_EQ(source->shiftLoads, 2) << "301 seconds after, it does";

    // Switching off removes every remembered event, past ones too, and leaves an empty list.
    source->add(302, u"2024-07-01"_s, u"09:00"_s, 240);
    sync(CalendarSyncType::enabled);
    ASSERT_EQ(calendarFile().size(), 2u);
    // Unlike a sync that finds shifts gone, this also deletes the event of 1 July, which is
    // already past.
    sync(CalendarSyncType::disabled);
    EXPECT_TRUE(calendarFile().empty());
    EXPECT_TRUE(remembered().empty());
    EXPECT_FALSE(service->lastUpdatedDate());
    // The preference is still on, so what holds this login back is the missing last load time, not
    // the setting.
    sync(CalendarSyncType::login);
    EXPECT_EQ(source->shiftLoads, 3) << "after a clear a login waits for the next load";
}

TEST_F(ShiftsCalendarSyncTest, AFailedLoadOrAMissingTokenLeavesTheCalendarAlone)
{
    source->add(401, u"2024-07-04"_s, u"09:00"_s, 240);
    sync(CalendarSyncType::enabled);
    ASSERT_TRUE(service->lastUpdatedDate());
    source->failShifts = true;
    // Emptied together with the failure on purpose. If the failed load were taken for an empty
    // schedule, the event of 4 July, still ahead, would be removed; the counts of 1 show that it
    // is not.
    source->shifts.clear();
    sync(CalendarSyncType::enabled);
    EXPECT_EQ(calendarFile().size(), 1u);
    EXPECT_EQ(remembered().size(), 1u);
    EXPECT_FALSE(service->lastUpdatedDate());

    source->failShifts = false;
    // The load now succeeds, and the seeded list is still empty. The event stays all the same, so
    // without a configuration removals are skipped too, yet the load time is recorded again.
    source->config = nullptr;
    sync(CalendarSyncType::enabled);
    EXPECT_EQ(calendarFile().size(), 1u) << "no configuration: nothing is written";
    EXPECT_TRUE(service->lastUpdatedDate());

    // Both ways of starting are tried without a token. Neither may reach the schedule, so the
    // counter must stay where it was.
    QCoro::waitFor(keychain->removeValue(KeychainKeys::authToken));
    const int loads = source->shiftLoads;
    sync(CalendarSyncType::enabled);
    service->startSync(CalendarSyncType::enabled);
    EXPECT_FALSE(service->isSyncRunning());
    EXPECT_EQ(source->shiftLoads, loads);
}

TEST_F(ShiftsCalendarSyncTest, ASecondStartWhileOneRunsIsDropped)
{
    source->add(501, u"2024-07-04"_s, u"09:00"_s, 240);
    // Keeps the first sync suspended in its load when the second start arrives; the two calls
    // would not reliably overlap otherwise.
    source->answerLater = true;
    QSignalSpy finished(service.get(), &ShiftsCalendarSyncService::syncFinished);
    service->startSync(CalendarSyncType::scheduleLoaded);
    service->startSync(CalendarSyncType::scheduleLoaded);
    // The count is checked first because wait() reports only signals that arrive after it is
    // called; a sync that had already ended would otherwise run into the five-second limit.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
    EXPECT_EQ(source->shiftLoads, 1);
    EXPECT_EQ(finished.count(), 1);
    service->startSync(CalendarSyncType::scheduleLoaded);
    ASSERT_TRUE(finished.count() == 2 || finished.wait(5000));
    EXPECT_EQ(source->shiftLoads, 2) << "once the first ended, the next start runs";
}

TEST_F(ShiftsCalendarSyncTest, TheProxyPicksTheGenerationAndIgnoresUnknownTypes)
{
    source->add(601, u"2024-07-04"_s, u"09:00"_s, 240);
    // The session enables the newer sync while `newer` holds; there is no older manager.
    class Syncs final : public ShiftsCalendarSyncProxyEnvironment {
    public:
        explicit Syncs(std::shared_ptr<ShiftsCalendarSyncService> newerSync) : sync(std::move(newerSync)) {}
        bool isSyncEnabled() override { return newer; }
        std::shared_ptr<ShiftsCalendarSyncServiceProtocol> syncService() override { return sync; }
        CalendarSyncManager *olderManager() override { return nullptr; }
        bool newer = true;
        std::shared_ptr<ShiftsCalendarSyncService> sync;
    };
    const auto syncs = std::make_shared<Syncs>(service);
    // A reference into the environment the proxy holds, so setting it later switches the
    // generation without building a new proxy.
    bool &newer = syncs->newer;
    ShiftsCalendarSyncProxy proxy(syncs);
    QSignalSpy finished(service.get(), &ShiftsCalendarSyncService::syncFinished);
    // Neither 7 nor -1 is a known sync type. The proxy takes a plain int, so it has to drop such
    // values before they reach the service.
    proxy.startSync(7);
    proxy.startSync(-1);
    EXPECT_EQ(finished.count(), 0);
    proxy.startSync(int(CalendarSyncType::enabled));
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
    EXPECT_EQ(source->shiftLoads, 1);
    newer = false;
    // The older manager is null here, so this call also has to get by without one.
    proxy.startSync(int(CalendarSyncType::enabled));
    EXPECT_FALSE(service->isSyncRunning()) << "without module 11 or 42 the older sync is asked";
}

} // namespace
} // namespace kv
