/*
 * Runs the shift reminder against a fixed clock, a fake geocoder and position sources that the
 * tests feed. An address becomes a store region, a schedule then yields the next shift and its
 * pending notification, and while that is pending the region is watched. Arriving at the store
 * cancels the reminder and leaving plans it again. A logout, a switched-off setting or a refused
 * position clears both the reminder and the watched region. The fixture lends its setting flag,
 * geocoder answers and event list to the managers, so a test steers them by changing its own
 * members.
 */
#include "shiftlocation/localnotifications.h"
#include "shiftlocation/regionmonitor.h"
#include "shiftlocation/shiftlocationmanager.h"

#include "foundation/deviceenvironment.h"
#include "models/schedule.h"
#include "support/testenv.h"

#include <QBuffer>
#include <QDateTime>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QSignalSpy>
#include <QTimeZone>
#include <QTranslator>
#include <QScopeGuard>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Wednesday 3 July 2024, 12:00 on the device's clock, in whichever zone the run gives it: the schedule's
// shifts, which name their day and hour alone, are read on that clock.
double reminderNow()
{
    return double(QDateTime(QDate(2024, 7, 3), QTime(12, 0), QTimeZone::systemTimeZone()).toSecsSinceEpoch());
}
// Both the geocoder's usual answer and the expected centre of the store region.
const QGeoCoordinate storePlace(41.8781, -87.6298);

// The month counts from zero, so 6 is July, the month of the fixed clock. The part attribute
// refers to the client-shift of the same id in reminderSchedule(). The minute is always written as
// 00; a test that needs another replaces it in the text.
QByteArray reminderShift(const char *id, int day, int hour, const char *owner = "77")
{
    return "<shift id=\"" + QByteArray(id) + "\" ownerid=\"" + owner + "\" part=\"11\"><date day=\""
        + QByteArray::number(day) + "\" month=\"6\" year=\"2024\"/><time hour=\"" + QByteArray::number(hour)
        + "\" minute=\"00\" full-hours=\"" + QByteArray::number(hour) + "\">start</time></shift>";
}

// The shifts go into the document in the order given, which the tests rely on for ties and for
// shifts listed late.
std::shared_ptr<const older::Schedule> reminderSchedule(const QList<QByteArray> &shifts)
{
    QByteArray xml = "<envelope><client-shift id=\"11\"><label>Day</label></client-shift><employee-shifts>";
    for (const QByteArray &s : shifts)
        xml += s;
    xml += "</employee-shifts></envelope>";
    return std::make_shared<const older::Schedule>(older::Schedule::initFromData(xml));
}

// One NMEA RMC sentence for a fix at `place`, `second` seconds after 16:00:00 UTC on 3 July 2024.
QByteArray rmcSentence(const QGeoCoordinate &place, int second)
{
    // NMEA writes degrees and minutes in one number. For 41.8781 the degrees are 41 and the
    // minutes 0.8781 * 60 = 52.6860, giving 4152.6860; for 87.6298 with three degree digits it is
    // 08737.7880. The sign is dropped here and returns as the letter N, S, E or W.
    const auto degreesMinutes = [](double value, int degreeDigits) -> QByteArray {
        const double a = std::abs(value);
        const int degrees = int(a);
        const double minutes = (a - degrees) * 60.0;
        return QByteArray::number(degrees).rightJustified(degreeDigits, '0')
            + QByteArray::number(minutes, 'f', 4).rightJustified(7, '0');
    };
    // The hour is fixed at 16 and the rest is split into minutes and seconds: second 65 becomes
    // 160105.00. The value must stay below 3600.
    const QByteArray body = "GPRMC,16" + QByteArray::number(second / 60).rightJustified(2, '0')
        + QByteArray::number(second % 60).rightJustified(2, '0') + ".00,A," + degreesMinutes(place.latitude(), 2)
        + (place.latitude() >= 0 ? ",N," : ",S,") + degreesMinutes(place.longitude(), 3)
        + (place.longitude() >= 0 ? ",E," : ",W,") + "0.0,0.0,030724,,,A";
    // The checksum is the exclusive or of the characters between the dollar sign and the asterisk,
    // written as two hexadecimal digits. A reader drops a sentence whose checksum does not match.
    char sum = 0;
    for (const char c : body)
        sum = char(sum ^ c);
    return "$" + body + "*" + QByteArray::number(quint8(sum), 16).toUpper().rightJustified(2, '0') + "\r\n";
}

class ShiftLocationTest : public testing::Test {
protected:
    ShiftLocationTest()
    {
        // Copies the current environment and replaces its clock alone. The scope is opened before
        // the manager is built, so the manager never sees the real time.
        DeviceEnvironment e = *DeviceEnvironment::current();
        e.clock = fixedClock(Instant::fromSecondsSince1970(reminderNow()));
        environment = std::make_unique<ScopedDeviceEnvironment>(e);
        // A source without a device reads as a refused position: this one has a device that says nothing.
        silence.open(QIODevice::ReadOnly);
        positions.setDevice(&silence);
        manager = std::make_unique<ShiftLocationManager>(
            std::make_shared<FixtureEnvironment>(*this), &monitor, &notifications);
    }

    // A single-store session in Chicago whose geocoder answers `places` and records what it was asked.
    class FixtureEnvironment final : public ShiftLocationEnvironment {
    public:
        // Keeps a reference to the fixture, so it must not outlive the test. Changes to settingOn
        // or places are seen at the next call.
        explicit FixtureEnvironment(ShiftLocationTest &test) : t(test) {}
        bool settingOn() override { return t.settingOn; }
        // Writes the same flag that settingOn() reads, so a test can see that the manager itself
        // turned the setting off.
        void switchSettingOff() override { t.settingOn = false; }
        bool singleStore() override { return true; }
        QString clientAddress() override { return u"233 S Wacker Dr, Chicago, IL"_s; }
        // Answers within the call, so the region is already set when setupAddress() returns and no
        // test has to wait for it.
        void geocode(const QString &address, std::function<void(std::vector<QGeoCoordinate>)> done) override
        {
            t.geocoded << address;
            done(t.places);
        }
        void logEvent(const QString &event, const QVariantMap &parameters) override
        {
            t.events << std::make_pair(event, parameters);
        }

    private:
        ShiftLocationTest &t;
    };

    // Asks the notification center and not the manager, so it shows what is really scheduled. It
    // returns a copy, or nothing when no request has that identifier.
    [[nodiscard]] std::optional<LocalNotificationRequest> pending(const QString &id) const
    {
        for (const auto &r : notifications.pendingNotificationRequests())
            if (r.identifier == id)
                return r;
        return std::nullopt;
    }

    std::unique_ptr<ScopedDeviceEnvironment> environment;
    bool settingOn = true;
    QStringList geocoded;
    QList<std::pair<QString, QVariantMap>> events;
    // One match by default; a test empties the list to play an address that cannot be found.
    std::vector<QGeoCoordinate> places{storePlace};
    // The log outlives the position source that reads it.
    QByteArray replayLog;
    QBuffer replay;
    QBuffer silence;
    QNmeaPositionInfoSource positions{QNmeaPositionInfoSource::SimulationMode};
    RegionMonitor monitor{&positions};
    LocalNotificationCenter notifications{nullptr};
    // Declared last and so destroyed first, while the monitor and the notification center it
    // points to still exist.
    std::unique_ptr<ShiftLocationManager> manager;
};

TEST_F(ShiftLocationTest, TheNextShiftIsTheEarliestWhoseReminderIsStillAhead)
{
    manager->setupAddress();
    // Each comma of the address is replaced by a space, and the space that followed it stays,
    // hence the double spaces.
    EXPECT_EQ(geocoded, QStringList{u"233 S Wacker Dr  Chicago  IL"_s});
    ASSERT_TRUE(manager->clientRegion());
    EXPECT_EQ(manager->clientRegion()->radius, 1600);

    // Listed out of order: starts in 10 minutes (no candidate), in 16 minutes, tomorrow, and a tie.
    QList<QByteArray> shifts{reminderShift("3", 4, 7), reminderShift("1", 3, 12), reminderShift("4", 4, 7)};
    // The helper writes full hours only, so the minute is replaced in the text: 12:16 here and
    // 12:10 below, against a clock at 12:00.
    QByteArray sixteen = reminderShift("2", 3, 12);
    sixteen.replace("minute=\"00\"", "minute=\"16\"");
    QByteArray ten = reminderShift("1", 3, 12);
    ten.replace("minute=\"00\"", "minute=\"10\"");
    // The reminder is due 15 minutes before the start. For 12:10 that was 11:55, already past, so
    // the shift is passed over; for 12:16 it is 12:01, still ahead and earlier than tomorrow's
    // shifts.
    manager->updateScheduleAndShift(reminderSchedule({shifts[0], ten, shifts[2], sixteen}));
    ASSERT_TRUE(manager->trackedShift());
    EXPECT_EQ(manager->trackedShift()->shiftId, u"2"_s);
    const auto reminder = pending(u"MorningAlarm"_s);
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->fireDate, QDateTime::fromSecsSinceEpoch(qint64(reminderNow()) + 60, Qt::UTC))
        << "a shift 16 minutes ahead is reminded of in one minute";
    EXPECT_EQ(reminder->badge, 1);

    // Without the 16-minute shift the earliest of tomorrow wins, the first listed of a tie.
    manager->updateScheduleAndShift(reminderSchedule({shifts[0], ten, shifts[2]}));
    // Shifts 3 and 4 both start at 7:00 the next day, and 3 is listed first.
    EXPECT_EQ(manager->trackedShift()->shiftId, u"3"_s);

    // A schedule of more than 32 shifts: a shift listed after the 32nd still counts.
    QList<QByteArray> many;
    for (int i = 0; i < 40; ++i)
        many << reminderShift(QByteArray::number(100 + i).constData(), 5, 9);
    // The 41st shift in the list, on the 4th, while the forty before it are on the 5th: it wins
    // only if the whole list is read.
    many << reminderShift("99", 4, 9);
    manager->updateScheduleAndShift(reminderSchedule(many));
    EXPECT_EQ(manager->trackedShift()->shiftId, u"99"_s);

    // The geocoder now finds nothing. The region from the earlier address must stay instead of
    // being cleared or moved.
    places.clear();
    manager->setAddressToTrack(u"nowhere"_s);
    EXPECT_EQ(manager->clientRegion()->center, storePlace) << "an empty geocode keeps the region";
}

TEST_F(ShiftLocationTest, ALogoutForgetsTheReminderTheShiftAndTheRegionButNoOtherNotification)
{
    manager->setupAddress();
    manager->updateScheduleAndShift(reminderSchedule({reminderShift("3", 4, 7)}));
    ASSERT_TRUE(pending(u"MorningAlarm"_s));
    // A notification that does not belong to the reminder, to show that the logout removes by
    // identifier and does not empty the center.
    notifications.add({u"other"_s, u"Other"_s, u"Stays"_s, 0, kv::test::testNow().addDays(1)});

    manager->forgetForLogout();
    EXPECT_FALSE(pending(u"MorningAlarm"_s));
    EXPECT_TRUE(pending(u"other"_s));
    EXPECT_FALSE(manager->trackedShift());
    EXPECT_FALSE(manager->clientRegion());
    // Checked apart from the manager's own region: the monitor would otherwise go on watching a
    // store nobody is signed in to.
    EXPECT_FALSE(monitor.monitoredRegion());
}

TEST_F(ShiftLocationTest, AReplayedPositionLogCancelsAndPlansTheReminder)
{
    notifications.add({u"Shift_Not_Available"_s, u"Offer"_s, {}, 0, kv::test::testNow().addSecs(3600)});
    // Ten kilometres to the east is well outside the 1600 metre region, and 150 metres to the
    // north is well inside it.
    const QGeoCoordinate away = storePlace.atDistanceAndAzimuth(10000, 90);
    const QGeoCoordinate atStore = storePlace.atDistanceAndAzimuth(150, 0);
    QByteArray log;
    int second = 0;
    // Outside, inside and outside again, with two fixes for each and the time going up by a second
    // per fix, so the log holds one arrival and one departure.
    for (const QGeoCoordinate &place : {away, away, atStore, atStore, away, away})
        log += rmcSentence(place, second++);
    replayLog = log;
    replay.setBuffer(&replayLog);
    replay.open(QIODevice::ReadOnly);
    QNmeaPositionInfoSource replayed(QNmeaPositionInfoSource::SimulationMode);
    replayed.setDevice(&replay);
    replayed.setUpdateInterval(100);
    // This monitor and the manager below hide the fixture's members of the same names. The
    // notification center is still the fixture's, so pending() sees what this manager plans.
    RegionMonitor monitor(&replayed);
    const auto manager
        = std::make_unique<ShiftLocationManager>(std::make_shared<FixtureEnvironment>(*this), &monitor, &notifications);

    // The spies are attached before the region is set up, so that an early signal is not missed.
    QSignalSpy entered(&monitor, &RegionMonitor::didEnterRegion);
    QSignalSpy exited(&monitor, &RegionMonitor::didExitRegion);
    manager->setupAddress();
    manager->updateScheduleAndShift(reminderSchedule({reminderShift("7", 4, 7)}));
    ASSERT_TRUE(pending(u"MorningAlarm"_s));
    ASSERT_TRUE(monitor.monitoredRegion()) << "a pending reminder starts watching the store region";

    // wait() only notices a signal emitted after it is called, so the count is looked at first.
    // The log spans five seconds, which leaves room within the ten.
    ASSERT_TRUE(entered.count() > 0 || entered.wait(10000));
    // Taking the signal out of the spy is what makes the later count of zero mean that there was
    // no second arrival.
    EXPECT_EQ(entered.takeFirst().at(0).toString(), u"store"_s);
    EXPECT_FALSE(pending(u"MorningAlarm"_s)) << "at the store the reminder is cancelled";
    EXPECT_FALSE(manager->trackedShift());
    EXPECT_TRUE(pending(u"Shift_Not_Available"_s)) << "other notifications of the app stay";

    ASSERT_TRUE(exited.count() > 0 || exited.wait(10000));
    const auto again = pending(u"MorningAlarm"_s);
    ASSERT_TRUE(again) << "leaving the store plans the reminder again";
    // No schedule was handed over again: the manager kept the one it had and found the same shift
    // in it.
    EXPECT_EQ(manager->trackedShift()->shiftId, u"7"_s);
    EXPECT_EQ(entered.count(), 0);

    // Changing the flag is not enough; the manager acts on it when it is told that the settings
    // changed.
    settingOn = false;
    manager->didSettingsChanged();
    EXPECT_FALSE(pending(u"MorningAlarm"_s));
    EXPECT_FALSE(monitor.monitoredRegion());
}

// The app's texts of the alert, each with its one %d.
class AlertTexts final : public QTranslator {
public:
    // Looks at the source text alone and leaves %d for the caller to fill. The null string for
    // other texts tells Qt that there is no translation here.
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        const QLatin1StringView key(sourceText);
        if (key == "ShiftAlert"_L1)
            return u"Shift Alert"_s;
        if (key == "ShiftStartedAlertMsgWithFormat"_L1)
            return u"Started %d minutes ago."_s;
        if (key == "ShiftWillStartAlertMsgWithFormat"_L1)
            return u"Starts in %d minutes."_s;
        return {};
    }
};

TEST_F(ShiftLocationTest, TheReminderAlertSaysHowLongUntilOrSinceTheStartAndIsLogged)
{
    AlertTexts texts;
    QCoreApplication::installTranslator(&texts);
    // Removes the translator before it is destroyed, also when a failed assertion leaves the test
    // early.
    const auto uninstall = qScopeGuard([&texts] { QCoreApplication::removeTranslator(&texts); });
    EXPECT_FALSE(manager->getAlertForTrackedShift()) << "no tracked shift: no alert";
    manager->setupAddress();
    manager->updateScheduleAndShift(reminderSchedule({reminderShift("8", 4, 7)}));
    ASSERT_TRUE(manager->trackedShift());
    // The clocks below are set relative to this start, so the expected minutes do not depend on
    // the date or the time zone.
    const Instant start = *manager->trackedShift()->getStartDate();

    // Positive seconds lie after the start, negative ones before it.
    struct Case {
        double secondsFromStart;
        QString message;
    };
    // 5 minutes after the start; 90 seconds before (rounded up to 2); exactly at the start.
    for (const Case &c : {Case{300, u"Started 5 minutes ago."_s}, Case{-90, u"Starts in 2 minutes."_s},
             Case{0, u"Starts in 0 minutes."_s}, Case{-1, u"Starts in 1 minutes."_s}}) {
        DeviceEnvironment e = *DeviceEnvironment::current();
        e.clock = fixedClock(start.addingSeconds(c.secondsFromStart));
        // Lasts for one round of the loop. The fixture's clock is then back, and the next round
        // copies from it.
        const ScopedDeviceEnvironment at(e);
        // Emptied in each round, so the count below shows that one alert logs exactly one event.
        events.clear();
        const auto alert = manager->getAlertForTrackedShift();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, u"Shift Alert"_s);
        EXPECT_EQ(alert->message, c.message);
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0].first, u"view_item"_s);
        EXPECT_EQ(events[0].second,
            QVariantMap({{u"item_category"_s, u"Alert"_s}, {u"select_content"_s, alert->title},
                {u"item_name"_s, alert->message}}));
    }
}

// A position source the test drives: what the device says of the permission, and one fix.
class DrivenPositionSource final : public QGeoPositionInfoSource {
public:
    DrivenPositionSource() : QGeoPositionInfoSource(nullptr) {}
    // The error is stored before the signal goes out, so a receiver that asks error() in its slot
    // already gets the new state. fix() keeps the same order.
    void refuse()
    {
        m_error = AccessError;
        Q_EMIT errorOccurred(AccessError);
    }
    void fix(const QGeoCoordinate &place)
    {
        m_error = NoError;
        Q_EMIT positionUpdated(QGeoPositionInfo(place, QDateTime::currentDateTimeUtc()));
    }
    // No earlier position is offered, so the monitor knows of no place until the test calls fix().
    QGeoPositionInfo lastKnownPosition(bool = false) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_error; }
    // Starting, stopping and requesting updates do nothing: the signals come only from refuse()
    // and fix(), within the call.
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int = 0) override {}

private:
    Error m_error = NoError;
};

TEST_F(ShiftLocationTest, ARefusedPositionIsADeniedPermissionUntilAFixComes)
{
    DrivenPositionSource source;
    RegionMonitor drivenMonitor(&source);
    ShiftLocationManager driven(std::make_shared<FixtureEnvironment>(*this), &drivenMonitor, &notifications);
    QSignalSpy changes(&driven, &ShiftLocationManager::authorizationStatusChanged);
    EXPECT_FALSE(driven.isAuthorizationStatusDenied());

    source.refuse();
    EXPECT_TRUE(driven.isAuthorizationStatusDenied());
    // The source signals the error again, but the status was denied already, so the count of
    // changes stays at one.
    source.refuse();
    EXPECT_EQ(changes.count(), 1) << "a refusal repeated is no change";

    // A position that arrives shows that access is allowed again, which is the second change.
    source.fix(storePlace);
    EXPECT_FALSE(driven.isAuthorizationStatusDenied());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(ShiftLocationManager(std::make_shared<FixtureEnvironment>(*this), nullptr, nullptr)
                     .isAuthorizationStatusDenied())
        << "no positions on the device: nothing was refused";
}

TEST_F(ShiftLocationTest, RefusingTheDevicesPositionSwitchesTheReminderOff)
{
    DrivenPositionSource source;
    RegionMonitor drivenMonitor(&source);
    ShiftLocationManager driven(std::make_shared<FixtureEnvironment>(*this), &drivenMonitor, &notifications);
    // The address comes first so that there is a region to watch once the reminder is pending;
    // both are checked below, because the refusal must have something to undo.
    driven.setupAddress();
    driven.updateScheduleAndShift(reminderSchedule({reminderShift("9", 4, 7)}));
    ASSERT_TRUE(pending(u"MorningAlarm"_s));
    ASSERT_TRUE(drivenMonitor.monitoredRegion());
    // Attached after the setup, so the count covers the refusal alone.
    QSignalSpy changes(&driven, &ShiftLocationManager::authorizationStatusChanged);

    source.refuse();
    EXPECT_FALSE(settingOn) << "the setting is switched off";
    EXPECT_FALSE(pending(u"MorningAlarm"_s));
    EXPECT_FALSE(driven.trackedShift());
    EXPECT_FALSE(drivenMonitor.monitoredRegion());
    EXPECT_EQ(changes.count(), 1) << "the settings screen hears of it after the setting changed";

    // Allowed again, the setting stays as the user left it: off.
    source.fix(storePlace);
    EXPECT_FALSE(settingOn);
    EXPECT_FALSE(pending(u"MorningAlarm"_s));
}

} // namespace
} // namespace kv
