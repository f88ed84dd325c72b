#include "olderschedulereleaseviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulesupport.h"

#include "datacache/kvdatacache.h"
#include "services/olderroadfailure.h"

#include "foundation/localized.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace kv {

OlderScheduleReleaseViewController::OlderScheduleReleaseViewController(
    OlderScheduleHost &host, Shift shift, std::function<void()> close, QObject *parent)
    : QObject(parent), m_host(host), m_shift(std::move(shift)), m_close(std::move(close)), m_request(this, &m_alerts)
{
}

OlderScheduleReleaseViewController::~OlderScheduleReleaseViewController() = default;

QStringList OlderScheduleReleaseViewController::reasonTitles()
{
    return olderschedule::reasonTitles();
}

QString OlderScheduleReleaseViewController::confirmationText()
{
    return localized("Once released, another employee will need to pick up this shift and a manager will need to "
                     "approve it before you are no longer responsible for this shift.");
}

void OlderScheduleReleaseViewController::cancel()
{
    if (!m_request.isBusy() && m_close)
        m_close();
}

void OlderScheduleReleaseViewController::chooseReason(int code)
{
    if (code < 0 || code > olderschedule::otherReasonCode)
        return;
    if (code == olderschedule::otherReasonCode)
        m_otherShown = true;
    else
        m_reasonCode = code;
    Q_EMIT changed();
}

void OlderScheduleReleaseViewController::closeOther()
{
    if (!m_otherShown)
        return;
    m_otherShown = false;
    Q_EMIT changed();
}

bool OlderScheduleReleaseViewController::setReason(const QString &reason)
{
    if (!olderschedule::acceptsReasonLength(reason.size()))
        return false;
    if (reason != m_reason) {
        m_reason = reason;
        Q_EMIT changed();
    }
    return true;
}

void OlderScheduleReleaseViewController::done()
{
    if (m_request.isBusy())
        return;
    const int code = m_reasonCode;
    Alert alert;
    alert.title = localized("Action Confirmation");
    alert.message = confirmationText();
    alert.accessibilityIdentifier = QStringLiteral("olderScheduleReleaseConfirmation");
    alert.buttons.push_back(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
    alert.buttons.push_back(
        AlertButton{localized("Confirm"), AlertButton::Style::defaultStyle, [sheet = QPointer(this), code] {
                        if (sheet)
                            sheet->send(code, QString());
                    }});
    m_alerts.present(std::move(alert));
}

void OlderScheduleReleaseViewController::doneOther()
{
    if (!m_otherShown)
        return;
    send(olderschedule::otherReasonCode, m_reason);
}

void OlderScheduleReleaseViewController::send(int reasonCode, const QString &reason)
{
    const auto shiftId = olderschedule::shiftNumber(m_shift.shiftId);
    QPointer<KVDataCache> cache(m_host.scheduleHelper().dataCache());
    if (!shiftId || !cache)
        return;
    const QDate date = m_shift.date;
    m_request.run(
        [cache, id = *shiftId, reason, reasonCode, date] {
            return fromOlderRoad(cache->tradeReleaseShift(id, reason, reasonCode, date, std::nullopt));
        },
        [this](bool taken) {
            if (!taken)
                return;
            m_host.reloadSchedule();
            if (m_close)
                m_close();
        });
}

} // namespace kv
