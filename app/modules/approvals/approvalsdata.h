#pragma once

#include "dto/approvals/approvaltradedto.h"
#include "dto/approvals/imageapprovaldto.h"
#include "dto/approvals/requestsforapprovaldto.h"
#include "dto/availability/availabilityentrydto.h"
#include "dto/schedule/employeedto.h"
#include "dto/timeoff/timeoffapprovalsdto.h"
#include "dto/wellness/wellnessassessmentdto.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kv {

/**
 * What one load of the approval inbox brought: everything that waits for the manager's decision and
 * the look-ups its rows and detail screens read. Every detail screen gets a copy and never writes it back.
 */
struct ApprovalsData {
    /** Effective-date availability entries waiting for approval; empty when the load is switched off. */
    std::vector<AvailabilityEntryDTO> pendingApprovals;
    RequestsForApprovalDTO requestsForApproval;
    TimeOffApprovalsDTO timeOffApprovals;
    /** The latest wellness assessment per user id (decimal text); empty without the wellness survey. */
    std::map<QString, WellnessAssessmentDTOPtr> wellnessAssessment;
    /** Users who gave no consent to the wellness survey; absent without the survey. */
    std::optional<std::vector<std::int64_t>> wellnessSurveyNoConsentGiven;
    std::vector<std::shared_ptr<const EmployeeDTO>> employees;
};

/** One row of the inbox: a time-off request set, a trade, a profile photo or an availability change. */
struct ApprovalItemType {
    enum class Kind { timeOff = 0, trade = 1, image = 2, vxqAvailability = 3 };
    std::variant<TimeOffApprovalsRequestSetDTO, ApprovalTradeDTO, ImageApprovalDTO, AvailabilityEntryDTO> payload;

    [[nodiscard]] Kind kind() const { return static_cast<Kind>(payload.index()); }
    /** The row's server key: the request set, trade, photo preference or entry id. */
    [[nodiscard]] std::int64_t keyId() const;
    /** Tells rows apart: equal for the same kind and key, different across kinds for equal keys. */
    [[nodiscard]] QString id() const;
};

} // namespace kv
