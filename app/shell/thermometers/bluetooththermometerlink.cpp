/*
 * Finds thermometers by scanning, keeps one BluetoothThermometer for each and passes their news to
 * the state given to reportTo(). A device that passes the filter waits in m_found until it
 * connects, moves to m_connected, and is deleted when it disconnects or the radio goes off. The
 * radio and the scan agent are made together by openRadio(), so code that can run earlier tests
 * for them. The helpers at the top turn store settings into writes and match the answers to them.
 */
#include "thermometers/bluetooththermometerlink.h"

#include "thermometers/bluetooththermometer.h"
#include "thermometers/thermometerreadings.h"
#include "thermometers/thermometerslog.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace thermometer {

QBluetoothUuid Profile::service()
{
    return QBluetoothUuid(u"f2b32c77-ea68-464b-9cd7-a22cbffb98bd"_s);
}
QBluetoothUuid Profile::currentTemperature()
{
    return QBluetoothUuid(u"fe50b198-5137-4b83-a266-6181e088d395"_s);
}
QBluetoothUuid Profile::temperatureASCII()
{
    return QBluetoothUuid(u"78544003-4394-4fc2-8cfd-be6a00aa701b"_s);
}
QBluetoothUuid Profile::scale()
{
    return QBluetoothUuid(u"28ef0770-3640-4565-a99b-d07cf6a9103f"_s);
}
QBluetoothUuid Profile::autoOff()
{
    return QBluetoothUuid(u"7d53f0b7-33aa-4939-98c6-39fcd1fa9b06"_s);
}
QBluetoothUuid Profile::sleep()
{
    return QBluetoothUuid(u"fb441c3a-87fc-477d-9f53-7f1c53f0bb03"_s);
}
QBluetoothUuid Profile::resetAutoOff()
{
    return QBluetoothUuid(u"67586205-9cde-4b5c-a565-57197e3b7319"_s);
}

bool isThermometerName(const QString &localName)
{
    // The comparison is case-sensitive: "Blue2" and "Blue2 A" pass, "blue2" does not.
    return localName.startsWith(u"Blue2"_s);
}

// A setting without a value yields no write, so the device keeps its own. With a scale, 10 minutes
// for auto-off and nothing for sleep, the result is two writes: the scale's text, then the single
// byte 10.
std::vector<SettingWrite> settingWrites(const StoreSettings &settings)
{
    std::vector<SettingWrite> writes;
    if (settings.scale)
        writes.push_back({Profile::scale(), settings.scale->toUtf8()});
    if (const auto minutes = minuteSetting(settings.autoOffMinutes))
        writes.push_back({Profile::autoOff(), QByteArray(1, char(*minutes))});
    if (const auto minutes = minuteSetting(settings.sleepMinutes))
        writes.push_back({Profile::sleep(), QByteArray(1, char(*minutes))});
    return writes;
}

void WriteAnswers::sent(const QBluetoothUuid &characteristic)
{
    m_waiting.push_back(characteristic);
}

QBluetoothUuid WriteAnswers::written(const QBluetoothUuid &characteristic)
{
    // Removes only the oldest match, since one characteristic can be waiting twice, as when
    // stayAwake() follows the store's settings. From scale, sleep, sleep an answer for sleep
    // leaves scale, sleep. With no match nothing is removed, and the characteristic is still
    // returned for reading.
    const auto it = std::find(m_waiting.begin(), m_waiting.end(), characteristic);
    if (it != m_waiting.end())
        m_waiting.erase(it);
    return characteristic;
}

std::optional<QBluetoothUuid> WriteAnswers::failed()
{
    // Calling front() on an empty deque is undefined, so a failure with nothing waiting ends here.
    if (m_waiting.empty())
        return std::nullopt;
    // Copied out first, because pop_front() destroys the element.
    QBluetoothUuid oldest = m_waiting.front();
    m_waiting.pop_front();
    return oldest;
}

} // namespace thermometer

ThermometerRadio::~ThermometerRadio() = default;

namespace {

/** The system's adapter. */
class LocalThermometerRadio final : public ThermometerRadio {
public:
    explicit LocalThermometerRadio(QObject *parent)
        : ThermometerRadio(parent), m_device(new QBluetoothLocalDevice(this))
    {
        // The host mode also changes between connectable and discoverable, so "on" can be reported
        // several times in a row; startScanning() copes by checking whether the scan is active.
        connect(
            m_device, &QBluetoothLocalDevice::hostModeStateChanged, this, [this](QBluetoothLocalDevice::HostMode mode) {
                Q_EMIT poweredChanged(mode != QBluetoothLocalDevice::HostPoweredOff);
            });
    }
    [[nodiscard]] bool isValid() const override { return m_device->isValid(); }
    [[nodiscard]] bool isPoweredOn() const override
    {
        // A machine without an adapter counts as switched off.
        return m_device->isValid() && m_device->hostMode() != QBluetoothLocalDevice::HostPoweredOff;
    }

private:
    QBluetoothLocalDevice *m_device;
};

} // namespace

BluetoothThermometerLink::BluetoothThermometerLink(
    std::function<thermometer::StoreSettings()> storeSettings, RadioFactory radio, QObject *parent)
    : QObject(parent), m_storeSettings(std::move(storeSettings)), m_radioFactory(std::move(radio))
{
}

// The adapter is asked for on the first scan, not at start-up: opening it talks to the system's Bluetooth
// service, which most runs of the app never need.
void BluetoothThermometerLink::openRadio()
{
    // The agent doubles as the mark that the radio is open. Later scans return here, so the
    // signals below are connected only once.
    if (m_agent)
        return;
    m_agent = new QBluetoothDeviceDiscoveryAgent(this);
    // The unique_ptr gives up ownership here and the Qt parent set below takes over, even if the
    // factory ignored the parent it was given. No factory, or one that returns null, leads to the
    // system's adapter.
    if (m_radioFactory)
        m_radio = m_radioFactory(this).release();
    if (!m_radio)
        m_radio = new LocalThermometerRadio(this);
    m_radio->setParent(this);
    // The system tells changes only: the state the radio is in now is the first one seen, so the next
    // report of "off" is a real switch-off.
    m_poweredOn = m_radio->isPoweredOn();
    // Scan until stopped.
    m_agent->setLowEnergyDiscoveryTimeout(0);
    connect(
        m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &BluetoothThermometerLink::deviceDiscovered);
    connect(m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
        [this](QBluetoothDeviceDiscoveryAgent::Error error) {
            qCWarning(lcThermometers) << "Thermometer scan error" << error << m_agent->errorString();
        });
    connect(m_radio, &ThermometerRadio::poweredChanged, this, &BluetoothThermometerLink::hostModeChanged);
}

BluetoothThermometerLink::~BluetoothThermometerLink() = default;

void BluetoothThermometerLink::reportTo(DirectThermometerReports &state)
{
    // Only the pointer is kept, so the state must live for as long as this link may report to it.
    m_state = &state;
}

void BluetoothThermometerLink::startScanning()
{
    // Has to come first: m_radio is null until the radio has been opened.
    openRadio();
    if (!m_radio->isValid()) {
        qCInfo(lcThermometers) << "No Bluetooth adapter: thermometers are not scanned for";
        return;
    }
    // A radio switched off scans once it is switched on.
    if (m_poweredOn && !m_agent->isActive())
        m_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void BluetoothThermometerLink::stopScanning()
{
    if (m_agent && m_agent->isActive())
        m_agent->stop();
}

bool BluetoothThermometerLink::isScanning() const
{
    return m_agent && m_agent->isActive();
}

qsizetype BluetoothThermometerLink::connectedCount() const
{
    return m_connected.size();
}

void BluetoothThermometerLink::deviceDiscovered(const QBluetoothDeviceInfo &info)
{
    // Tests one bit, so a device that offers both classic Bluetooth and Low Energy passes as well.
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)
        || !thermometer::isThermometerName(info.name()))
        return;
    // The agent can report the same device more than once during a scan. Searching both lists by
    // address keeps it to one object and one connection.
    const auto known = [&info](const BluetoothThermometer *t) { return t->info().address() == info.address(); };
    if (std::any_of(m_found.begin(), m_found.end(), known)
        || std::any_of(m_connected.begin(), m_connected.end(), known))
        return;
    // The store's settings are fetched when the device is found, so a thermometer found later gets
    // those in force then.
    auto *found
        = new BluetoothThermometer(info, m_storeSettings ? m_storeSettings() : thermometer::StoreSettings{}, this);
    connect(found, &BluetoothThermometer::connected, this, [this, found] { thermometerConnected(found); });
    connect(found, &BluetoothThermometer::disconnected, this, [this, found] { thermometerDisconnected(found); });
    connect(found, &BluetoothThermometer::readingChanged, this, [this, found] {
        if (m_state)
            m_state->alarmServiceDidChangeTemperature(found->temperature(), found->scale(), found->temperatureASCII());
    });
    m_found.append(found);
    // Goes through all waiting thermometers, not just the new one, so an earlier one whose attempt
    // failed gets another try; those still connecting ignore the call.
    connectFound();
}

void BluetoothThermometerLink::connectFound()
{
    for (BluetoothThermometer *t : std::as_const(m_found)) {
        qCInfo(lcThermometers) << "Connecting device" << t->info().name();
        t->connectToDevice();
    }
}

void BluetoothThermometerLink::thermometerConnected(BluetoothThermometer *thermometer)
{
    m_found.removeAll(thermometer);
    if (!m_connected.contains(thermometer))
        m_connected.append(thermometer);
    if (m_state)
        m_state->alarmServiceDidChangeStatus(true);
}

void BluetoothThermometerLink::thermometerDisconnected(BluetoothThermometer *thermometer)
{
    m_found.removeAll(thermometer);
    m_connected.removeAll(thermometer);
    // This runs inside the thermometer's own signal, so deleting it directly would destroy the
    // object while its code is still on the stack.
    thermometer->deleteLater();
    if (m_state)
        m_state->alarmServiceDidChangeStatus(false);
}

void BluetoothThermometerLink::hostModeChanged(bool poweredOn)
{
    // The old state is saved before it is overwritten, so only a change from on to off is
    // reported. A second "off" clears the lists again but stays silent.
    const bool wasOn = m_poweredOn;
    m_poweredOn = poweredOn;
    if (poweredOn) {
        startScanning();
        return;
    }
    // Done before the report, so a state that looks at connectedCount() in response sees 0.
    clearDevices();
    if (wasOn && m_state)
        m_state->discoveryStatePoweredOff();
}

void BluetoothThermometerLink::clearDevices()
{
    for (BluetoothThermometer *t : std::as_const(m_found))
        t->deleteLater();
    m_found.clear();
    for (BluetoothThermometer *t : std::as_const(m_connected)) {
        // Cuts the signals to this link before disconnecting. Otherwise thermometerDisconnected()
        // could change m_connected during this loop and report a lost connection on top of the
        // power-off.
        t->disconnect(this);
        t->disconnectFromDevice();
        t->deleteLater();
    }
    m_connected.clear();
}

void BluetoothThermometerLink::disconnectAll()
{
    // Keeps the signals, unlike clearDevices(): each thermometer leaves the list through
    // thermometerDisconnected() and is reported as it goes.
    for (BluetoothThermometer *t : std::as_const(m_connected))
        t->disconnectFromDevice();
}

void BluetoothThermometerLink::stayAwake()
{
    // Fetched once before the loop, so all connected thermometers get the same settings. Without a
    // settings function the defaults are used.
    const thermometer::StoreSettings settings = m_storeSettings ? m_storeSettings() : thermometer::StoreSettings{};
    for (BluetoothThermometer *t : std::as_const(m_connected))
        t->stayAwake(settings);
}

} // namespace kv
