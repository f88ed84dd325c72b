/*
 * Runs the calendar sync manager against a schedule answer built as XML and an iCalendar file in a
 * temporary folder. The fixture stands in for session and network: the manager asks its
 * environment for the schedule, writes events through the store, and keeps a map from shift id to
 * event id. Each test sets the answer, calls runSync, and compares file, map, alerts and load
 * count. The clock moves only when a test advances it, so throttling and the line between past and
 * future events are exact. A last group repeats the placement checks with the device in distant
 * time zones.
 */
#include "calendarsync/calendarsyncmanager.h"
#include "calendarsync/icalendareventstore.h"

#include "calendartestsupport.h"
#include "support/scopeddevicezone.h"
#include "support/testenv.h"

#include "foundation/utils.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Wednesday 3 July 2024, 12:00 in New York (the device zone of the tests). The loaded weeks end on
// Saturday 6 July.
constexpr double olderSyncNow = 1720022400;

// The head leaves employee-shifts open for olderSchedule to fill and close. The week runs from
// midnight on Sunday to midnight at the start of Saturday in New York, in milliseconds, and the
// client-shift ids 11 and 12 are what a shift's part refers to.
const QByteArray olderScheduleHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<envelope>
  <success>true</success>
  <client-shift id="11"><label>Morning</label><time hour="6" minute="0">start</time></client-shift>
  <client-shift id="12"><label>Night</label><time hour="22" minute="0">start</time></client-shift>
  <week start="1719720000000" end="1720238400000"><schedule name="Front">posted</schedule></week>
  <employee-shifts>)";

// Day is 4 or 5 July; the times are given in the device's zone.
QByteArray olderShift(const char *id, const char *owner, const char *ownerId, int day, int startHour, int endHour,
    const char *part = "11")
{
    // Months count from zero, so 6 is July. The date's long value is New York midnight in
    // milliseconds, counted from day 4: day 5 gives 1720152000000 and day 3 gives 1719979200000. A
    // time's long value is milliseconds after midnight, so 7 o'clock is 25200000.
    QByteArray s = "<shift id=\"" + QByteArray(id) + "\" job=\"Cashier\" location=\"Main\" owner=\"" + owner
        + "\" ownerid=\"" + ownerId + "\" part=\"" + part + "\"><date day=\"" + QByteArray::number(day)
        + "\" month=\"6\" year=\"2024\" long=\"" + QByteArray::number(1720065600000LL + (day - 4) * 86400000LL)
        + "\"/><time hour=\"" + QByteArray::number(startHour) + "\" minute=\"00\" full-hours=\""
        + QByteArray::number(startHour) + "\" long=\"" + QByteArray::number(startHour * 3600000LL) + "\">start</time>";
    // A negative end hour leaves the end element out altogether, which gives a shift without an
    // end time.
    if (endHour >= 0)
        s += "<time hour=\"" + QByteArray::number(endHour) + "\" minute=\"00\" full-hours=\""
            + QByteArray::number(endHour) + "\" long=\"" + QByteArray::number(endHour * 3600000LL) + "\">end</time>";
    return s + "</shift>";
}

// The first list goes into employee-shifts whoever owns the shifts, so it can hold other people's
// too. The shared part is raw XML and may be empty.
QByteArray olderSchedule(const QList<QByteArray> &own, const QByteArray &shared = {})
{
    QByteArray xml = olderScheduleHead;
    for (const QByteArray &s : own)
        xml += s;
    xml += "</employee-shifts><shared-shifts>" + shared + "</shared-shifts></envelope>";
    return xml;
}

/** The device calendar that refuses every save. */
class RefusingCalendar final : public CalendarEventStore {
public:
    // Access is granted so that a run gets as far as saving, which is where this calendar fails.
    QCoro::Task<bool> requestFullAccessToEvents() override { co_return true; }
    QString defaultCalendarForNewEvents() override { return u"refusing"_s; }
    // No event is ever found, so no shift can be matched to an existing one.
    std::optional<CalendarEvent> event(const QString &) override { return std::nullopt; }
    bool save(CalendarEvent &, QString *error) override
    {
        // The caller may pass no place for the text. When it does, the text ends up as the alert's
        // title.
        if (error)
            *error = u"The calendar is read-only."_s;
        return false;
    }
    bool remove(const CalendarEvent &, QString *) override { return false; }
};

// Holds everything a run touches and lets a test change it between runs. The session token, answer
// and failure switch are read through the environment at the time of each call, so setting a
// member is enough to change the next run.
class OlderCalendarSyncTest : public testing::Test {
protected:
    OlderCalendarSyncTest()
    {
        // The preference is stored per user id, so the id here has to be the one the environment
        // reports. Without it a normal run would not start.
        UserDefaults::standard().setValue(Utils::calSyncPreferenceName(u"77"_s), true);
        UserDefaults::setNotifyBeforeSeconds(600);
        // The manager is made in the body, once all members exist, because its environment keeps a
        // reference to this fixture.
        manager = makeManager(store);
    }
    // The defaults outlive a single test, so the switch is taken out again and the next test
    // starts from its own setting.
    ~OlderCalendarSyncTest() override { UserDefaults::standard().remove(Utils::calSyncPreferenceName(u"77"_s)); }

    // The session and the app as this fixture sets them up: store 4021, user 77 in New York, the schedule
    // answer it holds, and the alerts and analytics events it was asked for.
    class FixtureEnvironment final : public CalendarSyncEnvironment {
    public:
        explicit FixtureEnvironment(OlderCalendarSyncTest &test) : t(test) {}
        bool hasSessionToken() override { return t.hasToken; }
        QString userIdString() override { return u"77"_s; }
        QString clientIdString() override { return u"4021"_s; }
        QString clientName() override { return u"Elm Street"_s; }
        QString clientTimeZoneName() override { return u"America/New_York"_s; }
        // A plain function that returns a task: the load is counted and its range recorded at the
        // call itself, whether or not the answer then fails.
        QCoro::Task<QByteArray> loadSchedule(QDate first, QDate last) override
        {
            ++t.loads;
            t.loadedRange = {first, last};
            return answerOf(t.failLoad, t.answer);
        }
        void showAlert(const QString &title, const QString &message) override
        {
            t.alerts.append(title + u'|' + message);
        }
        void logEvent(const QString &name, const QVariantMap &) override { t.events.append(name); }

    private:
        // The parameters are taken by value, so the coroutine owns its copy of the answer even if
        // a test replaces the member meanwhile. The exception is thrown inside the coroutine and
        // so reaches the manager when it awaits the task, as a failed download would.
        static QCoro::Task<QByteArray> answerOf(bool fail, QByteArray answer)
        {
            if (fail)
                throw std::runtime_error("The network connection was lost.");
            co_return answer;
        }
        OlderCalendarSyncTest &t;
    };

    // Lets a test put a second manager over the same store, or one over another calendar, with the
    // same session behind it.
    std::unique_ptr<CalendarSyncManager> makeManager(std::shared_ptr<CalendarEventStore> eventStore)
    {
        return std::make_unique<CalendarSyncManager>(
            std::move(eventStore), std::make_shared<FixtureEnvironment>(*this));
    }

    /** Runs one request and waits for its end; false when nothing started. */
    bool runSync(bool run, bool empty, bool skip)
    {
        // The spy is attached before the call because a run may finish before run returns, and its
        // signal would then be missed.
        QSignalSpy finished(manager.get(), &CalendarSyncManager::operationFinished);
        manager->run(run, empty, skip);
        // Not running and no signal means the request was turned away. A run that has already
        // ended has left its signal in the spy and goes on to the next line.
        if (!manager->isRunning() && finished.isEmpty())
            return false;
        // True says that the run came to its end, not that it succeeded: a failed load gives true
        // as well. Success is read from lastSuccessfulRequest.
        return finished.count() == 1 || finished.wait(5000);
    }
    // Reads the file from disk instead of asking the store, so it shows what was really written. A
    // missing file counts as an empty calendar.
    [[nodiscard]] std::vector<CalendarEvent> calendarFile() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? ICalendarEventStore::parseEvents(file.readAll())
                                              : std::vector<CalendarEvent>();
    }

    test::MovableClock clock{Instant::fromSecondsSince1970(olderSyncNow)};
    // The test's name is part of the folder, so tests do not read each other's calendars. The path
    // is declared before the store because the store is built from it.
    QString path = test::makeTempDir(u"older-calendar-"_s
                       + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()))
        + u"/shifts.ics"_s;
    std::shared_ptr<ICalendarEventStore> store = std::make_shared<ICalendarEventStore>(path);
    std::unique_ptr<CalendarSyncManager> manager;
    QByteArray answer;
    bool hasToken = true;
    bool failLoad = false;
    int loads = 0;
    std::pair<QDate, QDate> loadedRange;
    QStringList alerts;
    QStringList events;
};

TEST_F(OlderCalendarSyncTest, WritesTheUsersOwnShiftsAndRemovesVanishedFutureOnes)
{
    // Vanished events go up to the start of the last week's end day on the device's calendar; the week ends
    // at midnight in New York, where the device stands.
    const test::ScopedDeviceZone newYork(u"America/New_York"_s);
    // Shift 803 carries the user's id but the owner name house, so the id alone does not make a
    // shift the user's own. Shift 804 belongs to someone else, and 805 comes from another store
    // through the shared list.
    answer = olderSchedule({olderShift("801", "ann", "77", 4, 7, 15), olderShift("802", "ann", "77", 5, 22, -1, "12"),
                               olderShift("803", "house", "77", 4, 9, 17), olderShift("804", "bo", "12", 4, 9, 17)},
        R"(<shift id="805" owner="ann" ownerid="77" part="11" client-name="Mill Lane"><date day="5" month="6" year="2024" long="1720152000000"/><time hour="9" minute="00" full-hours="9" long="32400000">start</time><time hour="13" minute="00" full-hours="13" long="46800000">end</time></shift>)");
    ASSERT_TRUE(runSync(true, false, false));
    EXPECT_EQ(manager->lastSuccessfulRequest(), clock.now());
    // 154 days from the store's today.
    EXPECT_EQ(loadedRange, (std::pair{QDate(2024, 7, 3), QDate(2024, 12, 4)}));

    std::vector<CalendarEvent> written = calendarFile();
    ASSERT_EQ(written.size(), 3u) << "the house shift and the coworker's shift are not written";
    const QMap<QString, QString> map = manager->getCurrentEventShiftMap();
    // QMap keeps its keys sorted, so the expected list is in id order and not in the order of the
    // answer.
    ASSERT_EQ(map.keys(), (QList<QString>{u"801"_s, u"802"_s, u"805"_s}));
    const CalendarEvent morning = *store->event(map.value(u"801"_s));
    EXPECT_EQ(morning.title, u"Elm Street"_s);
    // Job and location are joined by three spaces.
    EXPECT_EQ(morning.location, u"Cashier   Main"_s);
    EXPECT_EQ(morning.startDate, Instant::fromSecondsSince1970(1720090800)); // 4 July 07:00 EDT
    EXPECT_EQ(morning.endDate, morning.startDate.addingSeconds(8 * 3600));
    // The 600 seconds set in the fixture become an offset before the start, hence the minus sign.
    EXPECT_EQ(morning.alarmOffsets, std::vector<qint64>{-600});
    const CalendarEvent night = *store->event(map.value(u"802"_s));
    EXPECT_EQ(night.endDate, night.startDate) << "a shift without an end time starts and ends at once";
    // A shared shift takes its title from its own client-name, where the others take the name of
    // the session's store.
    EXPECT_EQ(store->event(map.value(u"805"_s))->title, u"Mill Lane"_s);

    // The map outlives the manager: a new one (the next run) reads it back from the caches folder.
    manager = makeManager(store);
    ASSERT_EQ(manager->getCurrentEventShiftMap(), map);

    // Mapped events of vanished shifts: one after the last loaded week and one that started stay.
    CalendarEvent later{{}, {}, u"Elm Street"_s, {}, Instant::fromSecondsSince1970(1720612800), {}, {}};
    // Started six hours before the clock's now: 1720022400 - 1720000800 = 21600 seconds. The event
    // above starts days after the loaded week has ended.
    CalendarEvent started{{}, {}, u"Elm Street"_s, {}, Instant::fromSecondsSince1970(1720000800), {}, {}};
    ASSERT_TRUE(store->save(later));
    ASSERT_TRUE(store->save(started));
    QMap<QString, QString> withOld = map;
    // The event ids are read after the saves above, since the events are created without one. Ids
    // 900 and 901 appear in no answer, so to the next run they are shifts that have vanished.
    withOld.insert(u"900"_s, later.eventIdentifier);
    withOld.insert(u"901"_s, started.eventIdentifier);
    ASSERT_TRUE(manager->storeEventShiftMap(withOld));

    // Shift 802 now starts an hour earlier, and 801 and 805 are gone. Both of those still lie
    // ahead and begin before the last day of the loaded week, so their events have to go.
    answer = olderSchedule({olderShift("802", "ann", "77", 5, 21, -1, "12")});
    // One second past the 300 that a throttled call has to wait after a success.
    clock.advance(301);
    ASSERT_TRUE(runSync(false, false, true));
    // The map follows the answer alone: 900 and 901 leave it although their events stay in the
    // calendar, as the checks below show.
    EXPECT_EQ(manager->getCurrentEventShiftMap().keys(), QList<QString>{u"802"_s});
    EXPECT_EQ(store->event(map.value(u"802"_s))->startDate, night.startDate.addingSeconds(-3600))
        << "a moved shift keeps its event";
    EXPECT_FALSE(store->event(map.value(u"801"_s)));
    EXPECT_FALSE(store->event(map.value(u"805"_s)));
    EXPECT_TRUE(store->event(later.eventIdentifier));
    EXPECT_TRUE(store->event(started.eventIdentifier));
    EXPECT_TRUE(alerts.isEmpty());
}

// Goes through the conditions that can stop a run, then through the call that empties the calendar
// when syncing is switched off.
TEST_F(OlderCalendarSyncTest, ThrottleTokenAndPreferenceGateTheRun)
{
    answer = olderSchedule({olderShift("801", "ann", "77", 4, 7, 15)});
    ASSERT_TRUE(runSync(true, false, false));
    // Exactly 300 seconds is still too early, and the one second added below makes 301, which is
    // enough.
    clock.advance(300);
    EXPECT_FALSE(runSync(false, false, true)) << "300 seconds after a success, a throttled call does nothing";
    clock.advance(1);
    EXPECT_TRUE(runSync(false, false, true));
    // The first run and the one after 301 seconds each loaded once. The throttled call was stopped
    // before it asked for a schedule.
    EXPECT_EQ(loads, 2);

    hasToken = false;
    // Even the unthrottled form of the call does nothing without a session token.
    EXPECT_FALSE(runSync(true, false, false));
    hasToken = true;

    UserDefaults::standard().setValue(Utils::calSyncPreferenceName(u"77"_s), false);
    EXPECT_FALSE(runSync(true, false, true)) << "preference off and skip: nothing happens";
    // The switch-off call: an empty schedule, every mapped event removed (past ones too), an empty map.
    CalendarEvent started{{}, {}, u"Elm Street"_s, {}, Instant::fromSecondsSince1970(1720000800), {}, {}};
    // The same kind of past event survives an ordinary run in the test above. It is put in the map
    // here to show that the emptying run makes no such exception.
    ASSERT_TRUE(store->save(started));
    QMap<QString, QString> map = manager->getCurrentEventShiftMap();
    map.insert(u"901"_s, started.eventIdentifier);
    ASSERT_TRUE(manager->storeEventShiftMap(map));
    // The preference is still off at this point, and with the empty flag set and skip cleared the
    // run goes ahead all the same.
    ASSERT_TRUE(runSync(true, true, false));
    EXPECT_EQ(loads, 2) << "the empty schedule is not loaded";
    EXPECT_TRUE(calendarFile().empty());
    EXPECT_TRUE(manager->getCurrentEventShiftMap().isEmpty());
}

TEST_F(OlderCalendarSyncTest, FailuresWriteNothingAndOneAlertCoversARun)
{
    // The exception from the load must not escape from the run: it ends normally, with no success
    // time recorded.
    failLoad = true;
    ASSERT_TRUE(runSync(true, false, false));
    EXPECT_FALSE(manager->lastSuccessfulRequest());
    failLoad = false;
    // The XML breaks off inside a tag, so the download succeeds and it is the parsing that fails.
    answer = "<envelope><employee-shifts><shift id=\"1\"";
    ASSERT_TRUE(runSync(true, false, false));
    EXPECT_FALSE(manager->lastSuccessfulRequest()) << "an answer that does not parse fails the run";
    EXPECT_TRUE(calendarFile().empty());
    EXPECT_TRUE(alerts.isEmpty());

    // The refusing calendar needs a new manager, because a manager receives its store when it is
    // built.
    manager = makeManager(std::make_shared<RefusingCalendar>());
    answer = olderSchedule({olderShift("801", "ann", "77", 4, 7, 15), olderShift("802", "ann", "77", 5, 7, 15),
        olderShift("803", "ann", "77", 6, 7, 15)});
    ASSERT_TRUE(runSync(true, false, false));
    ASSERT_EQ(alerts.size(), 1) << "three refused events, one alert";
    // The alert's title is the text from the failed save, and its message starts with the day of
    // the first of the three shifts.
    EXPECT_TRUE(alerts[0].startsWith(u"The calendar is read-only.|July 4, 2024"_s)) << qPrintable(alerts[0]);
    // The list has been collecting since the test began, so this is one event over all three runs.
    EXPECT_EQ(events, QStringList{u"view_item"_s});
    // A refused save leaves no entry, so the map does not point to an event that the calendar does
    // not have.
    EXPECT_TRUE(manager->getCurrentEventShiftMap().isEmpty());
}

// A shift's times are the store's wall times: a device far from the store (here a day ahead of it)
// places the events where the store's clock says, and still writes the store's today.
class OlderCalendarSyncFarDevice : public OlderCalendarSyncTest, public testing::WithParamInterface<const char *> {};

// Runs once for each zone in the list and expects the same instants every time. Noon in New York
// is 06:00 on the next day at UTC+14, so using the device's own date would ask for the wrong days
// and drop the evening shift.
TEST_P(OlderCalendarSyncFarDevice, PlacesEventsInTheStoresZone)
{
    const test::ScopedDeviceZone device(QString::fromLatin1(GetParam()));
    answer = olderSchedule({olderShift("806", "ann", "77", 3, 20, 23), olderShift("801", "ann", "77", 4, 7, 15)});
    ASSERT_TRUE(runSync(true, false, false));
    EXPECT_EQ(loadedRange.first, QDate(2024, 7, 3)) << "the days asked for are the store's";

    const QMap<QString, QString> map = manager->getCurrentEventShiftMap();
    ASSERT_EQ(map.keys(), (QList<QString>{u"801"_s, u"806"_s})) << "the store's today is written";
    const CalendarEvent evening = *store->event(map.value(u"806"_s));
    // New York midnight of day 3 is 1719979200, and 20 hours add 72000, which gives 1720051200
    // whatever zone the device is in.
    EXPECT_EQ(evening.startDate, Instant::fromSecondsSince1970(1720051200)); // 3 July 20:00 EDT
    EXPECT_EQ(evening.endDate, evening.startDate.addingSeconds(3 * 3600));
    const CalendarEvent morning = *store->event(map.value(u"801"_s));
    EXPECT_EQ(morning.startDate, Instant::fromSecondsSince1970(1720090800)); // 4 July 07:00 EDT
    EXPECT_EQ(morning.endDate, morning.startDate.addingSeconds(8 * 3600));

    // The shift that went away is removed: its event lies ahead at the store.
    answer = olderSchedule({olderShift("801", "ann", "77", 4, 7, 15)});
    // The clock has not moved since the last success, and the run still starts: with the first
    // argument true the throttle does not apply. The evening event begins eight hours after the
    // clock's now, so it counts as future and is removed.
    ASSERT_TRUE(runSync(true, false, false));
    EXPECT_EQ(manager->getCurrentEventShiftMap().keys(), QList<QString>{u"801"_s});
    EXPECT_FALSE(store->event(map.value(u"806"_s)));
}

// Test names may hold letters, digits and underscores, so the slash in a zone name has to be
// replaced: America/New_York would become America_New_York.
INSTANTIATE_TEST_SUITE_P(
    Zones, OlderCalendarSyncFarDevice, testing::ValuesIn(test::farDeviceZones), [](const auto &info) {
        std::string name = info.param;
        // The loop works on a reference and so changes the copy in place. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
} // namespace kv
