#pragma once

#include <QString>

namespace kv {

/** What the auto pick-up and release screens record of their use; the app graph's analytics stand behind it. */
class AutoPickupAnalytics {
public:
    virtual ~AutoPickupAnalytics() = default;

    /** The module was shown (the product-analytics page view). */
    virtual void logAutoPickupAndReleaseViewed() = 0;
    /** A screen of the module showed ("view_item" with the screen's name). */
    virtual void trackScreen(const QString &screenName) = 0;
    /** An event ("view_item" with its category, action and label). */
    virtual void trackEvent(const QString &category, const QString &action, const QString &label) = 0;
};

} // namespace kv
