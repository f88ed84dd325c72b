#pragma once

#include "dto/approvals/approvaltradetype.h"
#include "dto/approvals/approvaltradeviolationdto.h"
#include "dto/approvals/tradecostdto.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct ShiftDTO;

/**
 * The shift of a trade as the approval screens show it; shared by a trade and its swap shift so
 * that code showing a trade's shift treats both alike. Only reached through the two records.
 */
struct ApprovalTradeDTOProtocol {
    std::int64_t shiftId = 0;
    std::int64_t tradeId = 0;
    /** Employee id of the employee who gives up the shift. */
    std::int64_t releasedById = 0;
    /** Milliseconds since 1970-01-01 00:00 UTC. */
    double creationDate = 0;
    ApprovalTradeType type = ApprovalTradeType::release;
    QString releasedBy;
    /** "M/d/yyyy", kept as received. */
    QString shiftDate;
    /** "h:mma", kept as received. */
    QString shiftTime;
    std::optional<QString> shiftEndDate;
    std::optional<QString> shiftEndTime;
    std::optional<QString> dayPartName;
    std::optional<QString> shiftSchedule;
    std::optional<QString> shiftJob;
    std::optional<QString> shiftLocation;
    std::optional<QString> reason;
    std::optional<QString> releaserSkill;
    std::optional<double> hoursScheduled;
    std::optional<double> projectedHoursWithShift;
    std::optional<double> overtimeHours;
    std::optional<double> shiftDurationHours;
    std::optional<double> shiftDurationMinutes;
    std::optional<std::vector<QString>> alerts;
    std::optional<ApprovalTradeViolationDTO> violations;
    std::optional<TradeCostDTO> currentCost;
    std::optional<TradeCostDTO> updatedCost;
    /** The employee's shift before this one; null when none. */
    std::shared_ptr<ShiftDTO> previousShift;
    /** The employee's shift after this one; null when none. */
    std::shared_ptr<ShiftDTO> nextShift;

protected:
    ApprovalTradeDTOProtocol();
    ~ApprovalTradeDTOProtocol();
    ApprovalTradeDTOProtocol(const ApprovalTradeDTOProtocol &);
    ApprovalTradeDTOProtocol(ApprovalTradeDTOProtocol &&) noexcept;
    ApprovalTradeDTOProtocol &operator=(const ApprovalTradeDTOProtocol &);
    ApprovalTradeDTOProtocol &operator=(ApprovalTradeDTOProtocol &&) noexcept;
};

} // namespace kv
