#pragma once

#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kv {

/** One shift as the widget shows it: every text ready, in the store's zone. */
struct SGWShiftVM {
    std::int64_t shiftId = 0;
    std::int64_t clientId = 0;
    QString dayInMonth; ///< "d"
    QString dayInWeek; ///< "EEE"
    QString formattedDate; ///< "EEE, MMM d"
    QString upcommingStr; ///< the time until the start, from the entry's instant
    Instant start; ///< the start: the store's wall clock in the store's zone
    QString jobInfo;
    QString displayTime; ///< "h:mm a", or start and end

    bool operator==(const SGWShiftVM &) const = default;
};

/** One timeline entry of the widget: what it shows from `date` on. */
struct MyScheduleShiftsEntry {
    enum class State { shifts, notLoggedIn };

    Instant date;
    QString storeName;
    State state = State::shifts;
    /** The shifts still ahead at `date`, soonest first (with State::shifts; may be empty). */
    std::vector<SGWShiftVM> shifts;

    bool operator==(const MyScheduleShiftsEntry &) const = default;
};

/** The entries of one timeline request and when the widget asks for the next one. */
struct WidgetTimeline {
    enum class ReloadPolicy { atEnd, after };

    std::vector<MyScheduleShiftsEntry> entries;
    ReloadPolicy policy = ReloadPolicy::atEnd;
    /** With ReloadPolicy::after: the instant of the next request. */
    Instant reloadAfter;
};

} // namespace kv
