#pragma once

#include "core/myscheduleshiftsentry.h"

#include <functional>
#include <memory>

namespace kv {

class ShiftGlanceWidgetService;

/** The widget's families, as the desktop offers sizes. */
enum class WidgetFamily { small, medium, large, accessoryRectangular };

/** Which of the seven layouts an entry takes in a family. */
enum class WidgetLayout {
    small, ///< the first shift
    accessoryShift, ///< the first shift, in the accessory family
    list, ///< the first 2 (medium), 5 (large) or 1 shifts
    accessoryNotScheduled,
    notScheduled,
    accessoryLoggedOut,
    loggedOut,
};

/** The layout of `entry` in `family`. */
[[nodiscard]] WidgetLayout widgetLayout(const MyScheduleShiftsEntry &entry, WidgetFamily family);
/** How many shift rows the layout shows at most in `family`. */
[[nodiscard]] int widgetRowLimit(WidgetLayout layout, WidgetFamily family);

/**
 * The widget's timeline provider: a fixed sample for the placeholder and the snapshot, and each timeline
 * from a service of its own, made for the request and dropped after it.
 */
class WidgetProvider {
public:
    using ServiceFactory = std::function<std::unique_ptr<ShiftGlanceWidgetService>()>;

    explicit WidgetProvider(ServiceFactory makeService);

    /** The sample entry, dated now; touches neither the session, the cache nor the network. */
    [[nodiscard]] static MyScheduleShiftsEntry sampleEntry();
    [[nodiscard]] MyScheduleShiftsEntry placeholder() const { return sampleEntry(); }
    /** Calls `completion` at once with the sample entry. */
    void getSnapshot(const std::function<void(MyScheduleShiftsEntry)> &completion) const;
    /** Returns at once; `completion` gets the timeline once, later, on this thread. */
    void getTimeline(std::function<void(WidgetTimeline)> completion) const;

private:
    ServiceFactory m_makeService;
};

} // namespace kv
