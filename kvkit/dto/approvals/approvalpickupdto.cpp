/*
 * Lists the JSON fields of one employee's pick-up of a released shift. The header only
 * forward-declares ShiftDTO, so its full definition is included here, where the table names the
 * two neighbouring shifts.
 */
#include "dto/approvals/approvalpickupdto.h"

#include "dto/schedule/shiftdto.h"

namespace kv {

const json::Fields<ApprovalPickupDTO> &ApprovalPickupDTO::jsonFields()
{
    using T = ApprovalPickupDTO;
    // Only the employee's id and name, the status and the overtime flag are required; these are
    // the members with no way to express absence. The others are std::optional, or a shared
    // pointer that is null when there is no previous or next shift.
    static const json::Fields<T> fields("ApprovalPickupDTO",
        {
            json::required("employeeId", &T::employeeId),
            json::required("employeeName", &T::employeeName),
            json::optional("employeeSkill", &T::employeeSkill),
            json::optional("pickedUpDateTime", &T::pickedUpDateTime),
            json::optional("hoursScheduled", &T::hoursScheduled),
            json::optional("hoursScheduledWithShift", &T::hoursScheduledWithShift),
            json::optional("projectedHoursWithShift", &T::projectedHoursWithShift),
            json::optional("overtimeHours", &T::overtimeHours),
            json::required("status", &T::status),
            json::optional("deciderName", &T::deciderName),
            json::optional("decisionReason", &T::decisionReason),
            json::optional("decisionDate", &T::decisionDate),
            json::optional("alerts", &T::alerts),
            json::required("overtime", &T::overtime),
            json::optional("violations", &T::violations),
            json::optional("currentCost", &T::currentCost),
            json::optional("updatedCost", &T::updatedCost),
            json::optional("previousShift", &T::previousShift),
            json::optional("nextShift", &T::nextShift),
        });
    return fields;
}

} // namespace kv
