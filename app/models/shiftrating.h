#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv::older {

/** The latest worked shift the server asks the employee to rate. Dates travel as whole seconds in milliseconds. */
struct ShiftRatingPending {
    std::optional<std::int64_t> employeeId;
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> clientId;
    std::optional<Instant> created;
    std::optional<QString> daypart;
    std::optional<QString> jobName;
    std::optional<Instant> shiftStart;
    std::optional<Instant> shiftEnd;

    static const json::Fields<ShiftRatingPending> &jsonFields();
};

/** The employee's rating of that shift; written with all eleven keys. */
struct ShiftRating : ShiftRatingPending {
    std::optional<std::int64_t> rating;
    std::optional<QString> reason;
    bool notWorked = false;

    /** A rating of the pending shift: its eight fields, no rating or reason yet, worked. */
    [[nodiscard]] static ShiftRating initWithShiftRatingPending(const ShiftRatingPending &pending);

    static const json::Fields<ShiftRating> &jsonFields();
};

} // namespace kv::older
