#pragma once

#include "foundation/instant.h"
#include "mobilecore/session/appmodule.h"

#include <QString>

namespace kv {

/** What the dashboard reads of the session, the side menu it opens modules in, and where its analytics go. */
class DashboardEnvironment {
public:
    virtual ~DashboardEnvironment();

    /** The session enables the module (its card shows). */
    [[nodiscard]] virtual bool isEnabled(AppModule module) = 0;
    /** Opens a module from the side menu. */
    virtual void openModule(AppModule module) = 0;
    [[nodiscard]] virtual Instant now() = 0;
    /** Records the screen's view (the product analytics' page view). */
    virtual void logViewed() = 0;
    /** The event analytics' screen. */
    virtual void trackScreen(const QString &screen) = 0;
    /** Records a card's tap (category, action, label). */
    virtual void trackEvent(const QString &category, const QString &action, const QString &label) = 0;
};

} // namespace kv
