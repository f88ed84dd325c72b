#pragma once

#include "foundation/pluginpart.h"

#include <QString>

namespace kv {

/**
 * The device part in the file `fileName` (the code that links a device library: Bluetooth, the iCalendar
 * reader), loaded on its first call from beside the app's libraries or where this build made it.
 */
template <class Part> [[nodiscard]] Part *devicePart(const QString &fileName)
{
    return pluginPart<Part>(
        QStringLiteral(KV_DEVICE_PARTS_INSTALLED "/") + fileName, QStringLiteral(KV_DEVICE_PARTS_BUILT "/") + fileName);
}

} // namespace kv
