#pragma once

#include "foundation/instant.h"

#include <QString>
#include <QTimeZone>

namespace kv {

/** What the events list reads of the session and the clock, and where it reports its views. */
class EventsEnvironment {
public:
    virtual ~EventsEnvironment();

    [[nodiscard]] virtual QTimeZone storeZone() = 0;
    /** Whether the user may change events at all. */
    [[nodiscard]] virtual bool mayEditEvents() = 0;
    [[nodiscard]] virtual Instant now() = 0;
    virtual void logViewed() = 0;
    virtual void trackScreen(const QString &screen) = 0;
};

} // namespace kv
