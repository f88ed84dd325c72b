#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace kv::test {

/** The device zone, locale and first weekday every test process starts with. */
inline constexpr const char *pinnedTimeZone = "America/New_York";
inline constexpr const char *pinnedLocale = "en_US.UTF-8";

/**
 * Names the device's zone for a run (`Pacific/Chatham`), as KELVARO_TEST_NOW names its moment: unset, the
 * device stands in the demo store's zone. A name the zone database does not hold stops the run.
 */
inline constexpr const char *deviceZoneVariable = "KELVARO_TEST_DEVICE_ZONE";

/** Pins the process environment; called by the shared test main before Qt starts. */
void pinProcessEnvironment();

/**
 * The kit's clock starts at the moment KELVARO_TEST_NOW names and runs on from there, for every environment
 * that has no clock of its own; unset, it is set first to today's date in the store at 10:00, so a run holds
 * at whatever hour it starts. A value that is not such a moment stops the run. Called by the shared test
 * main before other threads start.
 */
void pinProcessClock();

/**
 * Gives the process folders of its own: HOME (under which Qt's test mode keeps settings, data and
 * caches) and the XDG folders point into a fresh temporary folder, removed when the process ends,
 * and the app-group override is cleared so the group folder follows them. Test executables can
 * then run side by side. Called by the shared test main before Qt starts.
 */
void isolateProcessFolders();

/** Now by the kit's clock (the one KELVARO_TEST_NOW pins), in UTC: what a test compares the app's dates with. */
[[nodiscard]] QDateTime testNow();
/** Today in `zone` by the kit's clock. */
[[nodiscard]] QDate testToday(const QTimeZone &zone);
/** Today in the demo store's zone by the kit's clock (the device's may differ: KELVARO_TEST_DEVICE_ZONE). */
[[nodiscard]] QDate testToday();
/** The device's zone in force: KELVARO_TEST_DEVICE_ZONE's, or the one a test put in force. */
[[nodiscard]] QTimeZone testDeviceZone();

/** A fresh folder under the test's temporary root, removed when the process ends. */
QString makeTempDir(const QString &name);

/** Reads a file of the source tree, given relative to the project root; stops the run when it cannot. */
QByteArray readSourceFile(const QString &relativePath);

} // namespace kv::test
