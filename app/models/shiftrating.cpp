/*
 * Ties the members of a pending shift rating and of the finished rating to their JSON keys, and
 * turns the first into the second. Each table is built on the first call of its `jsonFields()` and
 * the same object is returned afterwards. A pending rating is read, copied by
 * `initWithShiftRatingPending`, completed with the employee's answer and then written through the
 * larger table.
 */
#include "models/shiftrating.h"

#include "models/mappedfields.h"

namespace kv::older {

const json::Fields<ShiftRatingPending> &ShiftRatingPending::jsonFields()
{
    using T = ShiftRatingPending;
    using D = WholeSecondsMillisecondsCodec;
    static const json::Fields<T> fields("ShiftRatingPending",
        {json::optional("employeeId", &T::employeeId), json::optional("shiftId", &T::shiftId),
            json::optional("clientId", &T::clientId), json::optional<D>("created", &T::created),
            json::optional("daypart", &T::daypart), json::optional("jobName", &T::jobName),
            json::optional<D>("shiftStart", &T::shiftStart), json::optional<D>("shiftEnd", &T::shiftEnd)});
    return fields;
}

ShiftRating ShiftRating::initWithShiftRatingPending(const ShiftRatingPending &pending)
{
    ShiftRating rating;
    // Assigning through the base reference copies the whole pending part at once, so a member
    // added to it later comes along; the rating's own members keep their defaults.
    static_cast<ShiftRatingPending &>(rating) = pending;
    return rating;
}

const json::Fields<ShiftRating> &ShiftRating::jsonFields()
{
    using T = ShiftRating;
    using B = ShiftRatingPending;
    using D = WholeSecondsMillisecondsCodec;
    // The table is typed by the derived struct, so the base's keys are listed again through
    // `inherited`; a key added to the pending table must be added here too.
    static const json::Fields<T> fields("ShiftRating",
        {json::optional("employeeId", inherited<T>(&B::employeeId)),
            json::optional("shiftId", inherited<T>(&B::shiftId)),
            json::optional("clientId", inherited<T>(&B::clientId)),
            json::optional<D>("created", inherited<T>(&B::created)),
            json::optional("daypart", inherited<T>(&B::daypart)), json::optional("jobName", inherited<T>(&B::jobName)),
            json::optional<D>("shiftStart", inherited<T>(&B::shiftStart)),
            json::optional<D>("shiftEnd", inherited<T>(&B::shiftEnd)), json::optional("rating", &T::rating),
            json::optional("reason", &T::reason), json::optional("notWorked", &T::notWorked)});
    return fields;
}

} // namespace kv::older
