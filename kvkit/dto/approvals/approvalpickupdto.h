#pragma once

#include "dto/approvals/approvaltradetype.h"
#include "dto/approvals/approvaltradeviolationdto.h"
#include "dto/approvals/tradecostdto.h"
#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct ShiftDTO;

/** One employee who picked up a released shift, waiting for the manager's decision. */
struct ApprovalPickupDTO {
    std::int64_t employeeId = 0;
    QString employeeName;
    std::optional<QString> employeeSkill;
    /** Read by the approval screens as "M/d/yyyy". */
    std::optional<QString> pickedUpDateTime;
    std::optional<double> hoursScheduled;
    std::optional<double> hoursScheduledWithShift;
    std::optional<double> projectedHoursWithShift;
    std::optional<double> overtimeHours;
    ApprovalTradeStatus status = ApprovalTradeStatus::none;
    std::optional<QString> deciderName;
    std::optional<QString> decisionReason;
    std::optional<QString> decisionDate;
    std::optional<std::vector<QString>> alerts;
    /** Whether the pick-up causes overtime. */
    bool overtime = false;
    std::optional<ApprovalTradeViolationDTO> violations;
    std::optional<TradeCostDTO> currentCost;
    std::optional<TradeCostDTO> updatedCost;
    /** The picking employee's shift before; null when none. */
    std::shared_ptr<ShiftDTO> previousShift;
    /** The picking employee's shift after; null when none. */
    std::shared_ptr<ShiftDTO> nextShift;

    static const json::Fields<ApprovalPickupDTO> &jsonFields();
};

} // namespace kv
