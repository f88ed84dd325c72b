#pragma once

#include "dto/rules/minorruleconfigdto.h"
#include "dto/rules/minorruledto.h"
#include "foundation/instant.h"
#include "roster/rostershiftviewmodel.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

class Calendar;
class DateFormatter;

/** How the shift form was opened: on an existing shift, or for a new one after the employee chooser. */
enum class FormDataMode { edit = 0, create = 1, undefined = 2 };

/**
 * The rules of the shift form that need no server: the day's overlap check, the state handed to the save,
 * the minor rule that applies, the shift's times and the record of a new shift.
 */
namespace shiftform {

/**
 * Two non-house shifts of the employee's day overlap: the kept saved rows (those no value replaces by
 * id) and the values, by start. Shifts that only touch do not overlap; house rows never take part.
 */
[[nodiscard]] bool overlapsWithin(
    const std::vector<RosterShiftViewModel> &values, const std::vector<RosterShiftViewModel> &originalState);

/** The saved non-house rows no value replaces, in their order, then every value in list order. */
[[nodiscard]] std::vector<RosterShiftViewModel> fullState(
    const std::vector<RosterShiftViewModel> &values, const std::vector<RosterShiftViewModel> &originalState);

/** The first strictly enforced rule whose age band (ends included) holds `age`. */
[[nodiscard]] std::optional<MinorRuleConfigDTO> enabledMinorRule(
    std::optional<int> age, const std::vector<MinorRuleDTO> &minorRules);

/** The rows of the state that belong neither to the employee nor to the house. */
[[nodiscard]] std::vector<RosterShiftViewModel> reassignedRows(
    const std::vector<RosterShiftViewModel> &state, std::int64_t employeeId);

/**
 * The distinct new owners of the reassigned rows, in the order they first appear: each owner is its
 * own reassignment, so none is checked against another's day.
 */
[[nodiscard]] std::vector<std::int64_t> newOwners(const std::vector<RosterShiftViewModel> &reassigned);

/**
 * The instant of `hour`:`minute` on the store day `dayText` ("yyyy-MM-dd"): a wall time skipped by a
 * clock change moves to the next existing one, a repeated one takes the first.
 */
[[nodiscard]] std::optional<Instant> timeOnDay(
    const QString &dayText, int hour, int minute, const DateFormatter &dateFmt, const Calendar &cal);

/**
 * The end of a shift from its start and the end's wall time: on the start's day, or the next day
 * when that time of day is earlier than the start's (a shift past midnight). Equal times end at the start.
 */
[[nodiscard]] std::optional<Instant> endAfter(Instant start, int endHour, int endMinute, const Calendar &cal);

/** Whole minutes from start to end, the fraction dropped. */
[[nodiscard]] std::int64_t durationMinutes(Instant start, Instant end);

/**
 * The start of an added shift: the end of the form's last shift when it has one, else now rounded to the
 * store's minute step (ties to the even multiple).
 */
[[nodiscard]] Instant addedShiftStart(
    const std::optional<Instant> &lastEnd, Instant now, int minuteStep, const QString &zone);

/**
 * The record of an added one-hour shift: the selected row's owner, job, schedule, location, day part and
 * client, starting at `start`. Its day is always the selected row's: the form edits one day, so a shift
 * added after one that ends past midnight starts at that clock time on the form's day.
 */
[[nodiscard]] ShiftDTOPtr generateNewShift(const ShiftDTO &selected, Instant start, const DateFormatter &timeFmt);

/**
 * The good-faith-estimate rule: the employee's cost records of the edited day, without house shifts,
 * are not empty and all lie outside the estimate.
 */
[[nodiscard]] bool gfeViolation(const std::optional<std::vector<ShiftDTOPtr>> &costState,
    const std::vector<RosterShiftViewModel> &justEdited, std::int64_t employeeId);

/**
 * The shift records of the rows as copies carrying the reason (or none): the records the roster holds
 * are shared, so a reason stamped on them would stay even when the save is abandoned.
 */
[[nodiscard]] std::vector<RosterShiftViewModel> withReason(const std::vector<RosterShiftViewModel> &rows,
    const std::optional<QString> &reason, const std::optional<EditReasonType> &type,
    const std::optional<QString> &code);

} // namespace shiftform
} // namespace kv
