/*
 * Decides the next refresh state from its arguments alone, keeping no state of its own.
 */
#include "uicomponents/scrolling/refreshstate.h"

namespace kv {

RefreshStep refreshStep(RefreshState current, double pull, double threshold)
{
    using Kind = RefreshState::Kind;
    if (current.kind == Kind::loading)
        return {current};
    if (pull > threshold)
        return {RefreshState::primed(), current.kind != Kind::primed};
    // Tested before the waiting case: with a threshold of 68, a pull of 60 starts the refresh from
    // primed but only gives progress 60/68 from waiting.
    if (pull < threshold && current.kind == Kind::primed)
        return {RefreshState::loading(), false, true};
    if (pull >= 0)
        return {RefreshState::waiting(threshold > 0 ? pull / threshold : 0)};
    return {current};
}

} // namespace kv
