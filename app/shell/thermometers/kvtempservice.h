#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace kv {

class NotificationCenter;

/** The radio side of the direct path: scanning for and connecting to thermometers, their settings writes. */
class DirectThermometerLink {
public:
    // Defined here: the thermometer part's radio derives from it and links nothing of the app.
    virtual ~DirectThermometerLink() = default;

    virtual void startScanning() = 0;
    virtual void stopScanning() = 0;
    /** Ends the connection of every connected thermometer. */
    virtual void disconnectAll() = 0;
    /** Writes the sleep minutes to every connected thermometer. */
    virtual void stayAwake() = 0;
};

/** What the radio reports to the direct path's state. */
class DirectThermometerReports {
public:
    virtual ~DirectThermometerReports() = default;

    /** A thermometer connected (true) or went away (false). */
    virtual void alarmServiceDidChangeStatus(bool connected) = 0;
    /** A thermometer sent a reading. */
    virtual void alarmServiceDidChangeTemperature(
        double temperature, const QString &scale, const QString &temperatureASCII)
        = 0;
    /** The radio was switched off after having been seen on or off before. */
    virtual void discoveryStatePoweredOff() = 0;
};

/**
 * The direct Bluetooth path's app-level state: the last reading, the device scale, the connected flag,
 * and the "THERM_CONN", "THERM_DISCONN" and "THERM_TEMPERATURE_DID_CHANGE" notifications.
 */
class KVTempService final : public QObject, public DirectThermometerReports {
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

    void alarmServiceDidChangeStatus(bool connected) override;
    void alarmServiceDidChangeTemperature(
        double temperature, const QString &scale, const QString &temperatureASCII) override;
    void discoveryStatePoweredOff() override;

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
