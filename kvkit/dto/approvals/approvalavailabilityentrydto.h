#pragma once

#include "dto/calendar/weekday.h"
#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** An employee's availability for one day part on one weekday, as current or as asked for. */
struct ApprovalAvailabilityEntryDTO {
    std::int64_t requestId = 0;
    /** The store's day part the entry is for. */
    std::int64_t shiftId = 0;
    WeekDay dayOfWeek = WeekDay::mon;
    /** "HH:mm"; matters only when `limited`. */
    QString limitedTime;
    /** False: available for the whole day part; true: only before or after `limitedTime`. */
    bool limited = false;
    /** With `limited`: available before `limitedTime` (true) or after it (false). */
    bool before = false;

    static const json::Fields<ApprovalAvailabilityEntryDTO> &jsonFields();
};

} // namespace kv
