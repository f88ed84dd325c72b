/*
 * Builds the JSON field table for any record derived from ApprovalTradeDTOProtocol.
 * approvalShiftFields lists the base members once, using inRecord to retype each member pointer
 * for the concrete record, and then appends the fields the caller passes in. It returns the table
 * by value, and each record's jsonFields() keeps it in a static.
 */
#pragma once

// The field table shared by a trade and its swap shift: the common shift fields first, in their
// wire order, then whatever the record adds.

#include "dto/approvals/approvaltradedtoprotocol.h"
#include "dto/coding/json.h"
#include "dto/schedule/shiftdto.h"

#include <string_view>
#include <utility>

namespace kv::approvals_p {

// Naming an inherited member through the record would still give a pointer typed on the base,
// since that is where the member is declared. T is given explicitly and M is deduced from the
// argument.
template <class T, class M> M T::*inRecord(M ApprovalTradeDTOProtocol::*member)
{
    // The implicit base-to-derived member pointer conversion does the work, so T must derive from
    // the protocol unambiguously and not virtually; otherwise this fails to compile.
    return member;
}

// extra holds ready-made field descriptions of T, such as pickups and swapShift for
// ApprovalTradeDTO. With none, as for ApprovalSwapDTO, the pack expands to nothing and the table
// ends at nextShift.
template <class T, class... Extra> json::Fields<T> approvalShiftFields(std::string_view typeName, Extra &&...extra)
{
    using B = ApprovalTradeDTOProtocol;
    return json::Fields<T>(typeName,
        {
            json::required("shiftId", inRecord<T>(&B::shiftId)),
            json::required("tradeId", inRecord<T>(&B::tradeId)),
            json::required("releasedById", inRecord<T>(&B::releasedById)),
            json::required("creationDate", inRecord<T>(&B::creationDate)),
            json::required("type", inRecord<T>(&B::type)),
            json::required("releasedBy", inRecord<T>(&B::releasedBy)),
            json::required("shiftDate", inRecord<T>(&B::shiftDate)),
            json::required("shiftTime", inRecord<T>(&B::shiftTime)),
            json::optional("shiftEndDate", inRecord<T>(&B::shiftEndDate)),
            json::optional("shiftEndTime", inRecord<T>(&B::shiftEndTime)),
            json::optional("dayPartName", inRecord<T>(&B::dayPartName)),
            json::optional("shiftSchedule", inRecord<T>(&B::shiftSchedule)),
            json::optional("shiftJob", inRecord<T>(&B::shiftJob)),
            json::optional("shiftLocation", inRecord<T>(&B::shiftLocation)),
            json::optional("reason", inRecord<T>(&B::reason)),
            json::optional("releaserSkill", inRecord<T>(&B::releaserSkill)),
            json::optional("hoursScheduled", inRecord<T>(&B::hoursScheduled)),
            json::optional("projectedHoursWithShift", inRecord<T>(&B::projectedHoursWithShift)),
            json::optional("overtimeHours", inRecord<T>(&B::overtimeHours)),
            json::optional("shiftDurationHours", inRecord<T>(&B::shiftDurationHours)),
            json::optional("shiftDurationMinutes", inRecord<T>(&B::shiftDurationMinutes)),
            json::optional("alerts", inRecord<T>(&B::alerts)),
            json::optional("violations", inRecord<T>(&B::violations)),
            json::optional("currentCost", inRecord<T>(&B::currentCost)),
            json::optional("updatedCost", inRecord<T>(&B::updatedCost)),
            json::optional("previousShift", inRecord<T>(&B::previousShift)),
            json::optional("nextShift", inRecord<T>(&B::nextShift)),
            std::forward<Extra>(extra)...,
        });
}

} // namespace kv::approvals_p
