#pragma once

#include "dto/coding/json.h"
#include "dto/timeoff/timeoffrequesttype.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/** One time-off request (one or more days asked together) waiting in a manager's approval list. */
struct TimeOffApprovalsRequestSetDTO {
    std::int64_t id = 0;
    std::int64_t employeeId = 0;
    std::optional<std::int64_t> timeoffTypeId;
    double startDate = 0; ///< milliseconds since 1970-01-01T00:00:00Z
    double endDate = 0; ///< milliseconds since 1970-01-01T00:00:00Z
    QString startDateString;
    QString endDateString;
    std::optional<QString> reason;
    TimeOffRequestType requestType = TimeOffRequestType::unpaid;
    /** "PendingApproval", "Approved" or "Denied"; anything else matches none. */
    std::optional<QString> currentStatus;
    double timeStamp = 0; ///< milliseconds since 1970-01-01T00:00:00Z
    /** Ids of the covered store shifts; absent for a request by time range. */
    std::optional<std::vector<std::int64_t>> clientShifts;

    /** The request still waits for a decision (status exactly "PendingApproval"). */
    [[nodiscard]] bool isPendingApproval() const;

    static const json::Fields<TimeOffApprovalsRequestSetDTO> &jsonFields();
};

} // namespace kv
