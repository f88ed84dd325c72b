// The day's release of one of the user's own shifts: the one-time sheet on release to a chosen coworker,
// then the release modal where the store has partial release, otherwise the release sheet. A release the
// modal sent reloads the schedule, which rebuilds the day, and the modal goes.
#include "olderscheduledayviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulesupport.h"

#include "datacache/kvdatacache.h"
#include "models/schedule.h"
#include "models/shift.h"
#include "myschedule/tradeflowsprotocol.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

// Ties one presented onboarding sheet or modal to the day. The number it keeps is the presentation
// it was made for; once dropReleaseFlow has raised the day's own number, whatever these hooks
// still report is ignored.
class OlderScheduleDayViewController::ReleaseFlowHooks final : public MyScheduleTradeFlowsProtocol::Hooks {
public:
    ReleaseFlowHooks(OlderScheduleDayViewController *day, int presentation) : m_day(day), m_presentation(presentation)
    {
    }

    void closed() override
    {
        if (m_day)
            m_day->releaseFlowEnded(m_presentation, false);
    }
    void succeeded() override
    {
        if (m_day)
            m_day->releaseFlowEnded(m_presentation, true);
    }
    void next(MyScheduleTradeFlowsProtocol::Flow flow) override
    {
        // The number is compared here because presentReleaseFlow does not check it. The next page
        // becomes a modal for the same shift, and presenting it drops the current model, which
        // makes these hooks stale.
        if (m_day && m_day->m_releaseFlow.presentation == m_presentation)
            m_day->presentReleaseFlow(
                ReleaseStep::modal, m_day->m_releaseFlow.shiftId, flow.page, std::move(flow.model));
    }

private:
    // The hooks are shared with the flow through a shared_ptr and may outlive the day, so the
    // pointer has to clear itself.
    QPointer<OlderScheduleDayViewController> m_day;
    int m_presentation;
};

// Entry of the release: onboarding if the flows supply a sheet with a model, otherwise straight on
// to navigateToRelease. A shift already in a trade is turned away before anything is logged.
void OlderScheduleDayViewController::beginRelease(const QString &shiftId)
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule || covered())
        return;
    const auto [shift, partName] = olderschedule::ownShift(*schedule, m_date, shiftId);
    if (!shift || shift->getState() != older::Shift::none)
        return;
    analytics().logShiftDetailsReleaseClicked();
    if (const auto &flows = m_host.scheduleHelper().tradeFlows()) {
        auto sheet = flows->releaseOnboarding();
        if (sheet.model) {
            presentReleaseFlow(ReleaseStep::onboarding, shiftId, sheet.page, std::move(sheet.model));
            return;
        }
    }
    navigateToRelease(shiftId);
}

void OlderScheduleDayViewController::navigateToRelease(const QString &shiftId)
{
    MyScheduleHelper &helper = m_host.scheduleHelper();
    KVDataCache *cache = helper.dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule || covered())
        return;
    // Read again: a reload may have come in while the onboarding was up.
    const auto [shift, partName] = olderschedule::ownShift(*schedule, m_date, shiftId);
    if (!shift || shift->getState() != older::Shift::none)
        return;
    const auto &flows = helper.tradeFlows();
    // The modal needs both the flows and the store's partial release permission. If either is
    // missing, or the modal comes without a model, the release sheet opens instead.
    if (flows && helper.auth().hasClientPermission(KV_PERM::partialRelease)) {
        auto modal = flows->olderReleaseModal(*shift, partName);
        if (modal.model) {
            presentReleaseFlow(ReleaseStep::modal, shiftId, modal.page, std::move(modal.model));
            return;
        }
    }
    openReleaseSheet(shiftId);
}

void OlderScheduleDayViewController::openReleaseSheet(const QString &shiftId)
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule)
        return;
    const auto [shift, partName] = olderschedule::ownShift(*schedule, m_date, shiftId);
    if (!shift)
        return;
    OlderScheduleReleaseViewController::Shift chosen{shiftId, m_date,
        partName + u"  "_s + shift->shiftDurationDisplayString(true), shift->getScheduleJobLocationDisplayString()};
    // The sheet is a child of the day and reports its end through the callback, where dropSheet
    // clears m_release and deletes the sheet later.
    m_release = new OlderScheduleReleaseViewController(
        m_host, std::move(chosen),
        [day = QPointer(this)] {
            if (day)
                day->dropSheet(day->m_release);
        },
        this);
    Q_EMIT sheetChanged();
}

// Replaces whatever flow is up and takes ownership of the model, which from here on is a raw
// pointer that dropReleaseFlow or the destructor must delete.
void OlderScheduleDayViewController::presentReleaseFlow(
    ReleaseStep step, const QString &shiftId, QUrl page, std::unique_ptr<QObject> model)
{
    // Dropping first raises the presentation number, so the hooks made below carry a number no
    // earlier presentation had. If the old one was 4, its hooks hold 4 and the new ones 5.
    dropReleaseFlow();
    if (!model)
        return;
    m_releaseFlow.step = step;
    m_releaseFlow.shiftId = shiftId;
    m_releaseFlow.page = std::move(page);
    m_releaseFlow.model = model.release();
    if (const auto &flows = m_host.scheduleHelper().tradeFlows())
        flows->follow(m_releaseFlow.model, this, std::make_shared<ReleaseFlowHooks>(this, m_releaseFlow.presentation));
    Q_EMIT sheetChanged();
}

void OlderScheduleDayViewController::releaseFlowEnded(int presentation, bool released)
{
    // Also stops a second ending of the same presentation: the first one drops the flow, so a
    // later closed or succeeded finds another number.
    if (presentation != m_releaseFlow.presentation || !m_releaseFlow.model)
        return;
    const ReleaseStep step = m_releaseFlow.step;
    // Step and shift id are copied before the drop, which resets the step and lets
    // navigateToRelease present a new flow.
    const QString shiftId = m_releaseFlow.shiftId;
    dropReleaseFlow();
    if (step == ReleaseStep::onboarding) {
        // However the sheet went, the release it stood before goes on.
        navigateToRelease(shiftId);
        return;
    }
    if (released)
        m_host.reloadSchedule();
}

void OlderScheduleDayViewController::dismissReleaseModal()
{
    if (m_releaseFlow.step == ReleaseStep::modal)
        dropReleaseFlow();
}

void OlderScheduleDayViewController::dropReleaseFlow()
{
    // Whatever the page still tells of the presentation that goes is not heard.
    ++m_releaseFlow.presentation;
    if (!m_releaseFlow.model)
        return;
    // The pointer is emptied before the signal, so a listener no longer finds the model, and the
    // model is deleted later because the call may come from one of its own signals.
    QObject *model = std::exchange(m_releaseFlow.model, nullptr);
    m_releaseFlow.step = ReleaseStep::none;
    m_releaseFlow.page = QUrl();
    Q_EMIT sheetChanged();
    model->deleteLater();
}

} // namespace kv
