#pragma once

#include "roster/daypartmatching.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace kv {

/**
 * When two shift periods count as overlapping. The features differ (the roster lets shifts touch,
 * the employee's schedule allows a few minutes, the shift details count touching ends), so each
 * names its rule as a policy of its own. A policy may only report periods whose closed spans meet
 * (each starts at or before the other's end): the search below skips every other pair.
 */
class OverlapPolicy {
public:
    virtual ~OverlapPolicy();
    /** Whether `other` overlaps `period`. */
    [[nodiscard]] virtual bool overlaps(const TimeSpan &other, const TimeSpan &period) const = 0;
};

/**
 * The roster's rule: the other period starts before this one and ends after its start, or lies
 * within it, or starts before its end and ends after it. Periods that only touch do not overlap.
 */
class TouchingAllowedOverlapPolicy final : public OverlapPolicy {
public:
    [[nodiscard]] bool overlaps(const TimeSpan &other, const TimeSpan &period) const override;
};

/**
 * The indices of `others` whose period overlaps one of `periods` under the policy, ascending.
 * Entries without a period take no part. Sorting the others once keeps the search near linear.
 */
[[nodiscard]] std::vector<std::size_t> overlappingIndices(const std::vector<std::optional<TimeSpan>> &periods,
    const std::vector<std::optional<TimeSpan>> &others, const OverlapPolicy &policy);

} // namespace kv
