/*
 * Holds a copy of one event and derives the detail's texts and permissions from it. show fills the
 * copy and closeDetail empties it, each announcing detailChanged so that the derived properties
 * are read again. A delete goes from askDeleteDetail through the user's confirmation to
 * deleteDetail, which hands eventsDeleteChain to the shared write request. The detail is emptied
 * only once that request succeeds.
 */
#include "eventsdetailviewmodel.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvqtldatacache.h"
#include "foundation/localized.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Takes both arguments by value, because the coroutine outlives the call that starts it. The cache
// may be gone by the time this runs; the lines after each check rely on the refusal leaving the
// coroutine.
QCoro::Task<void> eventsDeleteChain(QPointer<KVDataCache> cache, events::Event event)
{
    if (!cache)
        eventsWriteRefused("The event could not be deleted.");
    auto send = cache->qtlDataCache().calendarDeleteEvent(std::move(event));
    const bool deleted = co_await std::move(send);
    if (!deleted)
        eventsWriteRefused("The event could not be deleted.");
}

} // namespace

EventsDetailViewModel::EventsDetailViewModel(EventsPageContext context, QObject *parent)
    : ViewController(parent), m_context(std::move(context))
{
    // The data cache is not asserted: without it the delete is refused as an ordinary error.
    Q_ASSERT(m_context.environment && m_context.alerts && m_context.write);
}

EventsDetailViewModel::~EventsDetailViewModel() = default;

void EventsDetailViewModel::show(const events::Event &event, const QString &dayTitle)
{
    m_detail = event;
    m_dayTitle = dayTitle;
    Q_EMIT detailChanged();
}

void EventsDetailViewModel::closeDetail()
{
    // The sheet reports its own closing too.
    if (!m_detail)
        return;
    m_detail.reset();
    m_dayTitle.clear();
    Q_EMIT detailChanged();
}

QString EventsDetailViewModel::detailTitle() const
{
    return m_detail ? m_detail->eventTitle.value_or(QString()) : QString();
}

QString EventsDetailViewModel::detailDescription() const
{
    return m_detail ? m_detail->eventDescription.value_or(QString()) : QString();
}

// Reads m_detail without a check, so callers must make sure an event is shown, as detailStartParts
// and detailEndParts do.
QStringList EventsDetailViewModel::detailLine(const QString &prefix, const std::optional<Instant> &instant) const
{
    if (!instant)
        return {};
    QString date = m_context.dayText(events::storeDay(*instant, m_context.zone()));
    if (!m_detail->allDay)
        date = date + u" @ "_s + m_context.timeText(*instant);
    return {prefix + u": "_s, date};
}

QStringList EventsDetailViewModel::detailStartParts() const
{
    return m_detail ? detailLine(localized("Starts"), m_detail->startTime) : QStringList();
}

QStringList EventsDetailViewModel::detailEndParts() const
{
    return m_detail ? detailLine(localized("Ends"), m_detail->endTime) : QStringList();
}

QString EventsDetailViewModel::detailStart() const
{
    // Joined with nothing between, since the prefix part already ends in a space; no parts give an
    // empty text.
    return detailStartParts().join(QString());
}

QString EventsDetailViewModel::detailEnd() const
{
    return detailEndParts().join(QString());
}

bool EventsDetailViewModel::canEditDetail() const
{
    // Whole days are compared, so an event that ended earlier today can still be edited, while one
    // without a day cannot. canDeleteDetail comes first because it also proves that m_detail is
    // set.
    const QTimeZone zone = m_context.zone();
    return canDeleteDetail() && m_detail->day
        && events::storeDay(*m_detail->day, zone) >= events::storeDay(m_context.now(), zone);
}

bool EventsDetailViewModel::canDeleteDetail() const
{
    return canEdit() && m_detail && m_detail->editable;
}

void EventsDetailViewModel::openEdit()
{
    if (canEditDetail())
        Q_EMIT editRequested();
}

void EventsDetailViewModel::askDeleteDetail()
{
    if (!canDeleteDetail())
        return;
    m_context.alerts->present({{}, {},
        {{localized("EventsCalendarDeleteThisOccurance"), AlertButton::Style::destructive, [this] { deleteDetail(); }},
            {localized("Cancel"), AlertButton::Style::cancel, {}}},
        {}, u"eventsDeleteSheet"_s});
}

void EventsDetailViewModel::deleteDetail()
{
    // Checked again here, since the event shown may have changed while the confirmation was open.
    if (!canDeleteDetail())
        return;
    // The request carries its own copy of the event, so closing the detail meanwhile does not
    // disturb it.
    m_context.write->run([cache = m_context.dataCache, event = *m_detail] { return eventsDeleteChain(cache, event); },
        [this] {
            // Emptied before the signals go out, so whoever handles deleted() already finds no
            // event.
            m_detail.reset();
            m_dayTitle.clear();
            Q_EMIT detailChanged();
            Q_EMIT deleted();
        });
}

} // namespace kv
