/*
 * Runs one Bluetooth LE thermometer as a chain of asynchronous steps, each started by the signal
 * of the one before: connect, discover services, open the temperature service, discover its
 * details, then subscribe and write the store's settings. Readings are not kept in members; the
 * getters decode whatever value the service object holds when they are asked. Each write is noted
 * in m_writeAnswers first, so that its answer, good or bad, can be matched and the characteristic
 * read again.
 */
#include "thermometers/bluetooththermometer.h"

#include "thermometers/thermometerreadings.h"
#include "thermometers/thermometerslog.h"

#include <QLowEnergyController>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>

namespace kv {

// Only wires the signals; nothing goes on the air before connectToDevice(). The controller is a
// child of this object and is destroyed with it.
BluetoothThermometer::BluetoothThermometer(
    const QBluetoothDeviceInfo &info, thermometer::StoreSettings settings, QObject *parent)
    : QObject(parent)
    , m_info(info)
    , m_settings(std::move(settings))
    , m_controller(QLowEnergyController::createCentral(info, this))
{
    connect(m_controller, &QLowEnergyController::connected, this, [this] {
        // Set before the signal goes out, so a listener that drops the connection at once still
        // gets its disconnected(). At this point the service is not open yet and valueOf() yields
        // nothing.
        m_sawConnection = true;
        Q_EMIT connected();
        m_controller->discoverServices();
    });
    connect(m_controller, &QLowEnergyController::disconnected, this, [this] {
        // An attempt that never got through is not reported as a loss, so its owner can keep the
        // thermometer and try again.
        if (m_sawConnection)
            Q_EMIT disconnected();
    });
    connect(m_controller, &QLowEnergyController::errorOccurred, this, [this](QLowEnergyController::Error error) {
        // A failed connection is only logged; a lost one arrives as a disconnection.
        qCWarning(lcThermometers) << "Thermometer connection error" << error << m_info.name();
    });
    connect(m_controller, &QLowEnergyController::serviceDiscovered, this, &BluetoothThermometer::serviceDiscovered);
}

BluetoothThermometer::~BluetoothThermometer() = default;

bool BluetoothThermometer::isConnected() const
{
    // Counts the discovery states as connected: the link is up from the moment the controller
    // leaves ConnectingState, long before a reading exists.
    const auto state = m_controller->state();
    return state != QLowEnergyController::UnconnectedState && state != QLowEnergyController::ConnectingState
        && state != QLowEnergyController::ClosingState;
}

void BluetoothThermometer::connectToDevice()
{
    // Makes repeated calls harmless: one made while connecting or connected does nothing.
    if (m_controller->state() == QLowEnergyController::UnconnectedState)
        m_controller->connectToDevice();
}

void BluetoothThermometer::disconnectFromDevice()
{
    m_controller->disconnectFromDevice();
}

void BluetoothThermometer::serviceDiscovered(const QBluetoothUuid &uuid)
{
    // The signal comes once for each service on the device. Others are passed over, and a second
    // report of the right one must not replace the open object and its connections.
    if (uuid != thermometer::Profile::service() || m_service)
        return;
    m_service = m_controller->createServiceObject(uuid, this);
    // After this return m_service stays null, which makes writes do nothing and the getters decode
    // an absent value.
    if (!m_service) {
        qCWarning(lcThermometers) << "The thermometer's temperature service could not be opened";
        return;
    }
    connect(m_service, &QLowEnergyService::stateChanged, this, &BluetoothThermometer::serviceStateChanged);
    connect(m_service, &QLowEnergyService::characteristicChanged, this, &BluetoothThermometer::characteristicUpdated);
    // Read answers and notifications share one slot, so a value read again after a write reaches
    // listeners just as a pushed one does.
    connect(m_service, &QLowEnergyService::characteristicRead, this, &BluetoothThermometer::characteristicUpdated);
    // After every write answer, a refusal too, the value is read again, so the reading shows what the
    // device holds.
    connect(m_service, &QLowEnergyService::characteristicWritten, this,
        [this](const QLowEnergyCharacteristic &c, const QByteArray &) { readAgain(m_writeAnswers.written(c.uuid())); });
    connect(m_service, &QLowEnergyService::errorOccurred, this, [this](QLowEnergyService::ServiceError error) {
        qCWarning(lcThermometers) << "Thermometer service error" << error << m_info.name();
        // Only a failed characteristic write may use up a waiting entry. A failed read or
        // descriptor write was never entered, and counting it would shift later failures onto the
        // wrong characteristic.
        if (error == QLowEnergyService::CharacteristicWriteError) {
            if (const auto failed = m_writeAnswers.failed())
                readAgain(*failed);
        }
    });
    m_service->discoverDetails();
}

void BluetoothThermometer::serviceStateChanged()
{
    // The state also changes when discovery merely starts; characteristics can be looked up only
    // once it is complete.
    if (!m_service || m_service->state() != QLowEnergyService::RemoteServiceDiscovered)
        return;
    // Must come before the store's settings: it notes the sleep value the device came with, which
    // those writes may replace.
    takeCharacteristics();
    applyStoreSettings();
}

void BluetoothThermometer::takeCharacteristics()
{
    using thermometer::Profile;
    const QLowEnergyCharacteristic scaleCharacteristic = m_service->characteristic(Profile::scale());
    if (scaleCharacteristic.isValid())
        m_service->readCharacteristic(scaleCharacteristic);
    const QLowEnergyCharacteristic ascii = m_service->characteristic(Profile::temperatureASCII());
    if (ascii.isValid()) {
        // The device sends changes of the text reading only after this descriptor is written with
        // the notification bit.
        const QLowEnergyDescriptor notification
            = ascii.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
        if (notification.isValid())
            m_service->writeDescriptor(notification, QLowEnergyCharacteristic::CCCDEnableNotification);
    }
    const QLowEnergyCharacteristic sleep = m_service->characteristic(Profile::sleep());
    // The emptiness test guards at(0). The cast keeps a byte such as 0xF0 as 240 where char is
    // signed.
    if (sleep.isValid() && !sleep.value().isEmpty())
        m_initialSleepValue = std::uint8_t(sleep.value().at(0));
}

void BluetoothThermometer::applyStoreSettings()
{
    for (const thermometer::SettingWrite &w : thermometer::settingWrites(m_settings))
        write(w.characteristic, w.value);
}

void BluetoothThermometer::write(const QBluetoothUuid &uuid, const QByteArray &value)
{
    if (!m_service)
        return;
    const QLowEnergyCharacteristic c = m_service->characteristic(uuid);
    if (!c.isValid())
        return;
    // Entered before the write is issued, so a failure signalled during the call already finds its
    // entry. The write asks for a response because without one no answer would come to remove it.
    m_writeAnswers.sent(uuid);
    m_service->writeCharacteristic(c, value, QLowEnergyService::WriteWithResponse);
}

void BluetoothThermometer::readAgain(const QBluetoothUuid &uuid)
{
    if (!m_service)
        return;
    const QLowEnergyCharacteristic c = m_service->characteristic(uuid);
    if (c.isValid())
        m_service->readCharacteristic(c);
}

void BluetoothThermometer::stayAwake(const thermometer::StoreSettings &settings)
{
    // If the setting gives 30, the single byte 30 is written. If it gives nothing, the byte the
    // device first reported goes back, or 1 if it reported none.
    const auto minutes = thermometer::minuteSetting(settings.sleepMinutes);
    write(thermometer::Profile::sleep(), QByteArray(1, char(minutes.value_or(m_initialSleepValue))));
}

void BluetoothThermometer::characteristicUpdated(const QLowEnergyCharacteristic &characteristic, const QByteArray &)
{
    using thermometer::Profile;
    const QBluetoothUuid uuid = characteristic.uuid();
    // A change of scale counts as a new reading, since the same number then means another
    // temperature. The passed value is unused; listeners fetch through the getters.
    if (uuid == Profile::currentTemperature() || uuid == Profile::temperatureASCII() || uuid == Profile::scale()) {
        if (uuid == Profile::scale())
            qCInfo(lcThermometers) << "Updated scale to" << scale();
        Q_EMIT readingChanged();
    } else if (uuid == Profile::autoOff() || uuid == Profile::sleep()) {
        qCInfo(lcThermometers) << "Thermometer setting updated" << uuid;
    }
}

// Tells an absent characteristic (nullopt) from one that is present but holds no bytes (an empty
// array).
std::optional<QByteArray> BluetoothThermometer::valueOf(const QBluetoothUuid &uuid) const
{
    if (!m_service)
        return std::nullopt;
    const QLowEnergyCharacteristic c = m_service->characteristic(uuid);
    if (!c.isValid())
        return std::nullopt;
    return c.value();
}

double BluetoothThermometer::temperature() const
{
    return thermometer::decodeTemperature(valueOf(thermometer::Profile::currentTemperature()));
}

QString BluetoothThermometer::temperatureASCII() const
{
    return thermometer::decodeTemperatureASCII(valueOf(thermometer::Profile::temperatureASCII()));
}

QString BluetoothThermometer::scale() const
{
    return thermometer::decodeScale(valueOf(thermometer::Profile::scale()));
}

} // namespace kv
