#pragma once

#include <cstdint>
#include <optional>

namespace kv {

class DeepLinkingTransitionCoordinator;

/** What a deep link asks of the module already open in the front: one event, or nothing. */
struct ModuleFrontDeepLink {
    enum class Effect {
        none,
        /** The schedule's event bus: a shift changed (the link's object id read as a number, 0 without one). */
        scheduleShiftChanged,
        /** The schedule's event bus: a released shift to pick up (object id, start of its week). */
        scheduleAvailablePickup,
        /** The oldest schedule screens: "KVAppDelegateDidScheduleChangedNotification". */
        scheduleChangedNotice,
        /** The oldest schedule screens: a directly released shift ("shiftId" = the object id). */
        directReleaseNotice,
        /** The approvals inbox opens the created time-off request (the object id). */
        approvalsTimeOffCreated,
    };

    Effect effect = Effect::none;
    double shiftChanged = 0;
    std::optional<std::int64_t> objectId;
    std::optional<double> startWeekTimestamp;

    bool operator==(const ModuleFrontDeepLink &) const = default;
};

/** The schedule module's share of a link, by the module the link names (new design, first design or oldest). */
[[nodiscard]] ModuleFrontDeepLink routeDeepLinkForMySchedule(const DeepLinkingTransitionCoordinator &coordinator);
/** The approvals module's share: only a created time-off request of the newer approvals, with its id. */
[[nodiscard]] ModuleFrontDeepLink routeDeepLinkForApprovals(const DeepLinkingTransitionCoordinator &coordinator);

} // namespace kv
