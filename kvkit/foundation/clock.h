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

/** The device's zone as Qt's: the system's when Qt does not know its name. */
[[nodiscard]] QTimeZone deviceQTimeZone();

} // namespace kv
