#pragma once

#include <compare>

namespace kv {

/** A point on the absolute time line, kept as seconds since 1970-01-01T00:00:00Z. */
struct Instant {
    /** Seconds from 1970-01-01T00:00:00Z to 2001-01-01T00:00:00Z, the platform's reference date. */
    static constexpr double referenceDateOffset = 978307200.0;

    double secondsSince1970 = 0;

    [[nodiscard]] static constexpr Instant fromSecondsSince1970(double s) { return Instant{s}; }
    [[nodiscard]] static constexpr Instant fromReferenceSeconds(double s) { return Instant{s + referenceDateOffset}; }
    [[nodiscard]] static constexpr Instant fromMilliseconds(double ms) { return Instant{ms / 1000.0}; }
    /** The current moment by the clock of the device environment in force (DeviceEnvironment). */
    [[nodiscard]] static Instant now();

    [[nodiscard]] constexpr double secondsSinceReferenceDate() const { return secondsSince1970 - referenceDateOffset; }
    /** ICU's UDate: milliseconds since 1970. */
    [[nodiscard]] constexpr double toUDate() const { return secondsSince1970 * 1000.0; }
    [[nodiscard]] static constexpr Instant fromUDate(double udate) { return Instant{udate / 1000.0}; }

    [[nodiscard]] constexpr Instant addingSeconds(double s) const { return Instant{secondsSince1970 + s}; }
    /** Seconds from `other` to this instant. */
    [[nodiscard]] constexpr double secondsSince(Instant other) const
    {
        return secondsSince1970 - other.secondsSince1970;
    }

    constexpr auto operator<=>(const Instant &) const = default;
};

} // namespace kv
