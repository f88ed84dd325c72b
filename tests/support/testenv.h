#pragma once

#include <QByteArray>
#include <QString>

namespace kv::test {

/** The device zone, locale and first weekday every test process starts with. */
inline constexpr const char *pinnedTimeZone = "America/New_York";
inline constexpr const char *pinnedLocale = "en_US.UTF-8";

/** Pins the process environment; called by the shared test main before Qt starts. */
void pinProcessEnvironment();

/** A fresh folder under the test's temporary root, removed when the process ends. */
QString makeTempDir(const QString &name);

/** Reads a file of the source tree, given relative to the project root. */
QByteArray readSourceFile(const QString &relativePath);

} // namespace kv::test
