#pragma once

#include <QObject>
#include <QString>

namespace kv {

class KVTempService;
class NotificationCenter;
class ThermometerSDKService;
enum class ThermometerEvent;

enum class KVBLEConnectionType { MFT = 0, thermometerSDK = 1, notConnected = 2 };

/**
 * The one thermometer object the app uses: it runs the direct path and the SDK path at once, adopts the
 * path whose thermometer connected last, shuts the other, and republishes the SDK path's events as the
 * app-wide notifications. Main thread only.
 */
class KVBLETempFacade final : public QObject {
    Q_OBJECT

public:
    KVBLETempFacade(KVTempService &tempService, ThermometerSDKService &sdkService, NotificationCenter &center,
        QObject *parent = nullptr);
    ~KVBLETempFacade() override;

    [[nodiscard]] QString scale() const;
    [[nodiscard]] bool isReady() const;
    [[nodiscard]] bool deviceConnected() const;
    void startScanning();
    void disconnectDevices();
    void stayAwake();
    [[nodiscard]] double currentTemperatureWithScale(const QString &target) const;

    [[nodiscard]] KVBLEConnectionType connectionType() const { return m_connectionType; }

private:
    void tempServiceDeviceConnected();
    void onSDKEvent(ThermometerEvent event);

    KVTempService &m_tempService;
    ThermometerSDKService &m_sdkService;
    NotificationCenter &m_center;
    KVBLEConnectionType m_connectionType = KVBLEConnectionType::notConnected;
    bool m_subscribed = false;
};

} // namespace kv
