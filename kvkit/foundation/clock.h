#pragma once

// The kit's clock (Instant::now(), over the device environment in force) read as Qt's date types, for code
// that works in QDateTime and QDate: every read of "now" goes through the one clock, which tests pin.

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace kv {

/** Now by the kit's clock, in UTC. */
[[nodiscard]] QDateTime clockNowUtc();
/** Now by the kit's clock, in the device's zone. */
[[nodiscard]] QDateTime clockNowOnDevice();
/** Now by the kit's clock, in milliseconds since 1970. */
[[nodiscard]] qint64 clockMSecsSinceEpoch();
/** Today in the device's zone by the kit's clock. */
[[nodiscard]] QDate clockToday();
/** Today in `zone` by the kit's clock. */
[[nodiscard]] QDate clockToday(const QTimeZone &zone);

/**
 * Names the moment a run starts at, for tests and demonstrations that must read one day whatever the
 * machine's: an ISO local date and time in the demo store's zone (`2027-03-14T10:00`). Unset: the real clock.
 */
inline constexpr const char *pinnedNowVariable = "KELVARO_TEST_NOW";
/** The zone the pinned moment is read in. */
inline constexpr const char *pinnedNowTimeZone = "America/New_York";

/**
 * When KELVARO_TEST_NOW is set, the kit's clock starts at the moment it names and runs on from there, for
 * every environment that has no clock of its own; a value that is not such a moment stops the process.
 * Called before other threads start.
 */
void pinClockFromEnvironment();

/** The device's zone as Qt's: the system's when Qt does not know its name. */
[[nodiscard]] QTimeZone deviceQTimeZone();

} // namespace kv
