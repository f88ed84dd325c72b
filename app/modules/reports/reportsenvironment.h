#pragma once

#include "foundation/instant.h"

#include <QString>

#include <cstdint>

namespace kv {

/** What the reports screen reads of the session and where its analytics go. */
class ReportsEnvironment {
public:
    virtual ~ReportsEnvironment();

    /** The store signed in; 0 without one. */
    [[nodiscard]] virtual std::int64_t clientId() = 0;
    [[nodiscard]] virtual QString currencyCode() = 0;
    /** The store's first weekday, 1 Sunday … 7 Saturday (0 without a store profile). */
    [[nodiscard]] virtual int weekStart() = 0;
    [[nodiscard]] virtual Instant now() = 0;
    /** Records the screen's view (the product analytics' page view). */
    virtual void logViewed() = 0;
    /** The event analytics' screen. */
    virtual void trackScreen(const QString &screen) = 0;
    /** Records an analytics event (category, action, label). */
    virtual void trackEvent(const QString &category, const QString &action, const QString &label) = 0;
};

} // namespace kv
