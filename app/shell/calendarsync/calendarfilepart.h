#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kv {

// Declared only: moc reads the part's header, and this Qt's moc fails on the standard comparison header
// (which the event store's times bring) when it comes before any Qt header.
class CalendarEventStore;
struct Instant;

/**
 * What the app asks of the calendar file's own code, a part of its own (part/) loaded when the calendar
 * is first used: the app's start then loads no iCalendar library. Only Qt Core types and the event
 * store's interface cross, so the part links nothing of the app.
 */
class CalendarFilePart {
public:
    virtual ~CalendarFilePart() = default;

    /** The device calendar over the iCalendar file at `filePath`; `now` stamps what is written. */
    [[nodiscard]] virtual std::unique_ptr<CalendarEventStore> makeStore(QString filePath, std::function<Instant()> now)
        = 0;
};

} // namespace kv

// The part's metadata names the same text.
Q_DECLARE_INTERFACE(kv::CalendarFilePart, "app.kelvaro.CalendarFilePart/1.0")
