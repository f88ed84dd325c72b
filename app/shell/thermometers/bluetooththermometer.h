/*
 * Wraps one device as a QObject: commands go in as calls, news comes out as signals, and
 * readingChanged() carries no value, so listeners call the getters when it fires.
 */
#pragma once

#include "thermometers/bluetooththermometerlink.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QLowEnergyCharacteristic>
#include <QObject>

#include <cstdint>

class QLowEnergyController;
class QLowEnergyService;

namespace kv {

/** One thermometer of the direct path: its connection, the temperature service and its characteristics. */
class BluetoothThermometer final : public QObject {
    Q_OBJECT

public:
    BluetoothThermometer(
        const QBluetoothDeviceInfo &info, thermometer::StoreSettings settings, QObject *parent = nullptr);
    ~BluetoothThermometer() override;

    [[nodiscard]] const QBluetoothDeviceInfo &info() const { return m_info; }
    [[nodiscard]] bool isConnected() const;

    void connectToDevice();
    void disconnectFromDevice();
    /** Writes the store's sleep minutes, or the device's own first value, to keep it awake. */
    void stayAwake(const thermometer::StoreSettings &settings);

    [[nodiscard]] double temperature() const;
    [[nodiscard]] QString temperatureASCII() const;
    [[nodiscard]] QString scale() const;

Q_SIGNALS:
    void connected();
    void disconnected();
    void readingChanged();

private:
    void serviceDiscovered(const QBluetoothUuid &uuid);
    void serviceStateChanged();
    void takeCharacteristics();
    void applyStoreSettings();
    void characteristicUpdated(const QLowEnergyCharacteristic &characteristic, const QByteArray &value);
    void write(const QBluetoothUuid &uuid, const QByteArray &value);
    void readAgain(const QBluetoothUuid &uuid);
    [[nodiscard]] std::optional<QByteArray> valueOf(const QBluetoothUuid &uuid) const;

    QBluetoothDeviceInfo m_info;
    // The settings as they were at construction, written once the service is known; stayAwake() is
    // handed newer ones.
    thermometer::StoreSettings m_settings;
    QLowEnergyController *m_controller = nullptr;
    // Null until the temperature service has been found and opened, so its users test it first.
    QLowEnergyService *m_service = nullptr;
    // Holds the writes sent but not yet answered.
    thermometer::WriteAnswers m_writeAnswers;
    // The device's own sleep byte, taken before any setting is written; 1 stands in when it gave
    // none.
    std::uint8_t m_initialSleepValue = 1;
    // Never cleared: one object serves one connection, and its owner discards it afterwards.
    bool m_sawConnection = false;
};

} // namespace kv
