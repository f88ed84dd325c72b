/*
 * Builds the iCalendar file store behind the plugin interface; the caller owns the result, and
 * both arguments are moved into it.
 */
#include "calendarsync/part/icalendarfilepart.h"

#include "calendarsync/icalendareventstore.h"

namespace kv {

std::unique_ptr<CalendarEventStore> ICalendarFilePart::makeStore(QString filePath, std::function<Instant()> now)
{
    return std::make_unique<ICalendarEventStore>(std::move(filePath), std::move(now));
}

} // namespace kv
