#pragma once

#include "foundation/instant.h"

#include <QString>

#include <functional>
#include <memory>

namespace kv {

/**
 * What the date toolbox reads from the device: its time zone, locale, first weekday and clock.
 * One value is in force for the whole process; the system's by default, a pinned one in tests
 * (ScopedDeviceEnvironment).
 */
struct DeviceEnvironment {
    QString timeZoneId; ///< IANA name of the device zone
    QString localeId; ///< ICU locale id: "en_US", "de_DE", "th_TH@calendar=buddhist"
    int firstWeekday = 0; ///< 1 = Sunday ... 7 = Saturday; 0 = the locale's own
    std::function<Instant()> clock; ///< empty: the system clock

    [[nodiscard]] Instant now() const;

    /** The environment in force. Never null. */
    [[nodiscard]] static std::shared_ptr<const DeviceEnvironment> current();
    /** The environment of the running system: TZ, LANG/LC_ALL as ICU reads them, the real clock. */
    [[nodiscard]] static DeviceEnvironment system();
    [[nodiscard]] static Instant systemNow();
};

/** Puts an environment in force until the object goes away, then restores the previous one. */
class ScopedDeviceEnvironment {
public:
    explicit ScopedDeviceEnvironment(DeviceEnvironment environment);
    ~ScopedDeviceEnvironment();
    ScopedDeviceEnvironment(const ScopedDeviceEnvironment &) = delete;
    ScopedDeviceEnvironment &operator=(const ScopedDeviceEnvironment &) = delete;

private:
    std::shared_ptr<const DeviceEnvironment> m_previous;
};

/** A clock that always reads `at`. */
[[nodiscard]] std::function<Instant()> fixedClock(Instant at);

} // namespace kv
