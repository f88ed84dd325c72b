/*
 * Creates the Bluetooth link and gives it the object it reports to before the caller, who becomes
 * its owner, receives it.
 */
#include "thermometers/part/bluetooththermometerpart.h"

#include "thermometers/bluetooththermometerlink.h"

namespace kv {

std::unique_ptr<DirectThermometerLink> BluetoothThermometerPart::makeLink(
    std::function<thermometer::StoreSettings()> storeSettings, DirectThermometerReports &state)
{
    auto link = std::make_unique<BluetoothThermometerLink>(std::move(storeSettings));
    link->reportTo(state);
    return link;
}

} // namespace kv
