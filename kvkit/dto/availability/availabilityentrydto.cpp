/*
 * Describes how an availability entry maps to JSON, in one static table built on first use. The
 * keys marked optional are those whose members are std::optional, so the two must change together.
 * The threshold and the ranges are structures of their own, each with its own field table.
 */
#include "dto/availability/availabilityentrydto.h"

namespace kv {

const json::Fields<AvailabilityEntryDTO> &AvailabilityEntryDTO::jsonFields()
{
    using T = AvailabilityEntryDTO;
    static const json::Fields<T> fields("AvailabilityEntryDTO",
        {
            json::required("id", &T::id),
            json::required("effectiveDate", &T::effectiveDate),
            json::required("employeeId", &T::employeeId),
            json::required("clientId", &T::clientId),
            json::optional("managerId", &T::managerId),
            json::optional("reason", &T::reason),
            json::optional("submitDate", &T::submitDate),
            json::optional("approvalNote", &T::approvalNote),
            json::optional("approvalDate", &T::approvalDate),
            json::required("groupToken", &T::groupToken),
            json::required("current", &T::current),
            json::required("approvalStatus", &T::approvalStatus),
            json::optional("threshold", &T::threshold),
            json::required("ranges", &T::ranges),
        });
    return fields;
}

} // namespace kv
