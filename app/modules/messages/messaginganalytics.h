#pragma once

#include <QString>

namespace kv {

/** What the message screens record: the module's page view, their screen views and a stale load. */
class MessagingAnalytics {
public:
    virtual ~MessagingAnalytics() = default;

    /** The product-analytics page view of the module, once per opening. */
    virtual void logMessagingViewed() = 0;
    /** A screen view ("view_item" with the screen's name). */
    virtual void trackScreen(const QString &screen) = 0;
    /** An action ("view_item" with its category, action and label). */
    virtual void trackEvent(const QString &category, const QString &action, const QString &label) = 0;
};

} // namespace kv
