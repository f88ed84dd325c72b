/*
 * Turns zone ids, locale ids and skeletons into ICU objects and patterns, and caches them for the
 * whole process. Zones and calendars leave the caches as clones, so a caller may change what it
 * gets without touching the prototype. Each cache has its own mutex, and no two of them are held
 * together: createCalendar() gives up its lock before it asks createZone().
 */
#include "foundation/icusupport_p.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>

#include <QHash>

#include <mutex>

namespace kv::icu_support {

namespace {

// Caches hold prototypes keyed by caller-supplied texts; past this size they start over,
// so arbitrary names cannot grow them without bound.
constexpr qsizetype cacheLimit = 512;

// Call it before an insertion and before taking a reference or iterator into the map, since it
// drops all entries at once: with 512 entries present, the next new one ends up alone.
template <class Map> void keepBounded(Map &map)
{
    if (map.size() >= cacheLimit)
        map.clear();
}

struct ZoneCache {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const icu::TimeZone>> known;
    QHash<QString, bool> unknown;
};

ZoneCache &zoneCache()
{
    static ZoneCache cache;
    return cache;
}

struct CalendarCache {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const icu::Calendar>> prototypes;
};

CalendarCache &calendarCache()
{
    static CalendarCache cache;
    return cache;
}

// The mutex covers the use of a generator as well as the lookup, because getBestPattern() is not
// const and the generators are shared, not cloned.
struct PatternCache {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<icu::DateTimePatternGenerator>> generators;
    QHash<QString, QString> patterns;
};

PatternCache &patternCache()
{
    static PatternCache cache;
    return cache;
}

std::unique_ptr<icu::Calendar> buildCalendar(CalendarType type, const QString &localeId, const icu::TimeZone &zone)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = toLocale(localeId);
    std::unique_ptr<icu::Calendar> cal;
    switch (type) {
    case CalendarType::localeDefault:
        cal.reset(icu::Calendar::createInstance(zone, locale, status));
        break;
    case CalendarType::gregorian:
        cal = std::make_unique<icu::GregorianCalendar>(zone, locale, status);
        break;
    case CalendarType::iso8601:
        // Set as a keyword, so the language and region of the locale stay as they were.
        locale.setKeywordValue("calendar", "iso8601", status);
        cal.reset(icu::Calendar::createInstance(zone, locale, status));
        break;
    }
    if (U_FAILURE(status) || !cal)
        return nullptr;
    applyWallTimeRules(*cal);
    return cal;
}

} // namespace

void normaliseSpaces(QString &text)
{
    text.replace(QChar(narrowNoBreakSpace), QLatin1Char(' '));
}

void normaliseSpaces(icu::UnicodeString &text)
{
    text.findAndReplace(icu::UnicodeString(narrowNoBreakSpace), icu::UnicodeString(u' '));
}

bool isKnownZone(const QString &id)
{
    {
        auto &cache = zoneCache();
        std::lock_guard lock(cache.mutex);
        if (cache.known.contains(id))
            return true;
        if (cache.unknown.contains(id))
            return false;
    }
    // The lock above ended with its block; createZone() takes the same mutex and would otherwise
    // deadlock. It also records the answer, so the next question about this id is met from the
    // cache.
    return createZone(id) != nullptr;
}

std::unique_ptr<icu::TimeZone> createZone(const QString &id)
{
    auto &cache = zoneCache();
    std::lock_guard lock(cache.mutex);
    if (const auto it = cache.known.constFind(id); it != cache.known.cend())
        return std::unique_ptr<icu::TimeZone>((*it)->clone());
    if (cache.unknown.contains(id))
        return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toIcu(id)));
    // For an id it does not know, ICU returns its "unknown" zone, which behaves like GMT, and not
    // null. Without this comparison a misspelt name would pass as a real zone.
    if (!zone || *zone == icu::TimeZone::getUnknown() || id.isEmpty()) {
        keepBounded(cache.unknown);
        cache.unknown.insert(id, true);
        return nullptr;
    }
    keepBounded(cache.known);
    cache.known.insert(id, std::shared_ptr<const icu::TimeZone>(zone->clone()));
    return zone;
}

void applyWallTimeRules(icu::Calendar &calendar)
{
    // Where clocks jump from 02:00 to 03:00, 02:30 becomes 03:00. ICU applies this option only to
    // a lenient calendar, so setLenient(true) below is part of the rule.
    calendar.setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar.setLenient(true);
}

std::unique_ptr<icu::Calendar> createCalendar(CalendarType type, const QString &localeId, const QString &zoneId)
{
    // For example "1|en_US|UTC" for a Gregorian calendar. A clone carries the time its prototype
    // was built at, so callers have to set their own.
    const QString key = QString::number(int(type)) + QLatin1Char('|') + localeId + QLatin1Char('|') + zoneId;
    auto &cache = calendarCache();
    {
        std::lock_guard lock(cache.mutex);
        if (const auto it = cache.prototypes.constFind(key); it != cache.prototypes.cend())
            return std::unique_ptr<icu::Calendar>((*it)->clone());
    }
    auto zone = createZone(zoneId);
    if (!zone)
        zone.reset(icu::TimeZone::getGMT()->clone());
    auto cal = buildCalendar(type, localeId, *zone);
    if (!cal)
        return nullptr;
    // The lock was free during the build, so two threads may have built the same calendar; the
    // later insertion simply replaces the earlier.
    std::lock_guard lock(cache.mutex);
    keepBounded(cache.prototypes);
    cache.prototypes.insert(key, std::shared_ptr<const icu::Calendar>(cal->clone()));
    return cal;
}

namespace {
// Call with the cache locked.
icu::DateTimePatternGenerator *generatorFor(PatternCache &cache, const QString &localeId)
{
    // Only a new locale may empty the map, and it must happen before the reference below is taken.
    // A generator that fails to build leaves a null entry, so the next call tries again. The
    // returned pointer holds only while the caller keeps the lock.
    if (!cache.generators.contains(localeId))
        keepBounded(cache.generators);
    auto &generator = cache.generators[localeId];
    if (!generator) {
        UErrorCode status = U_ZERO_ERROR;
        generator.reset(icu::DateTimePatternGenerator::createInstance(toLocale(localeId), status));
        if (U_FAILURE(status))
            generator.reset();
    }
    return generator.get();
}
} // namespace

QString dateTimeGlue(const QString &localeId)
{
    auto &cache = patternCache();
    std::lock_guard lock(cache.mutex);
    if (auto *generator = generatorFor(cache, localeId)) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString glue = generator->getDateTimeFormat(UDAT_SHORT, status);
        if (U_SUCCESS(status) && !glue.isEmpty())
            return fromIcu(glue);
    }
    return QStringLiteral("{1}, {0}");
}

QString bestPattern(const QString &skeleton, const QString &localeId)
{
    const QString key = skeleton + QLatin1Char('|') + localeId;
    auto &cache = patternCache();
    std::lock_guard lock(cache.mutex);
    if (const auto it = cache.patterns.constFind(key); it != cache.patterns.cend())
        return *it;
    auto *generator = generatorFor(cache, localeId);
    QString pattern = skeleton;
    if (generator) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), UDATPG_MATCH_NO_OPTIONS, status);
        if (U_SUCCESS(status))
            pattern = fromIcu(best);
    }
    // A skeleton ICU could not resolve is stored as its own pattern, so it is not tried again
    // while the entry lasts.
    keepBounded(cache.patterns);
    cache.patterns.insert(key, pattern);
    return pattern;
}

} // namespace kv::icu_support
