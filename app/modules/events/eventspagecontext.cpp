/*
 * Turns instants into the store's days and times for the events screens, and throws a refused
 * write's message, localized first, as a runtime_error.
 */
#include "eventspagecontext.h"
#include "eventsenvironment.h"

#include "foundation/localized.h"

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kv {

QTimeZone EventsPageContext::zone() const
{
    const QTimeZone zone = environment->storeZone();
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

Instant EventsPageContext::now() const
{
    return environment->now();
}

bool EventsPageContext::mayEdit() const
{
    return environment->mayEditEvents();
}

QString EventsPageContext::dayText(QDate day) const
{
    return events::eventDayText(day, locale);
}

QString EventsPageContext::timeText(Instant instant) const
{
    return eventsTimeText(locale, eventsDateTime(instant, zone()).time());
}

QString eventsTimeText(const QLocale &locale, QTime time)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // "h:mm:ss AP" becomes "h:mm AP"; a format without ":ss" stays as it is.
    format.remove(u":ss"_s);
    return locale.toString(time, format);
}

QDateTime eventsDateTime(Instant instant, const QTimeZone &zone)
{
    // Rounds to the nearest millisecond: a product just under a whole one, such as 1000.9999,
    // gives 1001 where a plain cast would give 1000.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(instant.secondsSince1970 * 1000)), zone);
}

void eventsWriteRefused(const char *message)
{
    throw std::runtime_error(localized(message).toStdString());
}

} // namespace kv
