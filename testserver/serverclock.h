#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace kv::testserver {

/** The demo store's zone, in which KELVARO_TEST_NOW names its moment. */
inline constexpr const char *demoStoreTimeZone = "America/New_York";

/**
 * Now by the server's clock: the real one, or, when KELVARO_TEST_NOW names a local date and time in the demo
 * store's zone ("2027-03-14T10:00"), that moment at the server's start, running on from there. Everything the
 * server dates by "now" reads this clock, so a test run pins the server's day as the test main pins the app's.
 */
[[nodiscard]] QDateTime serverNow();
[[nodiscard]] qint64 serverNowMSecs();
[[nodiscard]] qint64 serverNowSecs();
/**
 * For a test that needs one moment (an hour of the night, a due time still ahead): from now on the server's
 * clock reads `at` and runs on from there, until `unpinServerClock()` gives the run's clock back. Pinned before
 * the demo routes are registered, the demo store is built for that moment. Safe from any thread.
 */
void pinServerClock(const QDateTime &at);
void unpinServerClock();
/** Today in `zone` by the server's clock. */
[[nodiscard]] QDate serverToday(const QTimeZone &zone);
/** Today in the demo store's zone: the server's today wherever a route names no zone of its own. */
[[nodiscard]] QDate serverToday();

} // namespace kv::testserver
