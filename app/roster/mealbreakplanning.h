#pragma once

#include "dto/rules/mbpcount.h"
#include "dto/schedule/employeedto.h"
#include "foundation/instant.h"
#include "roster/rostershiftviewmodel.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class BreakRule;
class BreakRuleEmployeeMapping;
class BreakRuleSet;
class ShiftBreakDTO;

using MBPCountPtr = std::shared_ptr<const MBPCount>;
using MealBreakPlan = std::vector<MBPCountPtr>;

/**
 * The meals and breaks a rule plans for a shift of `shiftDuration` minutes (a negative length is a
 * shift across midnight: 24 hours are added): one entry per config that applies, with its count,
 * meals before breaks. Always a list, possibly empty.
 */
[[nodiscard]] MealBreakPlan localMBPCalculation(
    const BreakRule &breakRule, double shiftDuration, const QString &timeZoneName);

/** The entries' display names that are not empty, one per line; none when no entry has one. */
[[nodiscard]] std::optional<QString> displayString(const MealBreakPlan &plan);
[[nodiscard]] std::optional<QString> displayString(const std::optional<MealBreakPlan> &plan);

/** What the roster's plans are made from. */
struct MealBreakInputs {
    const BreakRuleSet *ruleSet = nullptr; ///< no rule set: nothing is planned
    const std::vector<EmployeeDTOPtr> *employees = nullptr;
    const std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> *shiftBreaks = nullptr;
    QString timeZoneName;
};

/**
 * Puts a plan on every non-house shift of the rows. When the server plans the breaks
 * (applyToShifts), a shift gets the breaks planned for it (none when no breaks were loaded).
 * Otherwise a shift gets its employee's rule's plan for its length; back-to-back shifts of one
 * employee form a chain, walked in time order, whose combined length earns the plan, each entry
 * put on the shift at which the chain's running length first reached it. Employees, rules or
 * configs that cannot be found leave their shifts as they are.
 */
void injectMealAndBreakPlanning(const std::vector<RosterShiftViewModel> &rows, const MealBreakInputs &inputs);

/** A shift of the older schedule model as far as its plan needs it. */
struct OlderShiftForPlan {
    bool house = false;
    QString ownerId; ///< the employee id as text
    QString shiftId; ///< the shift id as text
    std::optional<Instant> start;
    std::optional<Instant> end;
};

/** The rule and plan of an older-model shift. */
struct OlderShiftPlan {
    std::int64_t defaultMBPRuleId = 0;
    std::optional<MealBreakPlan> mbpCount;
};

/**
 * The plan of one older-model shift, taken alone: the rule is the employee's mapping (matched by
 * the exact decimal text of the owner) or the set's default; the server's breaks when it plans
 * them. None (change nothing) without a rule set and for a house shift.
 */
[[nodiscard]] std::optional<OlderShiftPlan> olderShiftMealBreakPlan(const OlderShiftForPlan &shift,
    const BreakRuleSet *ruleSet,
    const std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>> &empMapping,
    const std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> &shiftBreaks, const QString &timeZoneName);

} // namespace kv
