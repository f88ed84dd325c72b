#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace kv {

class NotificationCenter;

/** The radio side of the direct path: scanning for and connecting to thermometers, their settings writes. */
class DirectThermometerLink {
public:
    virtual ~DirectThermometerLink();

    virtual void startScanning() = 0;
    virtual void stopScanning() = 0;
    /** Ends the connection of every connected thermometer. */
    virtual void disconnectAll() = 0;
    /** Writes the sleep minutes to every connected thermometer. */
    virtual void stayAwake() = 0;
};

/**
 * The direct Bluetooth path's app-level state: the last reading, the device scale, the connected flag,
 * and the "THERM_CONN", "THERM_DISCONN" and "THERM_TEMPERATURE_DID_CHANGE" notifications.
 */
class KVTempService final : public QObject {
    Q_OBJECT

public:
    /** The mark of no reading yet: the smallest positive normal double. */
    static constexpr double noReading = 2.2250738585072014e-308;

    KVTempService(DirectThermometerLink &link, NotificationCenter &center, QObject *parent = nullptr);
    ~KVTempService() override;

    void startScanning();
    void stopScanning();
    /** Ends every connection, stops scanning and posts "THERM_DISCONN". */
    void disconnectDevices();
    void stayAwake();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    /** A thermometer connected (true) or went away (false). */
    void alarmServiceDidChangeStatus(bool connected);
    /** A thermometer sent a reading. */
    void alarmServiceDidChangeTemperature(double temperature, const QString &scale, const QString &temperatureASCII);
    /** The radio was switched off after having been seen on or off before. */
    void discoveryStatePoweredOff();

    [[nodiscard]] double currentTemperatureWithScale(const std::optional<QString> &target) const;
    [[nodiscard]] bool isSleeping() const;
    [[nodiscard]] bool hasTemperatureReading() const;
    [[nodiscard]] bool deviceConnected() const { return m_deviceConnected; }
    [[nodiscard]] const QString &scale() const { return m_scale; }
    [[nodiscard]] const QString &asciiTemperature() const { return m_asciiTemperature; }

private:
    void post(const QString &name);

    DirectThermometerLink &m_link;
    NotificationCenter &m_center;
    bool m_deviceConnected = false;
    double m_currentTemperature = noReading;
    QString m_asciiTemperature;
    QString m_scale;
};

} // namespace kv
