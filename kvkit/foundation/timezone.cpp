/*
 * Turns identifiers, abbreviations and plain offsets into zone values that hold nothing but an
 * identifier. Identifiers from the device and from the abbreviation table pass through named(),
 * which refuses those the zone database does not know; utc() and fixedOffset() form their own and
 * skip that check. The two queries look the identifier up on each call, so a TimeZone value never
 * owns an ICU object.
 */
#include "foundation/timezone.h"

#include "foundation/deviceenvironment.h"
#include "foundation/icusupport_p.h"

#include <utility>

namespace kv {

std::optional<TimeZone> TimeZone::named(const QString &identifier)
{
    if (identifier.isEmpty() || !icu_support::isKnownZone(identifier))
        return std::nullopt;
    return TimeZone(identifier);
}

std::optional<TimeZone> TimeZone::fromAbbreviation(const QString &abbreviation)
{
    // The abbreviations the platform's zone type has always resolved, with their usual zones.
    static constexpr std::pair<const char16_t *, const char16_t *> table[] = {
        {u"ADT", u"America/Halifax"},
        {u"AKDT", u"America/Juneau"},
        {u"AKST", u"America/Juneau"},
        {u"ART", u"America/Argentina/Buenos_Aires"},
        {u"AST", u"America/Halifax"},
        {u"BDT", u"Asia/Dhaka"},
        {u"BRST", u"America/Sao_Paulo"},
        {u"BRT", u"America/Sao_Paulo"},
        {u"BST", u"Europe/London"},
        {u"CAT", u"Africa/Harare"},
        {u"CDT", u"America/Chicago"},
        {u"CEST", u"Europe/Paris"},
        {u"CET", u"Europe/Paris"},
        {u"CLST", u"America/Santiago"},
        {u"CLT", u"America/Santiago"},
        {u"COT", u"America/Bogota"},
        {u"CST", u"America/Chicago"},
        {u"EAT", u"Africa/Addis_Ababa"},
        {u"EDT", u"America/New_York"},
        {u"EEST", u"Europe/Istanbul"},
        {u"EET", u"Europe/Istanbul"},
        {u"EST", u"America/New_York"},
        {u"GMT", u"GMT"},
        {u"GST", u"Asia/Dubai"},
        {u"HKT", u"Asia/Hong_Kong"},
        {u"HST", u"Pacific/Honolulu"},
        {u"ICT", u"Asia/Bangkok"},
        {u"IRST", u"Asia/Tehran"},
        {u"IST", u"Asia/Kolkata"},
        {u"JST", u"Asia/Tokyo"},
        {u"KST", u"Asia/Seoul"},
        {u"MDT", u"America/Denver"},
        {u"MSD", u"Europe/Moscow"},
        {u"MSK", u"Europe/Moscow"},
        {u"MST", u"America/Denver"},
        {u"NDT", u"America/St_Johns"},
        {u"NST", u"America/St_Johns"},
        {u"NZDT", u"Pacific/Auckland"},
        {u"NZST", u"Pacific/Auckland"},
        {u"PDT", u"America/Los_Angeles"},
        {u"PET", u"America/Lima"},
        {u"PHT", u"Asia/Manila"},
        {u"PKT", u"Asia/Karachi"},
        {u"PST", u"America/Los_Angeles"},
        {u"SGT", u"Asia/Singapore"},
        {u"UTC", u"UTC"},
        {u"WAT", u"Africa/Lagos"},
        {u"WEST", u"Europe/Lisbon"},
        {u"WET", u"Europe/Lisbon"},
        {u"WIT", u"Asia/Jakarta"},
    };
    // The match is exact and case-sensitive, so "est" finds nothing. A hit gives a region, not a
    // fixed offset: "EST" becomes America/New_York, which is four hours behind GMT in July, not
    // five.
    for (const auto &[abbr, id] : table)
        if (abbreviation == QStringView(abbr))
            return named(QString::fromUtf16(id));
    return std::nullopt;
}

TimeZone TimeZone::device()
{
    const auto env = DeviceEnvironment::current();
    // An empty or unknown device zone falls back to GMT, so callers need not handle a missing
    // zone.
    if (auto zone = named(env->timeZoneId))
        return *zone;
    return fixedOffset(0);
}

TimeZone TimeZone::utc()
{
    return TimeZone(QStringLiteral("UTC"));
}

TimeZone TimeZone::fixedOffset(int secondsFromGMT)
{
    // Equality compares identifiers, so this "GMT" zone and the "UTC" of utc() are unequal
    // although both have offset zero.
    if (secondsFromGMT == 0)
        return TimeZone(QStringLiteral("GMT"));
    // The sign is taken off first so that quotient and remainder stay positive; seconds beyond a
    // whole minute are dropped. 19800 gives 330 minutes and "GMT+05:30", -12600 gives "GMT-03:30".
    const int minutes = (secondsFromGMT < 0 ? -secondsFromGMT : secondsFromGMT) / 60;
    return TimeZone(QStringLiteral("GMT%1%2:%3")
                        .arg(secondsFromGMT < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                        .arg(minutes % 60, 2, 10, QLatin1Char('0')));
}

int TimeZone::secondsFromGMT(Instant at) const
{
    const auto zone = icu_support::createZone(m_id);
    if (!zone)
        return 0;
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false argument says that the time is UTC, not local. ICU answers in milliseconds: New
    // York in July has raw -18000000 and dst 3600000, which makes -14400 seconds.
    zone->getOffset(at.toUDate(), false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

bool TimeZone::isDaylightSavingTime(Instant at) const
{
    const auto zone = icu_support::createZone(m_id);
    if (!zone)
        return false;
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(at.toUDate(), false, raw, dst, status);
    return U_SUCCESS(status) && dst != 0;
}

} // namespace kv
