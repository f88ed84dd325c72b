#pragma once

#include <QString>

#include <optional>

namespace kv {

/** The product-analytics events of the app; the raw value is the event name sent. */
enum class AnalyticsEvent {
    viewZantoBanner,
    closeZantoLearnMore,
    downloadZantoAppStore,
    selectedOpenHouseShift,
    pageViewed,
    buttonClicked,
    swipeGesture,
};

[[nodiscard]] QString rawValue(AnalyticsEvent event);
/** The event of an exact raw value; none for any other text. */
[[nodiscard]] std::optional<AnalyticsEvent> analyticsEventFromRaw(const QString &raw);

/** The property keys callers may attach to an event; the raw value is the key sent. */
enum class AnalyticsProperty {
    popup,
    pageName,
    buttonName,
    action,
    contactMethod,
    shiftState,
    shiftTime,
    schedule,
    job,
    location,
    position,
    estimatedEarnings,
    meals,
    breaks,
    notes,
    pickupFrom,
    pickupType,
    releasedTo,
    businessDate,
    shiftCount,
    filterByType,
    filterByTime,
    filterByJobs,
    filterBySchedule,
    filterByLocations,
    filters,
    selectedStore,
    schedulesPosted,
    myShift,
    swapShif,
    reason,
    comments,
    alert,
    releaseTo,
    shiftLength,
};

[[nodiscard]] QString rawValue(AnalyticsProperty property);
/** The property of an exact raw value; none for any other text. */
[[nodiscard]] std::optional<AnalyticsProperty> analyticsPropertyFromRaw(const QString &raw);

} // namespace kv
