#include "foundation/zoneoffsetspan_p.h"

#include "foundation/icusupport_p.h"

#include <unicode/basictz.h>
#include <unicode/tztrans.h>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace kv::icu_support {

namespace {

struct Span {
    UDate from = 0;
    UDate until = 0;
    int32_t offset = 0;
};

/** The span holding the time, from the zone's transitions; none when it cannot tell them. */
std::optional<Span> spanAt(UDate date, const icu::TimeZone &zone)
{
    const auto *basic = dynamic_cast<const icu::BasicTimeZone *>(&zone);
    if (!basic)
        return std::nullopt;
    const auto offset = zoneOffsetAt(date, zone);
    if (!offset)
        return std::nullopt;
    // The offset at a transition is already the new one, so a span runs from one up to the next.
    icu::TimeZoneTransition transition;
    const UDate from = basic->getPreviousTransition(date, true, transition) ? transition.getTime() : -HUGE_VAL;
    const UDate until = basic->getNextTransition(date, false, transition) ? transition.getTime() : HUGE_VAL;
    if (!(from <= date && date < until))
        return std::nullopt;
    return Span{from, until, *offset};
}

/**
 * The spans found so far, for each zone. Every calendar and formatter holds a copy of its zone, and
 * a copy builds its list of transitions anew on its first lookup, which costs far more than the
 * lookup: the copy kept here builds it once.
 */
struct SpanCache {
    struct Zone {
        std::shared_ptr<icu::TimeZone> zone;
        std::vector<Span> spans;
    };
    std::mutex mutex;
    QHash<QString, Zone> zones;
};

SpanCache &spanCache()
{
    static SpanCache cache;
    return cache;
}

std::optional<Span> knownSpanAt(UDate date, const icu::TimeZone &zone)
{
    icu::UnicodeString id;
    zone.getID(id);
    const QString key = fromIcu(id);
    auto &cache = spanCache();
    std::lock_guard lock(cache.mutex);
    if (cache.zones.size() >= 64 && !cache.zones.contains(key))
        cache.zones.clear();
    SpanCache::Zone &known = cache.zones[key];
    if (!known.zone)
        known.zone.reset(zone.clone());
    if (*known.zone != zone) // another zone under the same name: asked itself
        return spanAt(date, zone);
    for (const Span &span : known.spans)
        if (span.from <= date && date < span.until)
            return span;
    const auto span = spanAt(date, *known.zone);
    if (span) {
        if (known.spans.size() >= 64)
            known.spans.clear();
        known.spans.push_back(*span);
    }
    return span;
}

} // namespace

std::optional<int32_t> zoneOffsetAt(UDate date, const icu::TimeZone &zone)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    zone.getOffset(date, false, raw, dst, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return raw + dst;
}

std::optional<int32_t> ZoneOffsetSpan::offsetAt(UDate date, const icu::TimeZone &zone)
{
    if (date >= m_from && date < m_until)
        return m_offset;
    if (moveTo(date, zone))
        return m_offset;
    // A zone without a list of transitions is asked each time.
    return zoneOffsetAt(date, zone);
}

bool ZoneOffsetSpan::steady(UDate from, UDate until, const icu::TimeZone &zone)
{
    if (!(from >= m_from && until < m_until) && !moveTo(from, zone))
        return false;
    return from >= m_from && until < m_until;
}

bool ZoneOffsetSpan::moveTo(UDate date, const icu::TimeZone &zone)
{
    m_until = m_from; // empty unless the lookup succeeds
    if (!std::isfinite(date))
        return false;
    // The last known span that starts at or before the time holds it, if any does: spans do not overlap.
    auto after = std::upper_bound(
        m_known.begin(), m_known.end(), date, [](UDate d, const Known &known) { return d < known.from; });
    if (after != m_known.begin() && date < std::prev(after)->until) {
        const Known &known = *std::prev(after);
        m_from = known.from;
        m_until = known.until;
        m_offset = known.offset;
        return true;
    }
    const auto span = knownSpanAt(date, zone);
    if (!span)
        return false;
    m_from = span->from;
    m_until = span->until;
    m_offset = span->offset;
    if (m_known.size() >= 256) {
        m_known.clear();
        after = m_known.end();
    }
    m_known.insert(after, Known{m_from, m_until, m_offset});
    return true;
}

} // namespace kv::icu_support
