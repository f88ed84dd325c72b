#include "thermometers/bluetooththermometerlink.h"

#include "thermometers/bluetooththermometer.h"
#include "thermometers/thermometerreadings.h"
#include "thermometers/thermometerslog.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QPointer>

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
    return localName.startsWith(u"Blue2"_s);
}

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

} // namespace thermometer

BluetoothThermometerLink::BluetoothThermometerLink(
    std::function<thermometer::StoreSettings()> storeSettings, QObject *parent)
    : QObject(parent), m_storeSettings(std::move(storeSettings))
{
}

// The adapter is asked for on the first scan, not at start-up: opening it talks to the system's Bluetooth
// service, which most runs of the app never need.
void BluetoothThermometerLink::openRadio()
{
    if (m_agent)
        return;
    m_agent = new QBluetoothDeviceDiscoveryAgent(this);
    m_localDevice = new QBluetoothLocalDevice(this);
    // Scan until stopped.
    m_agent->setLowEnergyDiscoveryTimeout(0);
    connect(
        m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &BluetoothThermometerLink::deviceDiscovered);
    connect(m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
        [this](QBluetoothDeviceDiscoveryAgent::Error error) {
            qCWarning(lcThermometers) << "Thermometer scan error" << error << m_agent->errorString();
        });
    connect(m_localDevice, &QBluetoothLocalDevice::hostModeStateChanged, this,
        [this](
            QBluetoothLocalDevice::HostMode mode) { hostModeChanged(mode != QBluetoothLocalDevice::HostPoweredOff); });
}

BluetoothThermometerLink::~BluetoothThermometerLink() = default;

void BluetoothThermometerLink::setEvents(Events events)
{
    m_events = std::move(events);
}

void BluetoothThermometerLink::reportTo(KVTempService &service)
{
    const QPointer<KVTempService> state(&service);
    Events events;
    events.statusChanged = [state](bool connected) {
        if (state)
            state->alarmServiceDidChangeStatus(connected);
    };
    events.temperatureChanged = [state](double temperature, const QString &scale, const QString &ascii) {
        if (state)
            state->alarmServiceDidChangeTemperature(temperature, scale, ascii);
    };
    events.poweredOff = [state] {
        if (state)
            state->discoveryStatePoweredOff();
    };
    setEvents(std::move(events));
}

void BluetoothThermometerLink::startScanning()
{
    openRadio();
    if (!m_localDevice->isValid()) {
        qCInfo(lcThermometers) << "No Bluetooth adapter: thermometers are not scanned for";
        return;
    }
    if (!m_agent->isActive())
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
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)
        || !thermometer::isThermometerName(info.name()))
        return;
    const auto known = [&info](const BluetoothThermometer *t) { return t->info().address() == info.address(); };
    if (std::any_of(m_found.begin(), m_found.end(), known)
        || std::any_of(m_connected.begin(), m_connected.end(), known))
        return;
    auto *found
        = new BluetoothThermometer(info, m_storeSettings ? m_storeSettings() : thermometer::StoreSettings{}, this);
    connect(found, &BluetoothThermometer::connected, this, [this, found] { thermometerConnected(found); });
    connect(found, &BluetoothThermometer::disconnected, this, [this, found] { thermometerDisconnected(found); });
    connect(found, &BluetoothThermometer::readingChanged, this, [this, found] {
        if (m_events.temperatureChanged)
            m_events.temperatureChanged(found->temperature(), found->scale(), found->temperatureASCII());
    });
    m_found.append(found);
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
    if (m_events.statusChanged)
        m_events.statusChanged(true);
}

void BluetoothThermometerLink::thermometerDisconnected(BluetoothThermometer *thermometer)
{
    m_found.removeAll(thermometer);
    m_connected.removeAll(thermometer);
    thermometer->deleteLater();
    if (m_events.statusChanged)
        m_events.statusChanged(false);
}

void BluetoothThermometerLink::hostModeChanged(bool poweredOn)
{
    const bool firstState = !m_radioStateSeen;
    m_radioStateSeen = true;
    if (poweredOn) {
        startScanning();
        return;
    }
    clearDevices();
    // A radio that is off at start was never switched off.
    if (!firstState && m_events.poweredOff)
        m_events.poweredOff();
}

void BluetoothThermometerLink::clearDevices()
{
    for (BluetoothThermometer *t : std::as_const(m_found))
        t->deleteLater();
    m_found.clear();
    for (BluetoothThermometer *t : std::as_const(m_connected)) {
        t->disconnect(this);
        t->disconnectFromDevice();
        t->deleteLater();
    }
    m_connected.clear();
}

void BluetoothThermometerLink::disconnectAll()
{
    for (BluetoothThermometer *t : std::as_const(m_connected))
        t->disconnectFromDevice();
}

void BluetoothThermometerLink::stayAwake()
{
    const thermometer::StoreSettings settings = m_storeSettings ? m_storeSettings() : thermometer::StoreSettings{};
    for (BluetoothThermometer *t : std::as_const(m_connected))
        t->stayAwake(settings);
}

} // namespace kv
