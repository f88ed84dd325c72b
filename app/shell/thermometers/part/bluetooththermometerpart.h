#pragma once

#include "thermometers/thermometerpart.h"

#include <QObject>

namespace kv {

/** The thermometers' radio over Qt Bluetooth LE, loaded by the device links on the first scan. */
class BluetoothThermometerPart final : public QObject, public ThermometerPart {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.kelvaro.ThermometerPart/1.0")
    Q_INTERFACES(kv::ThermometerPart)

public:
    using QObject::QObject;

    [[nodiscard]] std::unique_ptr<DirectThermometerLink> makeLink(
        std::function<thermometer::StoreSettings()> storeSettings, DirectThermometerReports &state) override;
};

} // namespace kv
