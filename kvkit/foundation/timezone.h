#pragma once

#include "foundation/instant.h"

#include <QString>

#include <optional>

namespace kv {

/** A time zone known to the kit's zone database, kept as its identifier. */
class TimeZone {
public:
    /** The zone of an IANA name ("America/Chicago") or custom offset id ("GMT+05:30"); none when it names no zone. */
    [[nodiscard]] static std::optional<TimeZone> named(const QString &identifier);
    /** The zone of a common abbreviation ("EST", "CET", "GMT"); none for an abbreviation the kit does not know. */
    [[nodiscard]] static std::optional<TimeZone> fromAbbreviation(const QString &abbreviation);
    /** The zone of the device environment in force. */
    [[nodiscard]] static TimeZone device();
    /** "UTC". */
    [[nodiscard]] static TimeZone utc();
    /** A fixed offset from GMT; offset 0 is "GMT". */
    [[nodiscard]] static TimeZone fixedOffset(int secondsFromGMT);

    [[nodiscard]] const QString &identifier() const { return m_id; }
    /** The offset from UTC in force at `at` (daylight saving included). */
    [[nodiscard]] int secondsFromGMT(Instant at) const;
    [[nodiscard]] bool isDaylightSavingTime(Instant at) const;

    bool operator==(const TimeZone &) const = default;

private:
    explicit TimeZone(QString id) : m_id(std::move(id)) {}
    QString m_id;
};

} // namespace kv
