#pragma once

#include <QObject>
#include <QString>

namespace kv {

/**
 * The device part in the file `fileName`, loaded on its first call: installed, beside the app's
 * libraries; else where this build made it. None when it cannot be loaded (said once in the log). Parts
 * hold the code that links a device library (Bluetooth, the iCalendar reader), so that a start that uses
 * none of them loads none of those libraries.
 */
[[nodiscard]] QObject *loadDevicePart(const QString &fileName);

/** The part's interface `Part`; none when it cannot be loaded or is not one. */
template <class Part> [[nodiscard]] Part *devicePart(const QString &fileName)
{
    return qobject_cast<Part *>(loadDevicePart(fileName));
}

} // namespace kv
