#pragma once

#include "dto/approvals/approvalavailabilityentrydto.h"
#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/**
 * An employee's request to change the weekly availability, waiting for approval. A day part of a
 * weekday without an entry counts as not available that day.
 */
struct ApprovalAvailabilityDTO {
    std::int64_t requestId = 0;
    std::int64_t employeeId = 0;
    /** "yyyy-MM-dd'T'HH:mm", kept as received. */
    QString creationDate;
    std::optional<QString> reason;
    /** The availability in force now. */
    std::optional<std::vector<ApprovalAvailabilityEntryDTO>> current;
    /** The availability asked for. */
    std::optional<std::vector<ApprovalAvailabilityEntryDTO>> pending;

    static const json::Fields<ApprovalAvailabilityDTO> &jsonFields();
};

} // namespace kv
