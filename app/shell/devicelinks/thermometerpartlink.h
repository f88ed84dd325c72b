#pragma once

#include "thermometers/thermometerpart.h"

#include <functional>
#include <memory>

namespace kv {

/**
 * The direct path's radio as the app holds it: the thermometer part's Bluetooth LE link, loaded on the
 * first scan, so a start that looks for no thermometer loads none of Bluetooth's libraries. Until then
 * (and without the part) there is nothing to stop, disconnect or keep awake.
 */
class ThermometerPartLink final : public DirectThermometerLink {
public:
    explicit ThermometerPartLink(std::function<thermometer::StoreSettings()> storeSettings);
    ~ThermometerPartLink() override;
    ThermometerPartLink(const ThermometerPartLink &) = delete;
    ThermometerPartLink &operator=(const ThermometerPartLink &) = delete;

    /** The direct path's state the radio reports to, once made; not owned, and it outlives this link. */
    void reportTo(DirectThermometerReports &state);

    void startScanning() override;
    void stopScanning() override;
    void disconnectAll() override;
    void stayAwake() override;

private:
    std::function<thermometer::StoreSettings()> m_storeSettings;
    DirectThermometerReports *m_state = nullptr;
    std::unique_ptr<DirectThermometerLink> m_radio;
    bool m_loaded = false;
};

} // namespace kv
