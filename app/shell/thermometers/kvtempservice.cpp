/*
 * Keeps the direct path's last reading and connected flag, fed by the radio's reports, and
 * announces changes through the notification center with this service as the sender. Sleep has no
 * flag of its own: it is the text reading "Sleeping", and falling asleep or waking is announced as
 * a disconnection or a connection. Conversions start from the text reading, while the numeric one
 * only tells whether a reading has arrived.
 */
#include "thermometers/kvtempservice.h"

#include "thermometers/thermometerreadings.h"
#include "thermometers/thermometerslog.h"

#include "mobilecore/util/notificationcenter.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {
const QString sleepingReading = u"Sleeping"_s;
} // namespace

KVTempService::KVTempService(DirectThermometerLink &link, NotificationCenter &center, QObject *parent)
    : QObject(parent), m_link(link), m_center(center)
{
}

KVTempService::~KVTempService() = default;

void KVTempService::post(const QString &name)
{
    m_center.post(name, this);
}

void KVTempService::startScanning()
{
    m_link.startScanning();
}

void KVTempService::stopScanning()
{
    m_link.stopScanning();
}

void KVTempService::disconnectDevices()
{
    m_link.disconnectAll();
    m_deviceConnected = false;
    post(u"THERM_DISCONN"_s);
    stopScanning();
}

void KVTempService::stayAwake()
{
    m_link.stayAwake();
}

void KVTempService::applicationDidEnterBackground()
{
    m_deviceConnected = false;
}

void KVTempService::applicationWillEnterForeground()
{
    m_link.startScanning();
}

void KVTempService::discoveryStatePoweredOff()
{
    disconnectDevices();
}

void KVTempService::alarmServiceDidChangeStatus(bool connected)
{
    // Set before either post, so that an observer asking deviceConnected() gets the new state.
    m_deviceConnected = connected;
    if (connected) {
        post(u"THERM_CONN"_s);
        return;
    }
    post(u"THERM_DISCONN"_s);
    // A lost thermometer is searched for again, whereas disconnectDevices() ends with scanning
    // stopped.
    startScanning();
}

void KVTempService::alarmServiceDidChangeTemperature(
    double temperature, const QString &scale, const QString &temperatureASCII)
{
    // The old text is needed to find the change: "72.5" followed by "Sleeping" posts
    // "THERM_DISCONN" once, and a repeated "Sleeping" does not post it again.
    const QString previous = m_asciiTemperature;
    m_currentTemperature = temperature;
    m_scale = scale;
    m_asciiTemperature = temperatureASCII;
    if (m_asciiTemperature == sleepingReading && previous != sleepingReading)
        post(u"THERM_DISCONN"_s);
    if (m_asciiTemperature != sleepingReading && previous == sleepingReading)
        post(u"THERM_CONN"_s);
    post(u"THERM_TEMPERATURE_DID_CHANGE"_s);
}

double KVTempService::currentTemperatureWithScale(const std::optional<QString> &target) const
{
    const double value = thermometer::leadingNumber(m_asciiTemperature);
    const thermometer::Conversion c = thermometer::convert(value, m_scale, target);
    // convert() sets noScaleMatch only when a target was given, so the optional can be
    // dereferenced here.
    if (c.noScaleMatch)
        qCWarning(lcThermometers, "ERROR, no scale match: %s", qPrintable(*target));
    return c.value;
}

bool KVTempService::isSleeping() const
{
    return m_asciiTemperature == sleepingReading;
}

bool KVTempService::hasTemperatureReading() const
{
    // An exact comparison works because the mark is the member's initial value, stored and
    // compared without arithmetic.
    return m_currentTemperature != noReading && !isSleeping();
}

} // namespace kv
