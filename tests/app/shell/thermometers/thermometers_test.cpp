/*
 * Takes the thermometer code from raw bytes up to the facade that chooses between two connection
 * paths. Tables of cases cover frame decoding, scale conversion and the store's settings. The
 * direct path then runs with a real link, first without a radio and then with one the test
 * switches, while the facade tests put recording fakes in place of the link and the SDK. Each test
 * drives the services through calls or the fake SDK's signals and reads the outcome from the
 * notifications posted and the calls recorded. After an SDK signal the event loop is run before
 * anything is checked.
 */
#include "thermometers/bluetooththermometerlink.h"
#include "thermometers/kvbletempfacade.h"
#include "thermometers/kvtempservice.h"
#include "thermometers/thermometerreadings.h"
#include "thermometers/thermometersdk.h"

#include "mobilecore/util/notificationcenter.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The two raw values of one frame with the readings expected from them: `current` is the binary
// temperature and `ascii` the display text. A null optional is a value that never came, which is a
// different case from one that came empty or too short.
struct FrameCase {
    const char *name;
    std::optional<QByteArray> current;
    double temperature; // NaN: no reading
    std::optional<QByteArray> ascii;
    QString text;
};

class ThermometerFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(ThermometerFrames, DecodeToReadings)
{
    const FrameCase &c = GetParam();
    const double t = thermometer::decodeTemperature(c.current);
    // NaN is unequal even to itself, so a missing reading can only be checked with isnan;
    // EXPECT_DOUBLE_EQ would fail on it.
    if (std::isnan(c.temperature))
        EXPECT_TRUE(std::isnan(t));
    else
        EXPECT_DOUBLE_EQ(t, c.temperature);
    EXPECT_EQ(thermometer::decodeTemperatureASCII(c.ascii), c.text);
}

const double noValue = std::nan("");

// The binary value is a signed 16-bit count of tenths, low byte first: FE FF is 0xFFFE, that is
// -2, giving -0.2, and 64 00 is 100, giving 10.0. Bytes after the second are ignored, and fewer
// than two give NaN. The text loses its spaces, degree sign and scale letter, while a word such as
// Sleeping stays whole. The literals are split after B0 because a following C or F would be read
// as one more hex digit.
INSTANTIATE_TEST_SUITE_P(All, ThermometerFrames,
    testing::Values(FrameCase{"negative", QByteArray("\xFE\xFF", 2), -0.2,
                        QByteArray("-0.2 \xB0"
                                   "C"),
                        u"-0.2"_s},
        FrameCase{"ten", QByteArray("\x64\x00", 2), 10.0,
            QByteArray("72.5 \xB0"
                       "F"),
            u"72.5"_s},
        FrameCase{"lowest", QByteArray("\x00\x80", 2), -3276.8, QByteArray("Sleeping"), u"Sleeping"_s},
        FrameCase{"highest_extra_bytes", QByteArray("\xFF\x7F\x01", 3), 3276.7, QByteArray(" 1 0 5F "), u"105"_s},
        FrameCase{"one_byte", QByteArray("\x05", 1), noValue, QByteArray(""), u""_s},
        FrameCase{"missing", std::nullopt, noValue, std::nullopt, u""_s}),
    [](const auto &i) { return std::string(i.param.name); });

// `noMatch` expects the flag that tells a caller the value came back unconverted because the
// target scale was not recognised.
struct ConversionCase {
    const char *name;
    QString deviceScale;
    std::optional<QString> target;
    double expected;
    bool noMatch;
};

class ReadingConversions : public testing::TestWithParam<ConversionCase> {};

TEST_P(ReadingConversions, FollowTheDeviceScale)
{
    const ConversionCase &c = GetParam();
    const auto r = thermometer::convert(22.0, c.deviceScale, c.target);
    // A tolerance and not equality, because results such as (22 - 32) * 5 / 9 have no exact binary
    // form and their last bits depend on the order of the operations.
    EXPECT_NEAR(r.value, c.expected, 1e-9);
    EXPECT_EQ(r.noScaleMatch, c.noMatch);
}

// From 22.0 on a C device, F gives 22 * 9 / 5 + 32 = 71.6. Without a target the result is in F, so
// a C device's value is converted and an F device's stays 22.0. K is not converted to: the value
// stays as it is and the flag is set.
INSTANTIATE_TEST_SUITE_P(All, ReadingConversions,
    testing::Values(ConversionCase{"c_to_f", u"C"_s, u"F"_s, 71.6, false},
        ConversionCase{"c_to_c", u"C"_s, u"C"_s, 22.0, false},
        ConversionCase{"c_no_target", u"C"_s, std::nullopt, 71.6, false},
        ConversionCase{"c_to_k", u"C"_s, u"K"_s, 22.0, true},
        ConversionCase{"f_to_c", u"F"_s, u"C"_s, (22.0 - 32.0) * 5.0 / 9.0, false},
        ConversionCase{"f_no_target", u"F"_s, std::nullopt, 22.0, false}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ThermometerSettings, MinutesCountOnlyFromOneToThirty)
{
    EXPECT_EQ(thermometer::minuteSetting(u"15"_s), std::optional<std::uint8_t>(0x0F));
    EXPECT_EQ(thermometer::minuteSetting(u"1"_s), std::optional<std::uint8_t>(1));
    EXPECT_EQ(thermometer::minuteSetting(u"30"_s), std::optional<std::uint8_t>(30));
    // The whole text has to be an integer in range: 7.5 is refused and not cut down to 7, and a
    // null string counts like a missing setting.
    for (const QString &bad : {u"45"_s, u"0"_s, u"-3"_s, u"7.5"_s, u"ten"_s, QString()})
        EXPECT_FALSE(thermometer::minuteSetting(bad)) << qPrintable(bad);
    EXPECT_FALSE(thermometer::minuteSetting(std::nullopt));
    // Unlike the minutes, this takes the number at the front and drops the rest. Text without a
    // number gives 0, so the result alone can't tell a sleeping thermometer from a real zero.
    EXPECT_EQ(thermometer::leadingNumber(u"72.5F"_s), 72.5);
    EXPECT_EQ(thermometer::leadingNumber(u"Sleeping"_s), 0);
}

TEST(BluetoothThermometerProfile, NamesAndTheStoreSettingsWrittenToADevice)
{
    EXPECT_TRUE(thermometer::isThermometerName(u"Blue2"_s));
    // Something may follow the name, but sharing only the letters Blue is not enough.
    EXPECT_TRUE(thermometer::isThermometerName(u"Blue2x"_s));
    EXPECT_FALSE(thermometer::isThermometerName(u"BlueTooth"_s));
    EXPECT_FALSE(thermometer::isThermometerName(QString()));

    using thermometer::Profile;
    // Minutes outside 1 to 30 are left out; the scale goes as text, minutes as one byte.
    EXPECT_EQ(thermometer::settingWrites({u"F"_s, u"45"_s, u"15"_s}),
        (std::vector<thermometer::SettingWrite>{{Profile::scale(), "F"}, {Profile::sleep(), "\x0f"}}));
    // The settings stand in the order scale, auto-off minutes, sleep minutes. One that is not
    // given produces no write at all, so a device never receives an empty value for it.
    EXPECT_EQ(thermometer::settingWrites({std::nullopt, u"15"_s, std::nullopt}),
        (std::vector<thermometer::SettingWrite>{{Profile::autoOff(), "\x0f"}}));
    EXPECT_TRUE(thermometer::settingWrites({}).empty());
    EXPECT_EQ(Profile::service(), QBluetoothUuid(u"f2b32c77-ea68-464b-9cd7-a22cbffb98bd"_s));
}

// No Bluetooth hardware on the test machines: the real radio link is built and asked to scan, and with no
// adapter it scans for nothing, connects nothing and reports nothing.
TEST(BluetoothThermometerLinkWithoutRadio, BuildsScansForNothingAndReportsNothing)
{
    NotificationCenter center;
    std::vector<QString> posted;
    center.observe(u"THERM_CONN"_s, &center, [&posted](const Notification &n) { posted.push_back(n.name); });
    BluetoothThermometerLink link([] { return thermometer::StoreSettings{u"C"_s, std::nullopt, std::nullopt}; });
    KVTempService state(link, center);
    // The service is built from the link, so the link can learn its receiver only now. Doing this
    // before the scan starts means no report finds the receiver missing.
    link.reportTo(state);
    link.startScanning();
    link.stayAwake();
    link.disconnectAll();
    link.stopScanning();
    // Lets queued deliveries run before the checks; without it a late report would go unnoticed
    // and the test would still pass.
    QCoreApplication::processEvents();
    EXPECT_EQ(link.connectedCount(), 0);
    EXPECT_FALSE(link.isScanning());
    EXPECT_TRUE(posted.empty());
}

/** An adapter whose power the test switches, as the system reports it: changes only. */
class SwitchedRadio final : public ThermometerRadio {
public:
    explicit SwitchedRadio(bool poweredOn) : m_poweredOn(poweredOn) {}
    [[nodiscard]] bool isValid() const override { return true; }
    [[nodiscard]] bool isPoweredOn() const override { return m_poweredOn; }
    void power(bool on)
    {
        // The state changes before the signal goes out, so a handler that asks isPoweredOn() gets
        // the new value.
        m_poweredOn = on;
        Q_EMIT poweredChanged(on);
    }

private:
    bool m_poweredOn;
};

// The system never reports the state the radio starts in: the first "off" it does report is a real
// switch-off, which lets every thermometer go and says so; a radio that starts off was never switched off.
TEST(BluetoothThermometerLinkRadio, TheFirstSwitchOffReportedLetsTheThermometerGo)
{
    // Both starting states have to end in exactly one disconnect notice. Starting on, the first
    // change reported is the switch-off; starting off, the radio is switched on first, and only
    // the switch-off after that counts.
    for (const bool onAtStart : {true, false}) {
        NotificationCenter center;
        QStringList posted;
        center.observe(u"THERM_DISCONN"_s, &center, [&posted](const Notification &n) { posted << n.name; });
        SwitchedRadio *radio = nullptr;
        // The factory gives the radio away through the unique_ptr, so the test keeps a raw pointer
        // to switch it later. The pointer stays null until the factory has run, hence the ASSERT
        // before its first use, and it is valid only while the radio's owner keeps it.
        BluetoothThermometerLink link({}, [&radio, onAtStart](QObject *) {
            auto made = std::make_unique<SwitchedRadio>(onAtStart);
            radio = made.get();
            return made;
        });
        KVTempService state(link, center);
        link.reportTo(state);
        state.startScanning();
        ASSERT_TRUE(radio);
        EXPECT_TRUE(posted.isEmpty()) << "opening the radio reports nothing, on or off";
        // Tells the service that a thermometer is connected although the link holds none, so the
        // switch-off has a connection to end.
        state.alarmServiceDidChangeStatus(true);
        if (!onAtStart)
            radio->power(true);
        radio->power(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(posted, QStringList{u"THERM_DISCONN"_s}) << "on at start: " << onAtStart;
        EXPECT_FALSE(state.deviceConnected());
        EXPECT_EQ(link.connectedCount(), 0);
    }
}

// A refused setting write names no characteristic: it is the oldest still waiting, and it is read again
// as a taken one is.
TEST(BluetoothThermometerWrites, EveryAnswerARefusalTooSaysWhatToReadAgain)
{
    using thermometer::Profile;
    thermometer::WriteAnswers answers;
    EXPECT_FALSE(answers.failed()) << "no write waits";
    // Answers need not come in the order of sending. With scale, autoOff and sleep waiting, the
    // answer that names autoOff takes it out of the middle; the first refusal then gives scale,
    // the second sleep, and nothing is left.
    answers.sent(Profile::scale());
    answers.sent(Profile::autoOff());
    answers.sent(Profile::sleep());
    EXPECT_EQ(answers.written(Profile::autoOff()), Profile::autoOff());
    EXPECT_EQ(answers.failed(), std::optional<QBluetoothUuid>(Profile::scale()));
    EXPECT_EQ(answers.failed(), std::optional<QBluetoothUuid>(Profile::sleep()));
    EXPECT_TRUE(answers.isEmpty());
}

/** The direct path's radio, recording what it was told. */
class RecordingLink final : public DirectThermometerLink {
public:
    void startScanning() override { calls << u"scan"_s; }
    void stopScanning() override { calls << u"stop"_s; }
    void disconnectAll() override { calls << u"disconnect"_s; }
    void stayAwake() override { calls << u"awake"_s; }
    // Kept in call order, so a test can check the sequence as well as whether a call was made.
    QStringList calls;
};

// A probe whose state the test sets directly. Only sensor index 1 has a reading, so code that asks
// for another index gets none. The reading is in Celsius whatever the display unit, and the facade
// reports unit 1 as F.
class FakeProbe final : public ThermometerSDKDevice {
public:
    bool isReady() const override { return ready; }
    bool isConnected() const override { return connected; }
    int displayUnit() const override { return unit; }
    std::optional<double> sensorReading(int index) const override { return index == 1 ? celsius : std::nullopt; }
    bool ready = true;
    bool connected = false;
    int unit = 1;
    std::optional<double> celsius = 20.0;
};

// Records the calls and carries connection changes over to its one probe at once, but sends no
// signal by itself. A test emits deviceUpdated or deviceDisconnected and so decides when the SDK
// reports.
class FakeSDK final : public ThermometerSDK {
public:
    void setSupportedTransports(const QList<int> &t) override { transports = t; }
    bool isBluetoothAvailable() const override { return bluetooth; }
    QList<ThermometerSDKDevice *> devices() const override { return known; }
    void startDeviceScan(int transport) override { calls << u"scan %1"_s.arg(transport); }
    void stopDeviceScan() override { calls << u"stop"_s; }
    void connectDevice(ThermometerSDKDevice *) override
    {
        calls << u"connect"_s;
        probe.connected = true;
    }
    void disconnectDevice(ThermometerSDKDevice *) override
    {
        calls << u"disconnect"_s;
        probe.connected = false;
    }
    void removeAllDevices() override
    {
        calls << u"forget"_s;
        // Only the list is emptied. The probe is a member of this fake, so a pointer to it stays
        // valid after the SDK has forgotten the device.
        known.clear();
    }
    FakeProbe probe;
    QList<ThermometerSDKDevice *> known{&probe};
    QList<int> transports;
    bool bluetooth = true;
    QStringList calls;
};

// The order of the members matters: the center, the link and the SDK come first because the
// services take references to them, and the facade follows the two services it refers to. Moving
// one up would hand it an object that is not yet constructed.
class ThermometerFacadeTest : public testing::Test {
protected:
    ThermometerFacadeTest()
    {
        // All the observers append to one list, so a test sees the order across different
        // notifications and not just how often each was posted.
        center.observe(u"THERM_CONN"_s, &center, [this](const Notification &n) { posted << n.name; });
        center.observe(u"THERM_DISCONN"_s, &center, [this](const Notification &n) { posted << n.name; });
        center.observe(u"THERM_TEMPERATURE_DID_CHANGE"_s, &center, [this](const Notification &n) { posted << n.name; });
        center.observe(u"THERMO_SDK_CONN"_s, &center, [this](const Notification &n) { posted << n.name; });
    }
    void settle() { QCoreApplication::processEvents(); }

    NotificationCenter center;
    RecordingLink link;
    FakeSDK sdk;
    KVTempService temp{link, center};
    ThermometerSDKService sdkService{sdk};
    KVBLETempFacade facade{temp, sdkService, center};
    QStringList posted;
};

TEST_F(ThermometerFacadeTest, DirectPathReadingsAndSleepPostTheirNotifications)
{
    EXPECT_FALSE(temp.hasTemperatureReading());
    // Four reports give six notifications. The connection posts one and each reading posts a
    // temperature change; the Sleeping text adds a disconnect before its reading, and the next
    // numeric text adds a connect before its own.
    temp.alarmServiceDidChangeStatus(true);
    temp.alarmServiceDidChangeTemperature(22.0, u"C"_s, u"22.0"_s);
    temp.alarmServiceDidChangeTemperature(22.0, u"C"_s, u"Sleeping"_s);
    EXPECT_FALSE(facade.deviceConnected()) << "an asleep thermometer counts as not connected";
    temp.alarmServiceDidChangeTemperature(23.0, u"C"_s, u"23.0"_s);
    EXPECT_EQ(posted,
        (QStringList{u"THERM_CONN"_s, u"THERM_TEMPERATURE_DID_CHANGE"_s, u"THERM_DISCONN"_s,
            u"THERM_TEMPERATURE_DID_CHANGE"_s, u"THERM_CONN"_s, u"THERM_TEMPERATURE_DID_CHANGE"_s}));
    EXPECT_EQ(facade.connectionType(), KVBLEConnectionType::MFT);
    EXPECT_TRUE(facade.isReady());
    // The last reading counts: 23.0 * 9 / 5 + 32 = 73.4.
    EXPECT_NEAR(facade.currentTemperatureWithScale(u"F"_s), 73.4, 1e-9);
    EXPECT_EQ(facade.scale(), u"C"_s);
    facade.stayAwake();
    EXPECT_TRUE(link.calls.contains(u"awake"_s));

    posted.clear();
    temp.alarmServiceDidChangeStatus(false);
    EXPECT_EQ(posted, QStringList{u"THERM_DISCONN"_s});
    EXPECT_EQ(link.calls.last(), u"scan"_s) << "a lost thermometer is looked for again";
    temp.applicationDidEnterBackground();
    // Cleared after the move to the background, so the comparison covers only what the return
    // causes.
    link.calls.clear();
    temp.applicationWillEnterForeground();
    EXPECT_EQ(link.calls, QStringList{u"scan"_s}) << "back in the foreground the path looks again";
}

TEST_F(ThermometerFacadeTest, TheLastPathToConnectWinsAndShutsTheOther)
{
    // The transports are set while the service is constructed, before any scan.
    EXPECT_EQ(sdk.transports, (QList<int>{1, 0}));
    facade.startScanning();
    facade.startScanning();
    // The probe is already in the SDK's list, so no discovery is needed. Only the first two calls
    // are compared, which leaves open what the second start adds.
    EXPECT_EQ(sdk.calls.mid(0, 2), (QStringList{u"connect"_s, u"stop"_s})) << "a known device is connected at once";

    // The SDK device's first update: the reading, then the connection; later updates only the reading.
    Q_EMIT sdk.deviceUpdated();
    settle();
    EXPECT_EQ(posted, (QStringList{u"THERM_TEMPERATURE_DID_CHANGE"_s, u"THERMO_SDK_CONN"_s, u"THERM_DISCONN"_s}))
        << "each event is handled once although scanning started twice; the direct path lets go";
    EXPECT_EQ(facade.connectionType(), KVBLEConnectionType::thermometerSDK);
    posted.clear();
    Q_EMIT sdk.deviceUpdated();
    settle();
    EXPECT_EQ(posted, QStringList{u"THERM_TEMPERATURE_DID_CHANGE"_s});

    EXPECT_EQ(facade.scale(), u"F"_s);
    // The display unit is F, so the probe's 20.0 is given as 68.0 for a target that is not
    // supported, without any sign of an error.
    EXPECT_NEAR(facade.currentTemperatureWithScale(u"K"_s), 68.0, 1e-4) << "another target follows the display unit";
    EXPECT_NEAR(facade.currentTemperatureWithScale(u"C"_s), 20.0, 1e-4);
    link.calls.clear();
    facade.stayAwake();
    EXPECT_TRUE(link.calls.isEmpty()) << "staying awake is the direct path's business only";

    // A direct thermometer connects: the facade switches and the SDK forgets its device.
    sdk.calls.clear();
    temp.alarmServiceDidChangeStatus(true);
    EXPECT_EQ(facade.connectionType(), KVBLEConnectionType::MFT);
    // The device is disconnected and the scan stopped before the list is emptied; afterwards the
    // service holds no device either.
    EXPECT_EQ(sdk.calls, (QStringList{u"disconnect"_s, u"stop"_s, u"forget"_s}));
    EXPECT_FALSE(sdkService.device());

    facade.disconnectDevices();
    EXPECT_EQ(facade.connectionType(), KVBLEConnectionType::notConnected);
    EXPECT_FALSE(facade.isReady());
    // Without a path the answers are neutral, 0 and an empty scale. A caller has to ask isReady()
    // before it takes 0 for a temperature.
    EXPECT_EQ(facade.currentTemperatureWithScale(u"F"_s), 0);
    EXPECT_EQ(facade.scale(), QString());
}

TEST_F(ThermometerFacadeTest, SDKDisconnectionKeepsThePathAndBackgroundForgetsTheDevice)
{
    facade.startScanning();
    Q_EMIT sdk.deviceUpdated();
    settle();
    posted.clear();
    // Cleared so that the connect looked for below can only come from the lost connection and not
    // from the first start.
    sdk.calls.clear();
    Q_EMIT sdk.deviceDisconnected();
    settle();
    EXPECT_EQ(posted, QStringList{u"THERM_DISCONN"_s});
    EXPECT_EQ(facade.connectionType(), KVBLEConnectionType::thermometerSDK);
    EXPECT_TRUE(sdk.calls.contains(u"connect"_s)) << "the SDK path reconnects";

    // The background drops the device itself and not just its connection, so the facade is no
    // longer ready.
    sdkService.applicationDidEnterBackground();
    EXPECT_FALSE(sdkService.device());
    EXPECT_FALSE(facade.isReady());

    sdk.bluetooth = false;
    sdk.calls.clear();
    sdkService.startScanning();
    EXPECT_TRUE(sdk.calls.isEmpty()) << "without Bluetooth the SDK path does not scan";
}

} // namespace
} // namespace kv
