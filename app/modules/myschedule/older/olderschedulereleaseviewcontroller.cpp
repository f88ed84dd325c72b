/*
 * Runs the release of one shift, either to everyone or to a coworker chosen in a picker that the
 * trade flows supply. A listed reason goes through done(), which asks for confirmation before
 * send(); the free-text reason goes through doneOther(), which sends at once. Both paths end in
 * send(), where a taken release reloads the schedule and then closes the sheet. The chosen
 * coworker, reason code and text are shared by these steps, and m_request's busy state keeps
 * Cancel, the picker and both Done actions from acting during a request.
 */
#include "olderschedulereleaseviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulesupport.h"

#include "datacache/kvdatacache.h"
#include "myschedule/tradeflowsprotocol.h"
#include "services/olderroadfailure.h"
#include "shell/analytics/analyticseventlogger.h"

#include "dto/account/clientsettingsdto.h"
#include "mobilecore/session/authorizationprotocol.h"

#include "foundation/localized.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace kv {

OlderScheduleReleaseViewController::OlderScheduleReleaseViewController(
    OlderScheduleHost &host, Shift shift, std::function<void()> close, QObject *parent)
    : QObject(parent), m_host(host), m_shift(std::move(shift)), m_close(std::move(close)), m_request(this, &m_alerts)
{
    // Tracked in the constructor, so one opened sheet counts as one screen view.
    m_host.trackScreen(QStringLiteral("Schedule Shift Release Screen"));
}

OlderScheduleReleaseViewController::~OlderScheduleReleaseViewController()
{
    // A picker still open when the sheet goes has no other owner here, so it is released with the
    // sheet.
    if (m_picker)
        m_picker->deleteLater();
}

// Passes the picker's end back to the sheet. The sheet pointer is guarded because the flows share
// ownership of these hooks and may hold them longer than the sheet lives. Success is treated like
// closing, since closeCoworkerPicker() reads the choice itself, and a follow-up flow is ignored.
class OlderScheduleReleaseViewController::PickerHooks final : public MyScheduleTradeFlowsProtocol::Hooks {
public:
    explicit PickerHooks(OlderScheduleReleaseViewController *sheet) : m_sheet(sheet) {}

    void closed() override
    {
        if (m_sheet)
            m_sheet->closeCoworkerPicker();
    }
    void succeeded() override { closed(); }
    void next(MyScheduleTradeFlowsProtocol::Flow) override {}

private:
    QPointer<OlderScheduleReleaseViewController> m_sheet;
};

// Three things have to hold: settings are loaded, they allow release to a specific employee, and
// the trade flows exist. Missing settings count as not allowed.
bool OlderScheduleReleaseViewController::releaseToShown() const
{
    const std::optional<ClientSettingsDTO> settings = m_host.scheduleHelper().auth().settings();
    return settings && settings->isReleaseToSpecificEmployeeEnabled() && m_host.scheduleHelper().tradeFlows();
}

void OlderScheduleReleaseViewController::openCoworkerPicker()
{
    const auto &flows = m_host.scheduleHelper().tradeFlows();
    if (m_picker || m_request.isBusy() || !flows || !releaseToShown())
        return;
    // A shift id that is not a number asks for shift 0, as the server's picker does.
    auto flow = flows->coworkerPicker(olderschedule::shiftNumber(m_shift.shiftId).value_or(0), m_employeeId);
    if (!flow.model)
        return;
    m_pickerPage = flow.page;
    // From here the sheet owns the model. Page and picker are set before follow(), so a hook that
    // fires early finds a picker to close.
    m_picker = flow.model.release();
    flows->follow(m_picker, this, std::make_shared<PickerHooks>(this));
    Q_EMIT changed();
}

// Safe to reach twice, as when success is followed by closing: the second call finds no picker and
// returns before it can clear the choice.
void OlderScheduleReleaseViewController::closeCoworkerPicker()
{
    if (!m_picker)
        return;
    const auto &flows = m_host.scheduleHelper().tradeFlows();
    // The choice has to be read while the picker is still alive. Closing without one clears the
    // earlier coworker, and the release is then open to everyone.
    const auto picked = flows ? flows->pickedCoworker(m_picker) : std::nullopt;
    m_employeeId = picked ? std::optional(picked->first) : std::nullopt;
    m_employeeName = picked ? std::optional(picked->second) : std::nullopt;
    QObject *picker = std::exchange(m_picker, nullptr);
    m_pickerPage = QUrl();
    Q_EMIT changed();
    // Deferred, because this may run inside a call from the picker itself; the change signal has
    // already let the page detach from it.
    picker->deleteLater();
}

QStringList OlderScheduleReleaseViewController::reasonTitles()
{
    return olderschedule::reasonTitles();
}

QString OlderScheduleReleaseViewController::confirmationText(const std::optional<QString> &employeeName)
{
    // The coworker's text is not in the string table.
    if (employeeName)
        return QStringLiteral("Once released, %1 will need to pick up this shift and a manager will need to approve "
                              "it before you are no longer responsible for this shift.")
            .arg(*employeeName);
    return localized("Once released, another employee will need to pick up this shift and a manager will need to "
                     "approve it before you are no longer responsible for this shift.");
}

// The logger gets a callback holding its own copy of the host's analytics, so it stays usable in
// alert buttons after the sheet is gone.
AnalyticsEventLogger OlderScheduleReleaseViewController::analytics() const
{
    return AnalyticsEventLogger([logger = m_host.analytics()] { return logger; });
}

void OlderScheduleReleaseViewController::cancel()
{
    if (m_request.isBusy())
        return;
    analytics().logShiftReleaseCancelClicked();
    if (m_close)
        m_close();
}

void OlderScheduleReleaseViewController::chooseReason(int code)
{
    // Valid codes run from 0 to otherReasonCode inclusive; others are ignored. The last one opens
    // the free-text page and leaves m_reasonCode alone, so after choosing 1, opening that page and
    // closing it, done() still sends 1.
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
    // Copied now, so the confirmed alert sends the reason that was selected when Done was tapped.
    const int code = m_reasonCode;
    const AnalyticsEventLogger logger = analytics();
    logger.logShiftReleaseDoneClicked(
        m_employeeId.has_value(), true, olderschedule::reasonAnalyticsName(code), std::nullopt);
    Alert alert;
    alert.title = localized("Action Confirmation");
    alert.message = confirmationText(m_employeeId ? m_employeeName : std::nullopt);
    alert.accessibilityIdentifier = QStringLiteral("olderScheduleReleaseConfirmation");
    m_host.trackEvent(QStringLiteral("Alert"), QString(), alert.message);
    alert.buttons.push_back(AlertButton{localized("Cancel"), AlertButton::Style::cancel,
        [logger] { logger.logShiftReleaseConfirmationCancelClicked(); }});
    // The tap is logged even if the sheet has gone in the meantime, but the release is sent only
    // while it exists.
    alert.buttons.push_back(
        AlertButton{localized("Confirm"), AlertButton::Style::defaultStyle, [sheet = QPointer(this), code, logger] {
                        logger.logShiftReleaseConfirmationOkClicked();
                        if (sheet)
                            sheet->send(code, QString());
                    }});
    m_alerts.present(std::move(alert));
}

void OlderScheduleReleaseViewController::doneOther()
{
    // Works only while the free-text page is shown, so its text cannot be sent from the main list.
    if (!m_otherShown || m_request.isBusy())
        return;
    analytics().logShiftReleaseDoneClicked(
        m_employeeId.has_value(), true, olderschedule::reasonAnalyticsName(olderschedule::otherReasonCode), m_reason);
    send(olderschedule::otherReasonCode, m_reason);
}

// A shift id that is not a number, or a cache that is gone, ends here with nothing sent; unlike
// the picker, there is no fallback to shift 0.
void OlderScheduleReleaseViewController::send(int reasonCode, const QString &reason)
{
    const auto shiftId = olderschedule::shiftNumber(m_shift.shiftId);
    QPointer<KVDataCache> cache(m_host.scheduleHelper().dataCache());
    if (!shiftId || !cache)
        return;
    const QDate date = m_shift.date;
    // The coworker is copied into the request as an optional; an empty one names nobody.
    m_request.run(
        [cache, id = *shiftId, reason, reasonCode, date, employee = m_employeeId] {
            return fromOlderRoad(cache->tradeReleaseShift(id, reason, reasonCode, date, employee));
        },
        [this](bool taken) {
            if (!taken)
                return;
            // Closing may destroy the sheet, so it has to be the last step.
            m_host.reloadSchedule();
            if (m_close)
                m_close();
        });
}

} // namespace kv
