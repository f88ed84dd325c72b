#include "roster/overlappolicy.h"

#include <algorithm>
#include <numeric>

namespace kv {

OverlapPolicy::~OverlapPolicy() = default;

bool TouchingAllowedOverlapPolicy::overlaps(const TimeSpan &other, const TimeSpan &period) const
{
    return (other.start < period.start && other.end > period.start)
        || (other.start >= period.start && other.end <= period.end)
        || (other.start < period.end && other.end > period.end);
}

std::vector<std::size_t> overlappingIndices(const std::vector<std::optional<TimeSpan>> &periods,
    const std::vector<std::optional<TimeSpan>> &others, const OverlapPolicy &policy)
{
    // The others with a period, by start; beside each, the latest end among it and those before it.
    std::vector<std::size_t> order;
    order.reserve(others.size());
    for (std::size_t i = 0; i < others.size(); ++i)
        if (others[i])
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
        [&others](std::size_t a, std::size_t b) { return others[a]->start < others[b]->start; });
    std::vector<Instant> latestEnd(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        latestEnd[k] = k == 0 ? others[order[k]]->end : std::max(latestEnd[k - 1], others[order[k]]->end);

    std::vector<bool> hit(others.size(), false);
    for (const std::optional<TimeSpan> &period : periods) {
        if (!period)
            continue;
        // Others starting after this period ends cannot meet it; walking back from there, stop once
        // no earlier other reaches this period's start.
        auto cut = std::upper_bound(order.begin(), order.end(), period->end,
            [&others](Instant end, std::size_t i) { return end < others[i]->start; });
        for (auto k = std::size_t(cut - order.begin()); k > 0; --k) {
            if (latestEnd[k - 1] < period->start)
                break;
            const std::size_t i = order[k - 1];
            if (!hit[i] && policy.overlaps(*others[i], *period))
                hit[i] = true;
        }
    }
    std::vector<std::size_t> result;
    for (std::size_t i = 0; i < hit.size(); ++i)
        if (hit[i])
            result.push_back(i);
    return result;
}

} // namespace kv
