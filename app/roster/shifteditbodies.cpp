/*
 * Builds the shift lists that accompany an edit: rows split around a day, and the bodies for cost,
 * predictability pay, consent and batch saving. Ids and marks are changed only on copies, because
 * the shift records are shared with the roster's rows. The id tells the state of a shift: 0 is not
 * stored yet, negative is a temporary number given by `costRequestBody`, and positive is stored.
 */
#include "roster/shifteditbodies.h"

#include <QSet>

#include <algorithm>

namespace kv {

RelatedShifts groupRelatedShifts(const std::vector<RosterShiftViewModel> &rows, const QString &prevDay,
    const QString &selectedDay, const QString &nextDay)
{
    RelatedShifts out;
    const auto add = [](std::optional<std::vector<RosterShiftViewModel>> &day, const RosterShiftViewModel &row) {
        if (!day)
            day.emplace();
        day->push_back(row);
    };
    for (const RosterShiftViewModel &row : rows) {
        const QString &day = row.shiftDTO->startDate;
        // The tests run in this order, so if two of the given days were the same text, the row
        // would go to the first match only.
        if (day == nextDay)
            add(out.nextDayShifts, row);
        else if (day == prevDay)
            add(out.prevDayShifts, row);
        else if (day == selectedDay)
            add(out.selectedDayShifts, row);
    }
    return out;
}

CostRequestBody costRequestBody(const std::vector<RosterShiftViewModel> &rows, TemporaryShiftIds &ids)
{
    CostRequestBody body;
    body.shifts.reserve(rows.size());
    for (const RosterShiftViewModel &row : rows) {
        ShiftDTOPtr copy = row.shiftDTO->makeCopy();
        // Only id 0 is numbered; a negative id from an earlier call is kept and not listed again.
        // With fresh ids, rows 12, 0, 0 become 12, -1, -2 and the list holds -1 and -2.
        if (copy->shiftID == 0) {
            copy->shiftID = ids.next();
            body.temporaryIds.push_back(copy->shiftID);
        }
        body.shifts.push_back(std::move(copy));
    }
    return body;
}

std::vector<ShiftDTOPtr> predictabilityPayBody(const PredictabilityPayInputs &in)
{
    std::vector<ShiftDTOPtr> body;
    if (!in.justEditedState.empty() && in.state) {
        // The first edited row sets the day; the other rows add only their ids.
        const QString &day = in.justEditedState.front().shiftDTO->startDate;
        QSet<std::int64_t> edited;
        for (const RosterShiftViewModel &row : in.justEditedState)
            edited.insert(row.shiftDTO->shiftID);
        const QSet<std::int64_t> created(in.justCreatedShiftsIDs.begin(), in.justCreatedShiftsIDs.end());
        for (const ShiftDTOPtr &shift : *in.state) {
            if (!shift || shift->ownerID != in.employeeId || shift->startDate != day || shift->house)
                continue;
            ShiftDTOPtr copy = shift->makeCopy();
            copy->reasonType = EditReasonType::involuntary;
            // Two separate tests, so a shift that is both edited and just created ends as added;
            // one in neither set keeps its mark.
            if (edited.contains(copy->shiftID))
                copy->operationId = OperationStatusId::edited;
            if (created.contains(copy->shiftID))
                copy->operationId = OperationStatusId::added;
            body.push_back(std::move(copy));
        }
    }
    // Removed shifts are taken without a check of owner or day, and also when the state is absent.
    if (in.deletedItemsUpdatedCost)
        for (const ShiftDTOPtr &shift : *in.deletedItemsUpdatedCost) {
            if (!shift)
                continue;
            ShiftDTOPtr copy = shift->makeCopy();
            copy->reasonType = EditReasonType::involuntary;
            copy->operationId = OperationStatusId::deleted;
            body.push_back(std::move(copy));
        }
    return body;
}

std::vector<ShiftDTOPtr> consentCheckBody(const std::vector<ShiftDTOPtr> &shifts,
    const std::vector<ShiftDTOPtr> &deletedShifts, const std::vector<ShiftDTOPtr> &serverShifts)
{
    std::vector<ShiftDTOPtr> body;
    for (const ShiftDTOPtr &shift : shifts) {
        if (!shift)
            continue;
        ShiftDTOPtr copy = shift->makeCopy();
        if (copy->shiftID == 0) {
            copy->operationId = OperationStatusId::added;
        } else if (copy->operationId == OperationStatusId::created) {
            // Only a shift still marked `created` is compared with the server's records; any other
            // mark on a stored shift is kept as it came.
            const bool unchanged = std::any_of(serverShifts.begin(), serverShifts.end(),
                [&shift](const ShiftDTOPtr &server) { return server && server->isEqual(shift.get()); });
            if (!unchanged)
                copy->operationId = OperationStatusId::edited;
        }
        body.push_back(std::move(copy));
    }
    for (const ShiftDTOPtr &shift : deletedShifts) {
        if (!shift)
            continue;
        ShiftDTOPtr copy = shift->makeCopy();
        if (copy->operationId == OperationStatusId::created)
            copy->operationId = OperationStatusId::deleted;
        body.push_back(std::move(copy));
    }
    return body;
}

std::vector<ShiftDTOPtr> batchSaveShifts(
    const std::vector<ShiftDTOPtr> &with, const std::vector<ShiftDTOPtr> &deletedItems)
{
    // Copies the pointers only: the edited records stay shared with the caller and keep their
    // marks.
    std::vector<ShiftDTOPtr> shifts = with;
    QSet<std::int64_t> carried;
    for (const ShiftDTOPtr &shift : with)
        if (shift && shift->shiftID != 0)
            carried.insert(shift->shiftID);
    for (const ShiftDTOPtr &shift : deletedItems) {
        // A shift never stored has nothing to remove on the server.
        if (!shift || shift->shiftID <= 0 || carried.contains(shift->shiftID))
            continue;
        ShiftDTOPtr copy = shift->makeCopy();
        copy->operationId = OperationStatusId::deleted;
        // Noting the id also drops repeats among the removals: a list with 7 and removals 7, 8, 8,
        // -1 gives 7 and one deleted 8.
        carried.insert(copy->shiftID);
        shifts.push_back(std::move(copy));
    }
    return shifts;
}

} // namespace kv
