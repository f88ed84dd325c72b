#pragma once

#include "dto/approvals/approvalavailabilitydto.h"
#include "dto/approvals/approvaltradedto.h"
#include "dto/approvals/imageapprovaldto.h"
#include "dto/coding/json.h"

#include <optional>
#include <vector>

namespace kv {

/** The manager's approval list: trades, profile photos and availability changes waiting for a decision. */
struct RequestsForApprovalDTO {
    std::optional<std::vector<ApprovalTradeDTO>> trades;
    std::optional<std::vector<ImageApprovalDTO>> imageApprovals;
    std::optional<std::vector<ApprovalAvailabilityDTO>> availabilityRequests;

    /** A list whose three lists are present and empty. */
    [[nodiscard]] static RequestsForApprovalDTO emptyRequests();

    static const json::Fields<RequestsForApprovalDTO> &jsonFields();
};

} // namespace kv
