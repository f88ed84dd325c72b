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
    /** The system's clock, or the one pinned in its place (pinSystemClock). */
    [[nodiscard]] static Instant systemNow();
    /**
     * For the rest of the process `clock` stands in for the system's: every environment without a clock of
     * its own reads it. The test main pins the day with it; call it before other threads start.
     */
    static void pinSystemClock(std::function<Instant()> clock);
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
/** A clock that reads `at` now and runs on from there at the real clock's pace. */
[[nodiscard]] std::function<Instant()> clockStartingAt(Instant at);

} // namespace kv
