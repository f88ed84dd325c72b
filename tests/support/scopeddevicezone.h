#pragma once

#include "foundation/deviceenvironment.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace kv::test {

/**
 * Puts a device environment in force for the scope, its zone also as TZ, which Qt's local time (QML's Date
 * among it) and the C library read: the kit's zone alone would leave them in the run's zone. A test that
 * needs the device in one zone, whatever KELVARO_TEST_DEVICE_ZONE names, holds one. Both come back after.
 */
class ScopedDeviceZone {
public:
    explicit ScopedDeviceZone(DeviceEnvironment device) : m_previousTz(qgetenv("TZ")), m_device(inForce(device)) {}
    /** The environment in force with its zone moved to `zone` (an IANA name). */
    explicit ScopedDeviceZone(const QString &zone) : ScopedDeviceZone(movedTo(zone)) {}
    ~ScopedDeviceZone()
    {
        if (m_previousTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_previousTz);
        tzset();
    }
    ScopedDeviceZone(const ScopedDeviceZone &) = delete;
    ScopedDeviceZone &operator=(const ScopedDeviceZone &) = delete;

private:
    static DeviceEnvironment movedTo(const QString &zone)
    {
        DeviceEnvironment device = *DeviceEnvironment::current();
        device.timeZoneId = zone;
        return device;
    }

    static DeviceEnvironment inForce(DeviceEnvironment device)
    {
        qputenv("TZ", device.timeZoneId.toUtf8());
        tzset();
        return device;
    }

    QByteArray m_previousTz;
    ScopedDeviceEnvironment m_device;
};

} // namespace kv::test
