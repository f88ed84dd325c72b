/*
 * Turns a row's instants into text on demand, keeping each formatted instant in a map that the
 * const readers share.
 */
#include "roster/rostertimetexts.h"

#include "dto/calendar/storeformatters.h"

#include <QStringBuilder>

namespace kv {

RosterTimeTexts::RosterTimeTexts(const QString &timeZoneName, bool showsEndTime)
    : m_format(timeFormatter(timeZoneName)), m_showsEndTime(showsEndTime)
{
}

QString RosterTimeTexts::text(Instant start, Instant end) const
{
    return m_showsEndTime ? written(start) % QStringLiteral(" - ") % written(end) : written(start);
}

QString RosterTimeTexts::written(Instant instant) const
{
    // Held across the formatter call and the copy into the return value, so no reference into the
    // map outlives it.
    const std::lock_guard lock(m_mutex);
    auto found = m_written.constFind(instant.secondsSince1970);
    if (found == m_written.cend())
        found = m_written.insert(instant.secondsSince1970, m_format.string(instant));
    return *found;
}

} // namespace kv
