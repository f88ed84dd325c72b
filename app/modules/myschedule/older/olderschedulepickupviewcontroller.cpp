/*
 * Collects an optional reason and sends one pick-up for the shift through m_request, whose busy
 * state also blocks Cancel. The length is checked when the reason is stored, so done() sends it as
 * it stands.
 */
#include "olderschedulepickupviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulesupport.h"

#include "datacache/kvdatacache.h"
#include "services/olderroadfailure.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace kv {

OlderSchedulePickupViewController::OlderSchedulePickupViewController(
    OlderScheduleHost &host, Shift shift, std::function<void()> close, QObject *parent)
    : QObject(parent), m_host(host), m_shift(std::move(shift)), m_close(std::move(close)), m_request(this, &m_alerts)
{
}

OlderSchedulePickupViewController::~OlderSchedulePickupViewController() = default;

bool OlderSchedulePickupViewController::setReason(const QString &reason)
{
    // A refused text leaves the stored reason as it was and emits nothing.
    if (!olderschedule::acceptsReasonLength(reason.size()))
        return false;
    if (reason != m_reason) {
        m_reason = reason;
        Q_EMIT reasonChanged();
    }
    return true;
}

void OlderSchedulePickupViewController::cancel()
{
    if (!m_request.isBusy() && m_close)
        m_close();
}

void OlderSchedulePickupViewController::done()
{
    const auto shiftId = olderschedule::shiftNumber(m_shift.shiftId);
    QPointer<KVDataCache> cache(m_host.scheduleHelper().dataCache());
    if (!shiftId || !cache)
        return;
    const QString reason = m_reason;
    const QDate date = m_shift.date;
    // Works on copies, so typing after Done cannot alter what is sent.
    m_request.run(
        [cache, id = *shiftId, reason, date] { return fromOlderRoad(cache->tradePickupShift(id, reason, date)); },
        [this](bool taken) {
            if (!taken)
                return;
            // Reload comes first because m_close may drop this sheet, after which no member can be
            // touched.
            m_host.reloadSchedule();
            if (m_close)
                m_close();
        });
}

} // namespace kv
