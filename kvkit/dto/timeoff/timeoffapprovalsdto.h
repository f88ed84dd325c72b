#pragma once

#include "dto/coding/json.h"
#include "dto/timeoff/timeoffapprovallookupdtos.h"
#include "dto/timeoff/timeoffapprovalsrequestsetdto.h"
#include "dto/timeoff/timeofftypeinfodto.h"

#include <optional>
#include <vector>

namespace kv {

/** A manager's time-off approval list: the requests and the lookup tables they refer to. */
struct TimeOffApprovalsDTO {
    std::optional<std::vector<TimeOffApprovalsRequestSetDTO>> requestSets;
    std::optional<std::vector<TimeOffApprovalsEmployeeDTO>> employees;
    std::optional<std::vector<TimeOffApprovalsShiftDTO>> shifts;
    std::optional<std::vector<TimeOffTypeInfoDTO>> timeOffTypeInfo;
    std::optional<std::vector<TimeOffApprovalsJobDTO>> jobs;

    static const json::Fields<TimeOffApprovalsDTO> &jsonFields();
};

} // namespace kv
