/*
 * Holds at most one week and works out the title, mark and rows from it on each read, keeping no
 * computed results. show() and clear() change the week first and emit weekChanged after, so
 * readers see the new state. close() only emits closed: the week stays until clear() or another
 * show().
 */
#include "olderscheduleweekcontroller.h"

#include "olderschedulelistviewcontroller.h"

#include "foundation/localized.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

OlderScheduleWeekController::OlderScheduleWeekController(bool isPad, QObject *parent) : QObject(parent), m_isPad(isPad)
{
}

OlderScheduleWeekController::~OlderScheduleWeekController() = default;

void OlderScheduleWeekController::show(Week week)
{
    m_week = std::move(week);
    Q_EMIT weekChanged();
}

void OlderScheduleWeekController::clear()
{
    // Clearing twice emits once: with no week to drop, there is nothing to read again.
    if (!m_week)
        return;
    m_week.reset();
    Q_EMIT weekChanged();
}

std::pair<int, int> OlderScheduleWeekController::postedCounts() const
{
    if (!m_week)
        return {0, 0};
    // Iterating a QMap yields its values, so this counts statuses rather than names.
    const int posted = m_week->statuses ? int(std::ranges::count(*m_week->statuses, u"posted"_s)) : 0;
    return {posted, int(m_week->storeSchedules.size())};
}

QString OlderScheduleWeekController::title() const
{
    if (!m_week)
        return {};
    const auto [posted, total] = postedCounts();
    return OlderScheduleListViewController::weekHeaderText(m_week->index, m_week->dates, total, posted, m_isPad);
}

bool OlderScheduleWeekController::allPosted() const
{
    if (!m_week)
        return false;
    const auto [posted, total] = postedCounts();
    return posted == total;
}

QStringList OlderScheduleWeekController::rows() const
{
    if (!m_week)
        return {};
    QStringList names = m_week->storeSchedules;
    std::ranges::sort(names);
    QStringList rows;
    for (const QString &name : names) {
        const QString status
            = m_week->statuses ? m_week->statuses->value(name, u"<not started>"_s) : u"<not started>"_s;
        // Any status other than these two reads as not started, just like a schedule missing from
        // the map.
        const char *key = status == u"posted"_s ? "SchedulePosted"
            : status == u"in progress"_s        ? "ScheduleInProgress"
                                                : "ScheduleNotStarted";
        rows << name + u" - "_s + localized(key);
    }
    return rows;
}

void OlderScheduleWeekController::close()
{
    Q_EMIT closed();
}

} // namespace kv
