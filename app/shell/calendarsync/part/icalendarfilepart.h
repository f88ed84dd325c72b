#pragma once

#include "calendarsync/calendarfilepart.h"

#include <QObject>

namespace kv {

/** The calendar file over libical, loaded by the device links when the calendar is first used. */
class ICalendarFilePart final : public QObject, public CalendarFilePart {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.kelvaro.CalendarFilePart/1.0")
    Q_INTERFACES(kv::CalendarFilePart)

public:
    using QObject::QObject;

    [[nodiscard]] std::unique_ptr<CalendarEventStore> makeStore(
        QString filePath, std::function<Instant()> now) override;
};

} // namespace kv
