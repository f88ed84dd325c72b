#pragma once

#include "thermometers/kvtempservice.h"
#include "thermometers/thermometerpart.h"

#include <QBluetoothUuid>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBluetoothDeviceDiscoveryAgent;
class QBluetoothDeviceInfo;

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

struct SettingWrite {
    QBluetoothUuid characteristic;
    QByteArray value;
    bool operator==(const SettingWrite &) const = default;
};

/**
 * The order of a thermometer's setting writes awaiting their answer. The device answers one write at a
 * time and a failure does not name its characteristic: it belongs to the oldest write still waiting.
 * Every answer, a failure too, says which characteristic to read again.
 */
class WriteAnswers {
public:
    void sent(const QBluetoothUuid &characteristic);
    /** The device took a write of that characteristic. */
    [[nodiscard]] QBluetoothUuid written(const QBluetoothUuid &characteristic);
    /** A write failed; none when no write waits. */
    [[nodiscard]] std::optional<QBluetoothUuid> failed();
    [[nodiscard]] bool isEmpty() const { return m_waiting.empty(); }

private:
    std::deque<QBluetoothUuid> m_waiting;
};

/** A thermometer advertises a local name beginning with "Blue2". */
[[nodiscard]] bool isThermometerName(const QString &localName);
/** The writes that put the store's settings on a thermometer: the scale as text, the minutes as one byte each. */
[[nodiscard]] std::vector<SettingWrite> settingWrites(const StoreSettings &settings);

} // namespace thermometer

class BluetoothThermometer;

/**
 * The Bluetooth adapter's power as the link follows it. The system reports changes only, never the
 * state it starts in: the link reads that when it opens the radio.
 */
class ThermometerRadio : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~ThermometerRadio() override;

    /** An adapter exists. */
    [[nodiscard]] virtual bool isValid() const = 0;
    [[nodiscard]] virtual bool isPoweredOn() const = 0;

Q_SIGNALS:
    void poweredChanged(bool poweredOn);
};

/**
 * The direct path's radio over Qt Bluetooth LE: scans, connects to every thermometer whose name begins
 * with "Blue2" (the thermometers pair with nobody; any such device in reach is connected), subscribes to
 * its text reading, writes the store's settings to it and reports to the path's state.
 */
class BluetoothThermometerLink final : public QObject, public DirectThermometerLink {
    Q_OBJECT

public:
    /** Opens the adapter on the first scan; the system's own by default. */
    using RadioFactory = std::function<std::unique_ptr<ThermometerRadio>(QObject *parent)>;

    explicit BluetoothThermometerLink(
        std::function<thermometer::StoreSettings()> storeSettings, RadioFactory radio = {}, QObject *parent = nullptr);
    ~BluetoothThermometerLink() override;

    /** Reports connections, readings and the radio's power-off to the direct path's state; not owned. */
    void reportTo(DirectThermometerReports &state);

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
    RadioFactory m_radioFactory;
    DirectThermometerReports *m_state = nullptr;
    /** Made by the first scan. */
    QBluetoothDeviceDiscoveryAgent *m_agent = nullptr;
    ThermometerRadio *m_radio = nullptr;
    /** Found, not connected yet. */
    QList<BluetoothThermometer *> m_found;
    QList<BluetoothThermometer *> m_connected;
    /** The radio's power as last seen: read when it opens, then followed. */
    bool m_poweredOn = false;
};

} // namespace kv
