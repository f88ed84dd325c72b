#pragma once

// Shared by the date tests: named device environments and wall-clock helpers that use Qt's own
// zone database, so expectations do not come from the code under test.

#include "foundation/deviceenvironment.h"
#include "foundation/instant.h"

#include <QDateTime>
#include <QTimeZone>

#include <optional>
#include <ostream>
#include <string>

namespace kv::test {

/** A device environment pinned for one test; the clock is fixed when `now` is given. */
inline DeviceEnvironment device(
    const char *zone, const char *locale, int firstWeekday = 0, std::optional<Instant> now = std::nullopt)
{
    DeviceEnvironment env;
    env.timeZoneId = QString::fromLatin1(zone);
    env.localeId = QString::fromLatin1(locale);
    env.firstWeekday = firstWeekday;
    if (now)
        env.clock = fixedClock(*now);
    return env;
}

/** The instant at which the wall clock of `zone` reads the given time. */
inline Instant wall(const char *zone, int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    const QDateTime dt(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone(QByteArray(zone)));
    return Instant{double(dt.toMSecsSinceEpoch()) / 1000.0};
}

inline Instant utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return wall("UTC", y, mo, d, h, mi, s);
}

/** "2024-03-07 21:05:00.000 +01:00" in `zone`, for readable failures. */
inline std::string show(Instant t, const char *zone)
{
    const QDateTime dt
        = QDateTime::fromMSecsSinceEpoch(qint64(t.secondsSince1970 * 1000.0), QTimeZone(QByteArray(zone)));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz t")).toStdString();
}

} // namespace kv::test

namespace kv {
inline void PrintTo(const Instant &t, std::ostream *os)
{
    *os << test::show(t, "UTC") << " (" << t.secondsSince1970 << ")";
}
} // namespace kv
