#pragma once

#include <QString>

namespace kv {

struct LocalNotificationRequest;

namespace todos {

/** What the to-do screens read of the session and where they hand the alerts they set. */
class ToDosEnvironment {
public:
    virtual ~ToDosEnvironment();

    /** The store's time zone name, read when a list is built. */
    [[nodiscard]] virtual QString storeTimeZone() = 0;
    /** The store's first day of the week, 1 Sunday to 7 Saturday. */
    [[nodiscard]] virtual int weekStart() = 0;
    [[nodiscard]] virtual QString userFullName() = 0;
    /** The right to assign to-dos to others: the second list and the assignee chooser. */
    [[nodiscard]] virtual bool mayAssign() = 0;
    /** Hands an alert to the local notifications. */
    virtual void scheduleAlert(const LocalNotificationRequest &request) = 0;

    /** The product-analytics page view of the module, once per opening. */
    virtual void logToDoViewed() = 0;
    /** A screen view ("view_item" with the screen's name). */
    virtual void trackScreen(const QString &screen) = 0;
    /** An action ("view_item" with its category, action and label). */
    virtual void trackEvent(const QString &category, const QString &action, const QString &label) = 0;
};

} // namespace todos
} // namespace kv
