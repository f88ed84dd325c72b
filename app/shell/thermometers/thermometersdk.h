#pragma once

#include <QList>
#include <QObject>

#include <optional>

namespace kv {

/** One probe as the vendor's SDK knows it. */
class ThermometerSDKDevice {
public:
    virtual ~ThermometerSDKDevice();

    [[nodiscard]] virtual bool isReady() const = 0;
    [[nodiscard]] virtual bool isConnected() const = 0;
    /** 0 Celsius, 1 Fahrenheit. */
    [[nodiscard]] virtual int displayUnit() const = 0;
    /** The reading of the sensor at `index` in degrees Celsius; none when there is no such sensor. */
    [[nodiscard]] virtual std::optional<double> sensorReading(int index) const = 0;
};

/**
 * The vendor SDK's operations and notifications, as the SDK path uses them. This platform has no vendor
 * SDK: UnavailableThermometerSDK stands in, with Bluetooth reported as not available.
 */
class ThermometerSDK : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~ThermometerSDK() override;

    virtual void setSupportedTransports(const QList<int> &transports) = 0;
    [[nodiscard]] virtual bool isBluetoothAvailable() const = 0;
    [[nodiscard]] virtual QList<ThermometerSDKDevice *> devices() const = 0;
    virtual void startDeviceScan(int transport) = 0;
    virtual void stopDeviceScan() = 0;
    virtual void connectDevice(ThermometerSDKDevice *device) = 0;
    virtual void disconnectDevice(ThermometerSDKDevice *device) = 0;
    virtual void removeAllDevices() = 0;

Q_SIGNALS:
    void deviceFound();
    void deviceDisconnected();
    void deviceUpdated();
};

/** No vendor SDK on this platform: no Bluetooth, no devices. */
class UnavailableThermometerSDK final : public ThermometerSDK {
    Q_OBJECT

public:
    using ThermometerSDK::ThermometerSDK;

    void setSupportedTransports(const QList<int> &) override {}
    [[nodiscard]] bool isBluetoothAvailable() const override { return false; }
    [[nodiscard]] QList<ThermometerSDKDevice *> devices() const override { return {}; }
    void startDeviceScan(int) override {}
    void stopDeviceScan() override {}
    void connectDevice(ThermometerSDKDevice *) override {}
    void disconnectDevice(ThermometerSDKDevice *) override {}
    void removeAllDevices() override {}
};

enum class ThermometerEvent { deviceConnected = 0, deviceDisconnected = 1, deviceUpdated = 2 };

/** The SDK path: scanning, connecting the first known device, readings in C or F, and the SDK's events. */
class ThermometerSDKService final : public QObject {
    Q_OBJECT

public:
    explicit ThermometerSDKService(ThermometerSDK &sdk, QObject *parent = nullptr);
    ~ThermometerSDKService() override;

    [[nodiscard]] bool isReady() const;
    [[nodiscard]] bool isConnected() const;
    /** "C", "F", or empty. */
    [[nodiscard]] QString scale() const;
    void startScanning();
    void stopScanning();
    void disconnectDevice();
    void removeAllDevices();
    [[nodiscard]] float currentTemperatureWithScale(const QString &target) const;
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    [[nodiscard]] ThermometerSDKDevice *device() const { return m_device; }

Q_SIGNALS:
    /** The event store's publisher: every event goes to the current subscribers, nothing is buffered. */
    void thermometerEvent(kv::ThermometerEvent event);

private:
    void connectFirstDevice();
    void onDeviceUpdated();

    ThermometerSDK &m_sdk;
    ThermometerSDKDevice *m_device = nullptr;
    bool m_isFirstUpdate = true;
};

} // namespace kv
