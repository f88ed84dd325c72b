#include "roster/mealbreakplanning.h"

#include "dto/rules/breakrule.h"
#include "dto/rules/breakruleconfig.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/rules/shiftbreakdto.h"

#include "roster/idpositions.h"
#include "roster/keepfirst.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace kv {

namespace {

// A count beyond this comes only from a step of almost no hours: such a config is broken.
constexpr double largestBreakCount = 1e15;

/** The remote plan of one shift: the server's breaks placed on it, in their order. */
MealBreakPlan plannedBreaks(
    std::int64_t shiftId, const std::vector<std::shared_ptr<const ShiftBreakDTO>> &breaks, const QString &zone)
{
    MealBreakPlan plan;
    for (const auto &shiftBreak : breaks)
        if (shiftBreak && shiftBreak->shiftId() == shiftId)
            plan.push_back(std::make_shared<const MBPCount>(*shiftBreak, zone));
    return plan;
}

/**
 * The local plans of one call by rule and minutes. A day's shifts have a few lengths, and a plan's
 * entries are never changed, so shifts of one length share them rather than each allocating its own.
 */
class LocalPlans {
public:
    explicit LocalPlans(const QString &zone) : m_zone(zone) {}

    /** Valid until the next call. */
    const MealBreakPlan &of(const BreakRule &rule, double minutes)
    {
        const std::pair<const BreakRule *, double> key{&rule, minutes};
        auto found = m_plans.constFind(key);
        if (found == m_plans.constEnd())
            found = m_plans.insert(key, localMBPCalculation(rule, minutes, m_zone));
        return *found;
    }

private:
    const QString &m_zone;
    QHash<std::pair<const BreakRule *, double>, MealBreakPlan> m_plans;
};

/** The rows of one employee in time order; rows without a proper span at the end. */
void planEmployeeShifts(std::span<const RosterShiftViewModel *> rows, const BreakRule &rule, LocalPlans &plans)
{
    const auto measurable = [](const RosterShiftViewModel *row) {
        return row->shiftStart && row->shiftEnd && *row->shiftEnd > *row->shiftStart;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const RosterShiftViewModel *a, const RosterShiftViewModel *b) {
        if (measurable(a) != measurable(b))
            return measurable(a);
        return measurable(a) && *a->shiftStart < *b->shiftStart;
    });

    std::size_t i = 0;
    while (i < rows.size()) {
        // A chain: each next shift starts at the exact instant the one before ends.
        std::size_t j = i + 1;
        while (j < rows.size() && measurable(rows[j - 1]) && measurable(rows[j])
            && *rows[j - 1]->shiftEnd == *rows[j]->shiftStart)
            ++j;
        if (j - i == 1) {
            ShiftDTO &shift = *rows[i]->shiftDTO;
            shift.mbpCount = plans.of(rule, double(shift.duration));
        } else {
            double runningMinutes = 0;
            for (std::size_t k = i; k < j; ++k) {
                ShiftDTO &shift = *rows[k]->shiftDTO;
                runningMinutes += double(shift.duration);
                const MealBreakPlan &plan = plans.of(rule, runningMinutes);
                if (plan.empty())
                    continue;
                shift.mbpCount = plan;
                runningMinutes = 0;
            }
        }
        i = j;
    }
}

} // namespace

MealBreakPlan localMBPCalculation(const BreakRule &breakRule, double shiftDuration, const QString &timeZoneName)
{
    double hours = shiftDuration / 60.0;
    if (hours < 0)
        hours += 24;
    MealBreakPlan plan;
    for (const auto &config : breakRule.configs()) {
        if (!config)
            continue;
        const double minHours = config->minHours();
        if (std::isnan(minHours) || std::isnan(hours) || minHours > hours)
            continue;
        const double step = config->maxHours() > 0 ? config->maxHours() : minHours;
        double count = 1;
        if (step > 0 && config->recurring()) {
            count = (hours - minHours) / step + 1;
            if (!(count > 0))
                continue;
        }
        if (!(count < largestBreakCount))
            continue;
        plan.push_back(std::make_shared<const MBPCount>(config->breakType(), std::int64_t(std::trunc(count)),
            config->length(), false, std::nullopt, std::nullopt, timeZoneName));
    }
    std::stable_sort(plan.begin(), plan.end(),
        [](const MBPCountPtr &a, const MBPCountPtr &b) { return a->breakType() < b->breakType(); });
    return plan;
}

std::optional<QString> displayString(const MealBreakPlan &plan)
{
    QStringList lines;
    for (const MBPCountPtr &entry : plan) {
        if (!entry)
            continue;
        QString line = entry->itemDisplayName();
        if (!line.isEmpty())
            lines.push_back(std::move(line));
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> displayString(const std::optional<MealBreakPlan> &plan)
{
    return plan ? displayString(*plan) : std::nullopt;
}

void injectMealAndBreakPlanning(const std::vector<RosterShiftViewModel> &rows, const MealBreakInputs &inputs)
{
    if (!inputs.ruleSet)
        return;
    const BreakRuleSet &ruleSet = *inputs.ruleSet;

    if (ruleSet.applyToShifts()) {
        const bool loaded = inputs.shiftBreaks && inputs.shiftBreaks->has_value();
        for (const RosterShiftViewModel &row : rows) {
            ShiftDTO &shift = *row.shiftDTO;
            if (shift.house)
                continue;
            if (loaded)
                shift.mbpCount = plannedBreaks(shift.shiftID, **inputs.shiftBreaks, inputs.timeZoneName);
            else
                shift.mbpCount.reset();
        }
        return;
    }

    if (!inputs.employees || inputs.employees->empty())
        return;
    QHash<std::int64_t, const BreakRule *> ruleOf;
    for (const auto &rule : ruleSet.breakRules())
        if (rule)
            keepFirst(ruleOf, rule->id(), rule.get());
    // Each employee's rule, read in one walk over the employees (the first employee of each id, as a
    // scan from the front would find it) rather than from each owner's record spread over memory;
    // null where the rule is unknown or has no configs.
    // By id in a table rather than a hash (IdPositions): the walk below reads it once a row.
    IdPositions employeeRuleAt(inputs.employees->size());
    std::vector<const BreakRule *> employeeRules;
    employeeRules.reserve(inputs.employees->size());
    for (const EmployeeDTOPtr &employee : *inputs.employees)
        if (employee) {
            const auto next = std::uint32_t(employeeRules.size());
            if (employeeRuleAt.keepFirst(employee->id, next) != next)
                continue;
            const BreakRule *rule = ruleOf.value(employee->defaultMbpRuleId, nullptr);
            employeeRules.push_back(rule && !rule->configs().empty() ? rule : nullptr);
        }
    const auto ruleOfEmployee = [&](std::int64_t id) -> const BreakRule * {
        const std::uint32_t at = employeeRuleAt.find(id);
        return at == IdPositions::none ? nullptr : employeeRules[at];
    };

    // Owners in the order they first appear; each keeps its rows in list order. The rows are grouped
    // in one block, by counting each owner's first and then placing them: a large day has about as
    // many owners as rows, and a list of each owner's own would be an allocation apiece.
    constexpr std::uint32_t noGroup = UINT32_MAX;
    IdPositions groupOf(rows.size());
    std::vector<const BreakRule *> groupRules;
    std::vector<std::uint32_t> groupOfRow(rows.size(), noGroup);
    std::vector<std::uint32_t> groupStart(1, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ShiftDTO &shift = *rows[i].shiftDTO;
        if (shift.house)
            continue;
        const auto next = std::uint32_t(groupRules.size());
        const std::uint32_t group = groupOf.keepFirst(shift.ownerID, next);
        if (group == next) {
            groupRules.push_back(ruleOfEmployee(shift.ownerID));
            groupStart.push_back(0);
        }
        if (!groupRules[group])
            continue;
        groupOfRow[i] = group;
        ++groupStart[group + 1];
    }
    for (std::size_t g = 0; g < groupRules.size(); ++g)
        groupStart[g + 1] += groupStart[g];
    std::vector<const RosterShiftViewModel *> grouped(groupStart.back());
    std::vector<std::uint32_t> placed(groupStart.begin(), groupStart.end() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (groupOfRow[i] != noGroup)
            grouped[placed[groupOfRow[i]]++] = &rows[i];

    LocalPlans plans(inputs.timeZoneName);
    for (std::size_t g = 0; g < groupRules.size(); ++g)
        if (groupRules[g])
            planEmployeeShifts(
                std::span(grouped).subspan(groupStart[g], groupStart[g + 1] - groupStart[g]), *groupRules[g], plans);
}

std::optional<OlderShiftPlan> olderShiftMealBreakPlan(const OlderShiftForPlan &shift, const BreakRuleSet *ruleSet,
    const std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>> &empMapping,
    const std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> &shiftBreaks, const QString &timeZoneName)
{
    if (!ruleSet || shift.house)
        return std::nullopt;
    OlderShiftPlan out;
    out.defaultMBPRuleId = ruleSet->defaultRuleId();
    if (empMapping)
        for (const auto &mapping : *empMapping)
            if (mapping && QString::number(mapping->employeeId()) == shift.ownerId) {
                out.defaultMBPRuleId = mapping->ruleId();
                break;
            }

    if (ruleSet->applyToShifts()) {
        bool isNumber = false;
        const std::int64_t shiftId = shift.shiftId.toLongLong(&isNumber);
        if (isNumber && shiftBreaks)
            out.mbpCount = plannedBreaks(shiftId, *shiftBreaks, timeZoneName);
        return out;
    }
    const BreakRule *rule = nullptr;
    for (const auto &candidate : ruleSet->breakRules())
        if (candidate && candidate->id() == out.defaultMBPRuleId) {
            rule = candidate.get();
            break;
        }
    // A shift that cannot be measured gets no plan.
    if (rule && shift.start && shift.end)
        out.mbpCount = localMBPCalculation(*rule, shift.end->secondsSince(*shift.start) / 60.0, timeZoneName);
    return out;
}

} // namespace kv
