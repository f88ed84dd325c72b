#pragma once

#include "thermometers/kvtempservice.h"

#include <QBluetoothUuid>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBluetoothDeviceDiscoveryAgent;
class QBluetoothDeviceInfo;
class QBluetoothLocalDevice;

namespace kv {

namespace thermometer {

/** The thermometer's GATT profile. */
struct Profile {
    static QBluetoothUuid service();
    static QBluetoothUuid currentTemperature();
    static QBluetoothUuid temperatureASCII();
    static QBluetoothUuid scale();
    static QBluetoothUuid autoOff();
    static QBluetoothUuid sleep();
    static QBluetoothUuid resetAutoOff();
};

/** The store's thermometer settings as the session holds them ("bluetooth_thermometer_..."). */
struct StoreSettings {
    std::optional<QString> scale;
    std::optional<QString> autoOffMinutes;
    std::optional<QString> sleepMinutes;
};

struct SettingWrite {
    QBluetoothUuid characteristic;
    QByteArray value;
    bool operator==(const SettingWrite &) const = default;
};

/** A thermometer advertises a local name beginning with "Blue2". */
[[nodiscard]] bool isThermometerName(const QString &localName);
/** The writes that put the store's settings on a thermometer: the scale as text, the minutes as one byte each. */
[[nodiscard]] std::vector<SettingWrite> settingWrites(const StoreSettings &settings);

} // namespace thermometer

class BluetoothThermometer;

/**
 * The direct path's radio over Qt Bluetooth LE: scans, connects to every thermometer whose name begins
 * with "Blue2" (the thermometers pair with nobody; any such device in reach is connected), subscribes to
 * its text reading, writes the store's settings to it and reports to the path's state.
 */
class BluetoothThermometerLink final : public QObject, public DirectThermometerLink {
    Q_OBJECT

public:
    /** What the link reports; the path's state (`KVTempService`) receives these. */
    struct Events {
        std::function<void(bool connected)> statusChanged;
        std::function<void(double temperature, const QString &scale, const QString &temperatureASCII)>
            temperatureChanged;
        std::function<void()> poweredOff;
    };

    explicit BluetoothThermometerLink(
        std::function<thermometer::StoreSettings()> storeSettings, QObject *parent = nullptr);
    ~BluetoothThermometerLink() override;

    void setEvents(Events events);
    /** Reports to the direct path's state. */
    void reportTo(KVTempService &service);

    void startScanning() override;
    void stopScanning() override;
    void disconnectAll() override;
    void stayAwake() override;

    [[nodiscard]] bool isScanning() const;
    [[nodiscard]] qsizetype connectedCount() const;

private:
    void openRadio();
    void deviceDiscovered(const QBluetoothDeviceInfo &info);
    void connectFound();
    void thermometerConnected(BluetoothThermometer *thermometer);
    void thermometerDisconnected(BluetoothThermometer *thermometer);
    void hostModeChanged(bool poweredOn);
    void clearDevices();

    std::function<thermometer::StoreSettings()> m_storeSettings;
    Events m_events;
    /** Made by the first scan. */
    QBluetoothDeviceDiscoveryAgent *m_agent = nullptr;
    QBluetoothLocalDevice *m_localDevice = nullptr;
    /** Found, not connected yet. */
    QList<BluetoothThermometer *> m_found;
    QList<BluetoothThermometer *> m_connected;
    /** No radio state seen since start: a first "off" is no switch-off. */
    bool m_radioStateSeen = false;
};

} // namespace kv
