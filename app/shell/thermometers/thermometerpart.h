#pragma once

#include "thermometers/kvtempservice.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

namespace thermometer {

/** The store's thermometer settings as the session holds them ("bluetooth_thermometer_..."). */
struct StoreSettings {
    std::optional<QString> scale;
    std::optional<QString> autoOffMinutes;
    std::optional<QString> sleepMinutes;
};

} // namespace thermometer

/**
 * What the app asks of the thermometers' radio, a part of its own (part/) loaded on the first scan: the
 * app's start then loads none of Bluetooth's libraries. Only Qt Core types and the direct path's
 * interfaces cross, so the part links nothing of the app.
 */
class ThermometerPart {
public:
    virtual ~ThermometerPart() = default;

    /** The direct path's radio over Bluetooth LE, reporting to `state`, which outlives it. */
    [[nodiscard]] virtual std::unique_ptr<DirectThermometerLink> makeLink(
        std::function<thermometer::StoreSettings()> storeSettings, DirectThermometerReports &state)
        = 0;
};

} // namespace kv

// The part's metadata names the same text.
Q_DECLARE_INTERFACE(kv::ThermometerPart, "app.kelvaro.ThermometerPart/1.0")
