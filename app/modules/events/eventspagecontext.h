#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "eventscalendar.h"
#include "foundation/instant.h"
#endif

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QTimeZone>

#include <memory>

namespace kv {

class AlertPresenter;
class EventsEnvironment;
class KVDataCache;
class ScreenRequest;

/**
 * What the events list, its detail and its form share: the cache, the session and clock, the locale, the
 * alerts they show and the one write in flight (a save and a delete never run together).
 */
struct EventsPageContext {
    QPointer<KVDataCache> dataCache;
    std::shared_ptr<EventsEnvironment> environment; ///< never null
    QLocale locale;
    AlertPresenter *alerts = nullptr;
    ScreenRequest *write = nullptr;

    /** The store's zone; the device's when the session names none it knows. */
    [[nodiscard]] QTimeZone zone() const;
    [[nodiscard]] Instant now() const;
    [[nodiscard]] bool mayEdit() const;
    [[nodiscard]] QString dayText(QDate day) const;
    /** The time of day an instant has in the store, without seconds. */
    [[nodiscard]] QString timeText(Instant instant) const;
};

/** The locale's short time without seconds (some locales, "C" among them, write seconds in their short form). */
[[nodiscard]] QString eventsTimeText(const QLocale &locale, QTime time);
[[nodiscard]] QDateTime eventsDateTime(Instant instant, const QTimeZone &zone);
/** A write the server refused: the request's error, in the user's words. */
[[noreturn]] void eventsWriteRefused(const char *message);

} // namespace kv
