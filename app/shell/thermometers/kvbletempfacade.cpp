/*
 * Routes each question about temperature, scale and connection to one of two thermometer paths,
 * chosen by a single connection type that starts as notConnected. Scanning starts both paths; the
 * direct path's "THERM_CONN" notification or the SDK path's deviceConnected event then sets the
 * type and disconnects the other path. Until one of them arrives the getters give neutral answers:
 * empty text, false or 0. SDK events are republished only after the first startScanning(), which
 * makes the subscription.
 */
#include "thermometers/kvbletempfacade.h"

#include "thermometers/kvtempservice.h"
#include "thermometers/thermometersdk.h"

#include "mobilecore/util/notificationcenter.h"

using namespace Qt::StringLiterals;

namespace kv {

KVBLETempFacade::KVBLETempFacade(
    KVTempService &tempService, ThermometerSDKService &sdkService, NotificationCenter &center, QObject *parent)
    : QObject(parent), m_tempService(tempService), m_sdkService(sdkService), m_center(center)
{
    m_center.observe(u"THERM_CONN"_s, this, [this](const Notification &) { tempServiceDeviceConnected(); });
}

KVBLETempFacade::~KVBLETempFacade() = default;

QString KVBLETempFacade::scale() const
{
    switch (m_connectionType) {
    case KVBLEConnectionType::MFT:
        return m_tempService.scale();
    case KVBLEConnectionType::thermometerSDK:
        return m_sdkService.scale();
    case KVBLEConnectionType::notConnected:
        break;
    }
    return {};
}

bool KVBLETempFacade::isReady() const
{
    switch (m_connectionType) {
    case KVBLEConnectionType::MFT:
        return m_tempService.hasTemperatureReading();
    case KVBLEConnectionType::thermometerSDK:
        return m_sdkService.isReady();
    case KVBLEConnectionType::notConnected:
        break;
    }
    return false;
}

bool KVBLETempFacade::deviceConnected() const
{
    switch (m_connectionType) {
    case KVBLEConnectionType::MFT:
        // A sleeping thermometer keeps its connected flag in the direct path, so sleep has to be
        // ruled out separately.
        return m_tempService.deviceConnected() && !m_tempService.isSleeping();
    case KVBLEConnectionType::thermometerSDK:
        return m_sdkService.isConnected();
    case KVBLEConnectionType::notConnected:
        break;
    }
    return false;
}

double KVBLETempFacade::currentTemperatureWithScale(const QString &target) const
{
    switch (m_connectionType) {
    case KVBLEConnectionType::MFT:
        // An empty target becomes no target, which the direct path takes as Fahrenheit: 20 on a
        // "C" device comes back as 68. The SDK path gets the empty text itself and falls back on
        // the device's display unit.
        return m_tempService.currentTemperatureWithScale(target.isEmpty() ? std::nullopt : std::optional(target));
    case KVBLEConnectionType::thermometerSDK:
        return double(m_sdkService.currentTemperatureWithScale(target));
    case KVBLEConnectionType::notConnected:
        break;
    }
    return 0;
}

void KVBLETempFacade::stayAwake()
{
    if (m_connectionType == KVBLEConnectionType::MFT)
        m_tempService.stayAwake();
}

void KVBLETempFacade::startScanning()
{
    m_tempService.startScanning();
    m_sdkService.startScanning();
    // One subscription for the facade's life: a task list opened n times must not handle each event n times.
    if (!m_subscribed) {
        m_subscribed = true;
        // Queued, so the handler runs from the event loop once the emitting service method has
        // returned, not in the middle of its state changes.
        connect(&m_sdkService, &ThermometerSDKService::thermometerEvent, this, &KVBLETempFacade::onSDKEvent,
            Qt::QueuedConnection);
    }
}

void KVBLETempFacade::onSDKEvent(ThermometerEvent event)
{
    switch (event) {
    case ThermometerEvent::deviceConnected:
        m_center.post(u"THERMO_SDK_CONN"_s);
        // Set before the direct path is shut, because that posts "THERM_DISCONN": an observer that
        // then asks this facade is answered from the SDK path.
        m_connectionType = KVBLEConnectionType::thermometerSDK;
        m_tempService.disconnectDevices();
        break;
    case ThermometerEvent::deviceDisconnected:
        m_center.post(u"THERM_DISCONN"_s);
        m_sdkService.startScanning();
        break;
    case ThermometerEvent::deviceUpdated:
        m_center.post(u"THERM_TEMPERATURE_DID_CHANGE"_s);
        break;
    }
}

void KVBLETempFacade::tempServiceDeviceConnected()
{
    // This also runs when a sleeping thermometer wakes, as the direct path posts "THERM_CONN" then
    // too.
    m_connectionType = KVBLEConnectionType::MFT;
    // The disconnect has to precede removeAllDevices(), which clears the device pointer it works
    // on.
    m_sdkService.disconnectDevice();
    m_sdkService.removeAllDevices();
}

void KVBLETempFacade::disconnectDevices()
{
    m_tempService.disconnectDevices();
    m_sdkService.disconnectDevice();
    m_connectionType = KVBLEConnectionType::notConnected;
}

} // namespace kv
