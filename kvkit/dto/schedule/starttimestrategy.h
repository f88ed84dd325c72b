#pragma once

#include "dto/coding/json.h"

namespace kv {

/**
 * Up to which point the notice of a posted-schedule change is counted. On the wire a text:
 * exactly "SHIFT_START_DATE" is shiftStartDate, every other text workWeekStart.
 */
enum class StartTimeStrategy {
    shiftStartDate = 0, ///< "SHIFT_START_DATE": up to the start of the changed shift
    workWeekStart = 1, ///< "WORK_WEEK_START": up to the start of the store's work week holding the shift
};

} // namespace kv

template <> struct kv::json::Codec<kv::StartTimeStrategy> {
    static kv::StartTimeStrategy decode(const Value &v, Decoder &d);
    static void encode(const kv::StartTimeStrategy &v, Writer &w);
    static void describe(const kv::StartTimeStrategy &v, QString &out, bool nested);
};
