/*
 * Follows day selections sent through the schedule store and turns the selected day's rows into
 * segment titles. A change of day or of segment ends in `announce`, which sends two actions back
 * to the same store: one with the segment id, one with the day and row. Titles and the day's rows
 * share one index, and -1 stands for nothing selected.
 */
#include "myschedule/classic/classicdaypartsegments.h"

#include "myschedule/classic/classicschedulerows.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

ClassicDayPartSegments::ClassicDayPartSegments(
    std::shared_ptr<MyScheduleStoreProtocol> store, std::shared_ptr<AuthorizationProtocol> auth, QObject *parent)
    : QObject(parent), m_store(std::move(store)), m_auth(std::move(auth))
{
    if (m_store)
        m_store->subscribe(this, [this](const MyScheduleAction &action) { onAction(action); });
}

ClassicDayPartSegments::~ClassicDayPartSegments() = default;

void ClassicDayPartSegments::onAction(const MyScheduleAction &action)
{
    if (action.kind != MyScheduleAction::Kind::daySelected || !action.dayRow)
        return;
    // Compared before `m_day` is overwritten, since the answer decides whether the selected
    // segment is kept.
    const bool sameDay = m_day && m_day->id == action.dayRow->id;
    m_day = *action.dayRow;
    ClassicScheduleRows rows(m_auth);
    m_titles.clear();
    // One title per row, empty ones included, so an index fits both lists. The place 0 is enough
    // because it affects only the key and the id, not the title.
    for (const MyScheduleShiftsViewModel &row : m_day->shiftRows)
        m_titles.append(rows.shiftRow(row, 0).segmentTitle);
    m_title = dateFormatter(u"EEE, MMM d"_s, m_day->timeZone).string(m_day->date);
    const Calendar calendar = clientCalendar(m_day->timeZone);
    m_isToday = calendar.startOfDay(m_day->date) == calendar.startOfDay(Instant::now());
    Q_EMIT dayChanged();
    // The first day part when asked, else the segment kept, as long as the day still has it.
    int index = action.flag || !sameDay ? 0 : m_selectedIndex;
    if (index < 0 || index >= m_titles.size())
        index = m_titles.isEmpty() ? -1 : 0;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
    announce();
}

void ClassicDayPartSegments::setSelectedIndex(int index)
{
    if (!m_day || index < 0 || index >= m_titles.size() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
    announce();
}

void ClassicDayPartSegments::announce()
{
    if (!m_store || !m_day || m_selectedIndex < 0)
        return;
    const MyScheduleShiftsViewModel &row = m_day->shiftRows[std::size_t(m_selectedIndex)];
    // The list marks the row by the key it gave it; the place among same-second rows of the day decides it.
    int before = 0;
    // With three rows of equal base key, the third finds two before it and gets the key ending in
    // "-2".
    for (int i = 0; i < m_selectedIndex; ++i)
        before += ClassicScheduleRows::baseKey(m_day->shiftRows[std::size_t(i)]) == ClassicScheduleRows::baseKey(row);
    const ClassicShiftRow shown = ClassicScheduleRows(m_auth).shiftRow(row, before);
    m_store->send(MyScheduleAction::shiftsSegmentSelected(shown.segmentId));
    m_store->send(MyScheduleAction::shiftSelected(*m_day, row, row.shiftType));
}

} // namespace kv
