#pragma once

#include <QDateTime>

namespace kv {

/** What the older schedule reads of the store and the clock, and the widget it hands its week to. */
class OlderScheduleEnvironment {
public:
    virtual ~OlderScheduleEnvironment();

    /** The store's first weekday, 1 = Sunday … 7 = Saturday. */
    [[nodiscard]] virtual int weekStart() = 0;
    [[nodiscard]] virtual QDateTime now() = 0;
    /** Asks the widget to rebuild its timeline. */
    virtual void reloadWidgetTimelines() = 0;
};

} // namespace kv
