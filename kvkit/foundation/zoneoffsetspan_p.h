#pragma once

// Private to the foundation library, like icusupport_p.h.

#include <unicode/timezone.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::icu_support {

/** The zone's whole offset (standard and daylight) at the time, in milliseconds; none on failure. */
[[nodiscard]] std::optional<int32_t> zoneOffsetAt(UDate date, const icu::TimeZone &zone);

/**
 * A time between two transitions of a zone, with the offset the zone keeps there. The instants of
 * a list mostly fall between the same two transitions, so one lookup serves them all; asked about
 * a time outside it, it moves to the span of that time. Empty until first asked; clear it when the
 * zone changes.
 */
class ZoneOffsetSpan {
public:
    /** The zone's whole offset (standard and daylight) at the time, in milliseconds; none on failure. */
    [[nodiscard]] std::optional<int32_t> offsetAt(UDate date, const icu::TimeZone &zone);
    /** Whether the zone keeps one offset from `from` up to `until`. */
    [[nodiscard]] bool steady(UDate from, UDate until, const icu::TimeZone &zone);
    void clear() { *this = {}; }

private:
    /** Moves to the span holding the time; false when the zone cannot tell its transitions. */
    bool moveTo(UDate date, const icu::TimeZone &zone);

    struct Known {
        UDate from = 0;
        UDate until = 0;
        int32_t offset = 0;
    };

    UDate m_from = 0;
    UDate m_until = 0; // the next transition; the span is empty while it is not after m_from
    int32_t m_offset = 0;
    // The spans this one moved to, by their start: instants spread over years (birth dates, a
    // history) come back to a few dozen spans, found here without asking the zone's cache.
    std::vector<Known> m_known;
};

} // namespace kv::icu_support
