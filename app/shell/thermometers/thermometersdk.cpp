/*
 * Runs the SDK path around one device pointer: a scan or an already filled device list leads to
 * connectFirstDevice(), and the SDK's signals are passed on as thermometerEvent. A connection is
 * announced not at the connect call but on the first update that finds the device connected. A
 * flag then holds back further announcements until a disconnection or a move to the background
 * sets it again. The getters take a null pointer as no device.
 */
#include "thermometers/thermometersdk.h"

#include "thermometers/thermometerslog.h"

using namespace Qt::StringLiterals;

namespace kv {

ThermometerSDKDevice::~ThermometerSDKDevice() = default;
ThermometerSDK::~ThermometerSDK() = default;

ThermometerSDKService::ThermometerSDKService(ThermometerSDK &sdk, QObject *parent) : QObject(parent), m_sdk(sdk)
{
    m_sdk.setSupportedTransports({1, 0});
    connect(&m_sdk, &ThermometerSDK::deviceFound, this, &ThermometerSDKService::connectFirstDevice);
    connect(&m_sdk, &ThermometerSDK::deviceDisconnected, this, [this] {
        Q_EMIT thermometerEvent(ThermometerEvent::deviceDisconnected);
        m_isFirstUpdate = true;
    });
    connect(&m_sdk, &ThermometerSDK::deviceUpdated, this, &ThermometerSDKService::onDeviceUpdated);
}

ThermometerSDKService::~ThermometerSDKService() = default;

void ThermometerSDKService::onDeviceUpdated()
{
    // The first update of a connection sends two events, deviceUpdated and then deviceConnected.
    Q_EMIT thermometerEvent(ThermometerEvent::deviceUpdated);
    if (m_isFirstUpdate && m_device && m_device->isConnected()) {
        Q_EMIT thermometerEvent(ThermometerEvent::deviceConnected);
        m_isFirstUpdate = false;
    }
}

void ThermometerSDKService::connectFirstDevice()
{
    // Cleared first, so that an empty device list leaves no pointer to an earlier device.
    m_device = nullptr;
    const QList<ThermometerSDKDevice *> known = m_sdk.devices();
    if (known.isEmpty())
        return;
    m_sdk.connectDevice(known.first());
    m_device = known.first();
    m_sdk.stopDeviceScan();
}

bool ThermometerSDKService::isReady() const
{
    return m_device && m_device->isReady();
}

bool ThermometerSDKService::isConnected() const
{
    return m_device && m_device->isConnected();
}

QString ThermometerSDKService::scale() const
{
    if (!m_device)
        return {};
    switch (m_device->displayUnit()) {
    case 0:
        return u"C"_s;
    case 1:
        return u"F"_s;
    default:
        return {};
    }
}

void ThermometerSDKService::startScanning()
{
    if (!m_sdk.isBluetoothAvailable()) {
        qCDebug(lcThermometers) << "the thermometer SDK reports no Bluetooth; not scanning";
        return;
    }
    // A device the SDK already knows is connected at once, without waiting for deviceFound.
    if (!m_sdk.devices().isEmpty())
        connectFirstDevice();
    else
        m_sdk.startDeviceScan(0);
}

void ThermometerSDKService::stopScanning()
{
    m_sdk.stopDeviceScan();
}

void ThermometerSDKService::disconnectDevice()
{
    if (m_device)
        m_sdk.disconnectDevice(m_device);
    // The scan stops even when no device was adopted, so this call also ends a search in progress.
    m_sdk.stopDeviceScan();
}

void ThermometerSDKService::removeAllDevices()
{
    m_sdk.removeAllDevices();
    // The getters call through this pointer, so it must not outlast the list its device came from.
    m_device = nullptr;
}

float ThermometerSDKService::currentTemperatureWithScale(const QString &target) const
{
    // Past the check below, m_device is not null, since a reading can only come from it;
    // displayUnit() relies on that.
    const std::optional<double> reading = m_device ? m_device->sensorReading(1) : std::nullopt;
    if (!reading)
        return 0;
    const double c = *reading;
    const double f = c * 9.0 / 5.0 + 32.0;
    if (target == u"F"_s)
        return float(f);
    if (target == u"C"_s)
        return float(c);
    // For a target other than "F" or "C", an empty one included, the display unit decides: a
    // reading of 20 gives 68 for unit 1 and 20 for unit 0.
    switch (m_device->displayUnit()) {
    case 1:
        return float(f);
    case 0:
        return float(c);
    default:
        return 0;
    }
}

void ThermometerSDKService::applicationDidEnterBackground()
{
    disconnectDevice();
    removeAllDevices();
    // Set again so that the first connected update after the return to the foreground is announced
    // as a new connection.
    m_isFirstUpdate = true;
}

void ThermometerSDKService::applicationWillEnterForeground()
{
    startScanning();
}

} // namespace kv
