/*
 * Puts off loading the Bluetooth part until the first scan that has a state to report to, then
 * forwards each call to the radio it made.
 */
#include "shell/devicelinks/thermometerpartlink.h"

#include "shell/devicelinks/devicepart.h"

namespace kv {

ThermometerPartLink::ThermometerPartLink(std::function<thermometer::StoreSettings()> storeSettings)
    : m_storeSettings(std::move(storeSettings))
{
}

ThermometerPartLink::~ThermometerPartLink() = default;

void ThermometerPartLink::reportTo(DirectThermometerReports &state)
{
    m_state = &state;
}

void ThermometerPartLink::startScanning()
{
    // The flag is set before the load, so a failed load is not repeated; a scan before reportTo
    // leaves it clear, and a later one can still load.
    if (!m_loaded && m_state) {
        m_loaded = true;
        if (auto *part = devicePart<ThermometerPart>(QStringLiteral(KV_THERMOMETER_PART)))
            m_radio = part->makeLink(m_storeSettings, *m_state);
    }
    if (m_radio)
        m_radio->startScanning();
}

void ThermometerPartLink::stopScanning()
{
    if (m_radio)
        m_radio->stopScanning();
}

void ThermometerPartLink::disconnectAll()
{
    if (m_radio)
        m_radio->disconnectAll();
}

void ThermometerPartLink::stayAwake()
{
    if (m_radio)
        m_radio->stayAwake();
}

} // namespace kv
