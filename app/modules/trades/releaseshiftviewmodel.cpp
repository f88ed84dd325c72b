/*
 * Holds the choices made on the release screens and turns them into one request. The constructor
 * works out the shift's interval and, from it, the bounds a partial release can pick; the setters
 * then change mode, bound and reason and emit changed() when something moved. partialOffset()
 * condenses the partial choice into one number that both the confirmation text and the request
 * use. Pricing runs beside this as a coroutine that may outlive the model. After an accepted
 * release a reload goes to the schedule store.
 */
#include "releaseshiftviewmodel.h"

#include "shifttraderequests.h"

#include "myschedule/daydetails/myscheduleinfobuilder.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shiftitemtype.h"
#include "services/estimatedearingsservice.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

// A Reason is turned into a row of this table by its number, so the enum and
// allShiftReleaseReasonTypes must keep the same order. The size in the type stops the build if the
// list gains or loses an entry, but a mere reordering goes unnoticed.
constexpr std::array<ShiftReleaseReasonType, 6> releaseReasonRows = allShiftReleaseReasonTypes;

QString releaseText(const char *key)
{
    return localized(key);
}

} // namespace

ShiftReleaseReasonType releaseReasonType(MyScheduleReleaseShiftViewModel::Reason reason)
{
    // at() throws std::out_of_range for a value outside the six rows.
    return releaseReasonRows.at(static_cast<std::size_t>(reason));
}

MyScheduleReleaseShiftViewModel::MyScheduleReleaseShiftViewModel(Info info, Dependencies deps, QObject *parent)
    : TradeFlowModel(deps.store, parent), m_info(std::move(info)), m_deps(std::move(deps))
{
    const QString zone = m_deps.auth->clientTimeZoneName();
    m_interval = ShiftItemType::duration(*m_info.shift, zone);
    // Without an interval the date and the title stay empty and m_range stays unset, which in turn
    // makes isPartialReleaseAllowed() false.
    if (m_interval) {
        m_dateStr = weekMonthShortFormatter(zone).string(m_interval->first);
        m_navigationTitle = m_dateStr;
        // Both instants are compared as days in the client's time zone, so a device in another
        // zone still marks the right shift as today's.
        if (clientCalendar(zone).isSameDay(m_interval->first, Instant::now()))
            m_navigationTitle += QStringLiteral(" - ") + releaseText("TodayKey");
        m_range = partialReleasePickerRange(
            m_interval->first, m_interval->second, m_info.shift->duration, clientCalendar(zone), timeFormatter(zone));
    }
    // Copies its list out of m_range, so it must run after m_range is set.
    resetPickerToDefaults();
}

MyScheduleReleaseShiftViewModel::~MyScheduleReleaseShiftViewModel() = default;

QString MyScheduleReleaseShiftViewModel::jobName() const
{
    return m_info.job ? m_info.job->name : releaseText("No Name");
}

QString MyScheduleReleaseShiftViewModel::jobInfo() const
{
    return MyScheduleInfoBuilder(m_deps.auth).jobCostInfo(*m_info.shift, m_info.job.get(), m_info.scheduleName);
}

bool MyScheduleReleaseShiftViewModel::isPartialReleaseAllowed() const
{
    // Both are needed: bounds to pick from and the client's permission. partialOffset() and
    // performRelease() ask here again, so a Partial mode set without the right still ends as an
    // entire release.
    return m_range.has_value() && m_deps.auth->hasClientPermission(KV_PERM::partialRelease);
}

void MyScheduleReleaseShiftViewModel::setSelectedMode(Mode mode)
{
    if (m_selectedMode == mode)
        return;
    m_selectedMode = mode;
    // Back to the entire shift: the next partial choice starts from the shift's own start again.
    if (mode == Mode::Entire)
        resetPickerToDefaults();
    Q_EMIT changed();
}

void MyScheduleReleaseShiftViewModel::setPartialMode(RangeMode mode)
{
    if (m_partialMode == mode)
        return;
    m_partialMode = mode;
    // The start and end wheels have separate lists, so an item picked on one cannot stay selected
    // on the other.
    selectFirstOfCurrentRange();
    Q_EMIT changed();
}

QStringList MyScheduleReleaseShiftViewModel::currentPartialRangeNames() const
{
    QStringList names;
    for (const auto &bound : m_currentRange)
        names.append(bound.itemDisplayName);
    return names;
}

int MyScheduleReleaseShiftViewModel::selectedRangeIndex() const
{
    // Looks the item up by value; -1 means the current list does not hold it, as with an empty
    // list.
    const auto it = std::ranges::find(m_currentRange, m_selectedItem);
    return it == m_currentRange.end() ? -1 : static_cast<int>(it - m_currentRange.begin());
}

void MyScheduleReleaseShiftViewModel::setSelectedRangeIndex(int index)
{
    // The range check comes first, so a view that reports -1 for no selection changes nothing.
    // Repeating the current row emits no signal either.
    if (index < 0 || index >= static_cast<int>(m_currentRange.size()) || index == selectedRangeIndex())
        return;
    m_selectedItem = m_currentRange[static_cast<std::size_t>(index)];
    Q_EMIT changed();
}

QString MyScheduleReleaseShiftViewModel::partialStartDateString() const
{
    // One bound moves at a time. In Start mode the start is the wheel's item and the end is the
    // first entry of the end list; partialEndDateString() mirrors this.
    if (m_partialMode == RangeMode::Start)
        return m_selectedItem.itemDisplayName;
    return m_range && !m_range->start.empty() ? m_range->start.front().itemDisplayName : QString();
}

QString MyScheduleReleaseShiftViewModel::partialEndDateString() const
{
    if (m_partialMode == RangeMode::End)
        return m_selectedItem.itemDisplayName;
    return m_range && !m_range->end.empty() ? m_range->end.front().itemDisplayName : QString();
}

std::int64_t MyScheduleReleaseShiftViewModel::partialOffset() const
{
    // 0 stands for the whole shift, and also for every case in which no part can be released.
    if (m_selectedMode != Mode::Partial || !m_interval || !isPartialReleaseAllowed())
        return 0;
    return partialReleaseOffset(m_interval->first, m_interval->second, m_info.shift->duration, m_selectedItem.date,
        m_partialMode == RangeMode::End ? PartialReleaseRangeMode::end : PartialReleaseRangeMode::start);
}

QString MyScheduleReleaseShiftViewModel::confirmationAlertMessage() const
{
    // Follows the offset and not the mode: Partial with a bound that gives offset 0 gets the
    // entire release's text.
    if (partialOffset() != 0)
        return fillTradeFormat(
            releaseText("Your shift from %@ to %@ has been released for pick up. The entire shift is "
                        "still your responsibility until it's picked up and then approved by a "
                        "manager."),
            {partialStartDateString(), partialEndDateString()});
    return releaseText("Once released, another employee will need to pick up this shift and a manager will need to "
                       "approve it before you are no longer responsible for this shift.");
}

// Keeps one step of history for revertReason(). With Sick chosen, picking Other stores Sick as the
// previous reason, and cancelling the comment brings Sick back.
void MyScheduleReleaseShiftViewModel::setReason(Reason reason)
{
    // Every choice counts, the same one again too: "Other" chosen anew over a given comment and then
    // cancelled keeps "Other" rather than going back past it.
    m_previousReason = m_reason;
    if (m_reason == reason)
        return;
    m_reason = reason;
    Q_EMIT changed();
}

QString MyScheduleReleaseShiftViewModel::reasonText() const
{
    return localizedValue(releaseReasonType(m_reason));
}

QStringList MyScheduleReleaseShiftViewModel::reasonTitles() const
{
    QStringList titles;
    for (const ShiftReleaseReasonType type : releaseReasonRows)
        titles.append(localizedValue(type));
    return titles;
}

void MyScheduleReleaseShiftViewModel::setOtherReasonText(const QString &text)
{
    // The limit counts UTF-16 units, so an emoji can take two of the 128. The comparison below
    // uses the cut text: typing past the limit leaves the value as it is and emits nothing.
    const QString cut = text.left(reasonCharacterLimit);
    if (cut == m_otherReasonText)
        return;
    m_otherReasonText = cut;
    Q_EMIT changed();
}

void MyScheduleReleaseShiftViewModel::revertReason()
{
    // After a revert both fields are equal, so a second call does nothing; there is no deeper
    // history.
    if (m_previousReason == m_reason)
        return;
    m_reason = m_previousReason;
    Q_EMIT changed();
}

void MyScheduleReleaseShiftViewModel::loadData()
{
    // Raised before pricing starts, and it also makes showEstimatedEarnings() emit when the text
    // comes out unchanged, as otherwise the busy state would never leave the screen.
    m_loading = true;
    Q_EMIT changed();
    (void)loadEstimatedEarnings();
}

QCoro::Task<void> MyScheduleReleaseShiftViewModel::loadEstimatedEarnings()
{
    return priceShift(this, m_deps.earnings, m_info.shift);
}

// Static, with every argument taken by value: the coroutine's frame then owns the service and the
// shift, and a model destroyed during the wait is noticed through the QPointer. As a member
// function it would resume on a dangling this.
QCoro::Task<void> MyScheduleReleaseShiftViewModel::priceShift(QPointer<MyScheduleReleaseShiftViewModel> self,
    std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, ShiftDTOPtr shift)
{
    if (earnings) {
        // The service writes the cost into the record it is handed and reports no failure.
        auto pricing = earnings->updateWithCost(std::vector<ShiftDTOPtr>{shift});
        co_await std::move(pricing);
    }
    if (self)
        self->showEstimatedEarnings();
}

void MyScheduleReleaseShiftViewModel::showEstimatedEarnings()
{
    const QString earnings
        = MyScheduleInfoBuilder(m_deps.auth).estimatedEarningsDescription(*shift()).value_or(QString());
    // Nothing to tell the screen when the line is the same and no busy state has to end. No
    // estimate counts as an empty line.
    if (earnings == m_estimatedEarnings && !m_loading)
        return;
    m_estimatedEarnings = earnings;
    m_loading = false;
    Q_EMIT changed();
}

ShiftTradeReasonDTO MyScheduleReleaseShiftViewModel::reasonDTO() const
{
    // Reasons other than "Other" send their localized title as the text. A comment typed earlier
    // stays in m_otherReasonText but is not sent with them.
    const ShiftReleaseReasonType type = releaseReasonType(m_reason);
    return ShiftTradeReasonDTO{type == ShiftReleaseReasonType::other ? m_otherReasonText : localizedValue(type), type};
}

bool MyScheduleReleaseShiftViewModel::performRelease()
{
    // The new design's list reloads the one shift; the classic one reloads the schedule, on a phone as well
    // so the list under the closed day is current.
    const MyScheduleAction reload
        = m_deps.isNewDesign ? MyScheduleAction::reloadShift(m_info.shift) : MyScheduleAction::reloadData(true);
    // The first callable builds the request from the model's state; the second runs on acceptance
    // and captures the store and the reload by value, so it does not touch the model.
    return send(
        [this] {
            // A partial release goes as one, even for the whole shift (offset 0, which the server reads as
            // all of it); without the store's right to release a part, only the entire release is sent.
            const ShiftTradeReasonDTO reason = reasonDTO();
            const bool partial = m_selectedMode == Mode::Partial && isPartialReleaseAllowed() && m_interval;
            return partial ? m_deps.requests->releasePartialShift(
                       m_info.shift->shiftID, partialOffset(), PartialReleaseDTO{reason.reason, std::nullopt})
                           : m_deps.requests->releaseShift(m_info.shift->shiftID, reason);
        },
        [store = m_deps.store, reload] {
            if (store)
                store->send(reload);
        });
}

void MyScheduleReleaseShiftViewModel::confirmRelease()
{
    (void)performRelease();
}

void MyScheduleReleaseShiftViewModel::requestConfirmation()
{
    if (isBusy())
        return;
    // The alert keeps this callback until the user answers, and the model may be gone by then.
    QPointer<MyScheduleReleaseShiftViewModel> self = this;
    const auto run = [self] {
        if (self)
            self->confirmRelease();
    };
    // The classic alert carries the message as its title.
    if (m_deps.isNewDesign)
        askConfirmation(releaseText("Action Confirmation"), confirmationAlertMessage(), releaseText("Confirm"),
            releaseText("Cancel"), false, run);
    else
        askConfirmation(confirmationAlertMessage(), {}, releaseText("Ok"), releaseText("Cancel"), true, run);
}

void MyScheduleReleaseShiftViewModel::resetPickerToDefaults()
{
    // Emits nothing itself; setSelectedMode() does so once its whole change is made.
    m_partialMode = RangeMode::Start;
    selectFirstOfCurrentRange();
}

void MyScheduleReleaseShiftViewModel::selectFirstOfCurrentRange()
{
    // With no range the list stays empty and m_selectedItem keeps its last value, for which
    // selectedRangeIndex() then gives -1.
    m_currentRange.clear();
    if (m_range)
        m_currentRange = m_partialMode == RangeMode::End ? m_range->end : m_range->start;
    if (!m_currentRange.empty())
        m_selectedItem = m_currentRange.front();
}

} // namespace kv
