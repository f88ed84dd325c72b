/*
 * Drives a shift swap in two steps: one model loads the candidates for the user's shift and
 * reports the chosen one, the other takes a pair of shifts, collects a reason and sends the
 * request. Both format days and times through the same helpers, in the store's zone. The candidate
 * list may be published twice, first without estimates and then from priced copies, and its rows
 * and stored shifts are rebuilt together so that a row number finds its shift. Work that outlasts
 * a screen holds a QPointer to the model and checks it before touching it.
 */
#include "swapviewmodels.h"

#include "shifttraderequests.h"

#include "myschedule/daydetails/myscheduleinfobuilder.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shiftitemtype.h"
#include "roster/configlookups.h"

#include "services/estimatedearingsservice.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <array>

namespace kv {

namespace {

// The order matters twice: swapReasonOf() uses the numeric value of a Reason as the index here,
// and reasonTitles() lists the titles in this order. Moving an entry without moving its enumerator
// would send a different reason from the one selected.
constexpr std::array<SwapReason, 6> allSwapReasons{SwapReason::personal, SwapReason::sick, SwapReason::familyObligation,
    SwapReason::anotherJob, SwapReason::outOfTown, SwapReason::other};

SwapReason swapReasonOf(MyScheduleSwapWithReasonViewModel::Reason reason)
{
    // at() throws std::out_of_range for a value beyond the table instead of reading past it.
    return allSwapReasons.at(static_cast<std::size_t>(reason));
}

// "EEE, MMM d" and the time text of a shift at the store.
QString swapCardTitle(const ShiftDTO &shift, AuthorizationProtocol &auth)
{
    const QString zone = auth.clientTimeZoneName();
    // The interval is empty for a shift whose times cannot be worked out; the day then reads "No
    // Date", and the time text is still appended.
    const auto interval = ShiftItemType::duration(shift, zone);
    const QString day = interval ? weekMonthShortFormatter(zone).string(interval->first) : localized("No Date");
    return day + QStringLiteral(" · ")
        + ShiftItemType::durationInfo(shift, zone, auth.hasEmployeePermission(KV_PERM::showShiftEndTimes));
}

// The day of a shift at the store, "EEE, MMM d"; "No Date" without times.
QString swapDayText(const ShiftDTO &shift, AuthorizationProtocol &auth)
{
    const QString zone = auth.clientTimeZoneName();
    const auto interval = ShiftItemType::duration(shift, zone);
    return interval ? weekMonthShortFormatter(zone).string(interval->first) : localized("No Date");
}

QString swapTimeText(const ShiftDTO &shift, AuthorizationProtocol &auth)
{
    return ShiftItemType::durationInfo(
        shift, auth.clientTimeZoneName(), auth.hasEmployeePermission(KV_PERM::showShiftEndTimes));
}

} // namespace

// These texts are both the titles offered and, through reasonText(), the reason sent with the
// swap. They are not localized, so translating them here would also change what the request
// carries.
QString description(SwapReason reason)
{
    switch (reason) {
    case SwapReason::personal:
        return QStringLiteral("Personal");
    case SwapReason::sick:
        return QStringLiteral("Sick");
    case SwapReason::familyObligation:
        return QStringLiteral("Family Obligation");
    case SwapReason::anotherJob:
        return QStringLiteral("Working at Another Job");
    case SwapReason::outOfTown:
        return QStringLiteral("Out of Town");
    case SwapReason::other:
        return QStringLiteral("Other");
    }
    // Reached only by a value that is no enumerator. With no default label, a compiler can warn
    // when a new reason is left out.
    return {};
}

// The base class is initialised before the members, so deps.store is read before deps is moved
// from. Both shifts in info and deps.auth must be set, because the title, date and time getters
// dereference them unchecked.
MyScheduleSwapWithReasonViewModel::MyScheduleSwapWithReasonViewModel(Info info, Dependencies deps, QObject *parent)
    : TradeFlowModel(deps.store, parent), m_info(std::move(info)), m_deps(std::move(deps))
{
}

MyScheduleSwapWithReasonViewModel::~MyScheduleSwapWithReasonViewModel() = default;

void MyScheduleSwapWithReasonViewModel::setSelectedReason(Reason reason)
{
    if (m_reason == reason)
        return;
    // The reason to return to is remembered only on entering Other. Going from Sick to Other
    // stores Sick, and revertReason() then restores it. Selecting Other again returns above, so it
    // cannot overwrite Sick.
    if (reason == Reason::Other)
        m_previousReason = m_reason;
    m_reason = reason;
    Q_EMIT changed();
}

void MyScheduleSwapWithReasonViewModel::setOtherReason(const QString &text)
{
    // Cut before comparing, so characters added past the limit leave the stored text as it was and
    // emit nothing.
    const QString cut = text.left(reasonCharacterLimit);
    if (cut == m_otherReason)
        return;
    m_otherReason = cut;
    Q_EMIT changed();
}

QStringList MyScheduleSwapWithReasonViewModel::reasonTitles() const
{
    QStringList titles;
    for (const SwapReason reason : allSwapReasons)
        titles.append(description(reason));
    return titles;
}

QString MyScheduleSwapWithReasonViewModel::reasonText() const
{
    return m_reason == Reason::Other ? m_otherReason : description(swapReasonOf(m_reason));
}

bool MyScheduleSwapWithReasonViewModel::canSend() const
{
    // The classic typed reason goes as typed, an empty one too; the new design's sheet asks for a text.
    return !m_deps.isNewDesign || m_reason != Reason::Other || !m_otherReason.trimmed().isEmpty();
}

QString MyScheduleSwapWithReasonViewModel::myShiftTitle() const
{
    return swapCardTitle(*m_info.myShift, *m_deps.auth);
}

QString MyScheduleSwapWithReasonViewModel::swapShiftTitle() const
{
    return swapCardTitle(*m_info.swapShift, *m_deps.auth);
}

QString MyScheduleSwapWithReasonViewModel::myShiftDateStr() const
{
    return swapDayText(*m_info.myShift, *m_deps.auth);
}

QString MyScheduleSwapWithReasonViewModel::swapShiftDateStr() const
{
    return swapDayText(*m_info.swapShift, *m_deps.auth);
}

QString MyScheduleSwapWithReasonViewModel::myShiftTime() const
{
    return swapTimeText(*m_info.myShift, *m_deps.auth);
}

QString MyScheduleSwapWithReasonViewModel::swapShiftTime() const
{
    return swapTimeText(*m_info.swapShift, *m_deps.auth);
}

QString MyScheduleSwapWithReasonViewModel::confirmationAlertMessage() const
{
    // The classic alert's title says what was done; the new design's alert is titled on its own.
    if (m_deps.isNewDesign)
        return localized("The other person will need to accept this swap and a manager will need to approve it "
                         "before you are no longer responsible for this shift.");
    return localized("You have initiated a shift swap. The other person will need to accept this swap and a manager "
                     "will need to approve it before you are no longer responsible for this shift.");
}

// Accepts the typed text. Making Other its own previous reason turns a later revertReason() into a
// no-op, so closing the input does not undo the choice.
void MyScheduleSwapWithReasonViewModel::keepOtherReason(const QString &text)
{
    setOtherReason(text);
    if (m_reason == Reason::Other)
        m_previousReason = Reason::Other;
}

void MyScheduleSwapWithReasonViewModel::revertReason()
{
    // Does nothing once keepOtherReason() has accepted the text, or when a listed reason is
    // selected. The typed text itself is not cleared by a revert.
    if (m_reason == m_previousReason || m_reason != Reason::Other)
        return;
    m_reason = m_previousReason;
    Q_EMIT changed();
}

bool MyScheduleSwapWithReasonViewModel::performSwap()
{
    if (!canSend())
        return false;
    // The new design reloads just the user's shift, the classic screens their schedule data. The
    // action is built before sending, so the second lambda carries only the store and the action
    // and does not need this model.
    const MyScheduleAction reload
        = m_deps.isNewDesign ? MyScheduleAction::reloadShift(m_info.myShift) : MyScheduleAction::reloadData(true);
    return send(
        [this] { return m_deps.requests->swapShift(m_info.myShift->shiftID, m_info.swapShift->shiftID, reasonText()); },
        [store = m_deps.store, reload] {
            if (store)
                store->send(reload);
        });
}

void MyScheduleSwapWithReasonViewModel::sendSwap()
{
    (void)performSwap();
}

void MyScheduleSwapWithReasonViewModel::requestConfirmation()
{
    // performSwap() tests canSend() again, since the reason may change between the question and
    // its answer.
    if (!canSend() || isBusy())
        return;
    // The question may be answered after the model is destroyed; the QPointer is null by then and
    // nothing is sent.
    QPointer<MyScheduleSwapWithReasonViewModel> self = this;
    const auto send = [self] {
        if (self)
            self->sendSwap();
    };
    // The classic screens ask with the message as the title and "Cancel" first.
    if (m_deps.isNewDesign)
        askConfirmation(localized("Action Confirmation"), confirmationAlertMessage(), localized("Confirm"),
            localized("Cancel"), false, send);
    else
        askConfirmation(confirmationAlertMessage(), QString(), localized("Ok"), localized("Cancel"), true, send);
}

// The shift and deps.auth must not be null: the header text is built in the body, once m_shift and
// m_deps are in place, and it reads both.
MyScheduleSwapWithViewModel::MyScheduleSwapWithViewModel(ShiftDTOPtr shift, Dependencies deps, QObject *parent)
    : TradeFlowModel(deps.store, parent), m_shift(std::move(shift)), m_deps(std::move(deps))
{
    // Worked out once: the estimate that comes later does not change it.
    m_stickyHeader = stickyHeader();
}

MyScheduleSwapWithViewModel::~MyScheduleSwapWithViewModel() = default;

QString MyScheduleSwapWithViewModel::myShiftTitle() const
{
    return swapCardTitle(*m_shift, *m_deps.auth);
}

QString MyScheduleSwapWithViewModel::myShiftTime() const
{
    return swapTimeText(*m_shift, *m_deps.auth);
}

QString MyScheduleSwapWithViewModel::myShiftJobInfo() const
{
    return jobInfo(*m_shift);
}

QString MyScheduleSwapWithViewModel::jobInfo(const ShiftDTO &shift) const
{
    // The user's schedule names every line: the swap stays within it.
    return MyScheduleInfoBuilder(m_deps.auth)
        .jobCostInfo(shift, jobById(m_deps.jobs, shift.jobID).get(), m_deps.scheduleName);
}

QString MyScheduleSwapWithViewModel::myShiftEarnings() const
{
    // Empty while the shift has no estimate. loadPriced() has the cost written into this same
    // record and then emits changed(), which makes the view read the text again.
    return MyScheduleInfoBuilder(m_deps.auth).estimatedEarningsDescription(*m_shift).value_or(QString());
}

QString MyScheduleSwapWithViewModel::stickyHeader() const
{
    const QString separator = QStringLiteral(" \u00B7 ");
    const JobDTO *job = jobById(m_deps.jobs, m_shift->jobID).get();
    QString text = myShiftDay() + separator + myShiftTime() + separator + (job ? job->name : localized("No Name"));
    // A missing or empty place is left out together with its separator, whereas a missing job
    // still shows as "No Name".
    if (const auto place = MyScheduleInfoBuilder::locationName(*m_shift, job); place && !place->isEmpty())
        text += separator + *place;
    return text;
}

QString MyScheduleSwapWithViewModel::myShiftDay() const
{
    return swapDayText(*m_shift, *m_deps.auth);
}

QString MyScheduleSwapWithViewModel::navigationTitle() const
{
    const QString zone = m_deps.auth->clientTimeZoneName();
    const auto interval = ShiftItemType::duration(*m_shift, zone);
    // Without times there is no title at all, unlike myShiftDay(), which falls back to "No Date".
    if (!interval)
        return {};
    QString title = weekMonthShortFormatter(zone).string(interval->first) + QStringLiteral(" - ") + myShiftDayPart();
    // Today is judged by the store's calendar, not the device's. At 05:00 UTC, a store at UTC-8 is
    // still on the previous day.
    if (clientCalendar(zone).isSameDay(interval->first, Instant::now()))
        title += QStringLiteral(" - ") + localized("TodayKey");
    return title;
}

QString MyScheduleSwapWithViewModel::dayPartName(const ShiftDTO &shift) const
{
    // An unknown day part gives an empty name. find() is used so that the lookup adds no entry.
    const auto name = m_deps.dayPartNames.find(shift.dayPartID);
    return name == m_deps.dayPartNames.end() ? QString() : name->second;
}

QString MyScheduleSwapWithViewModel::jobLine(const ShiftDTO &shift) const
{
    const JobDTO *found = jobById(m_deps.jobs, shift.jobID).get();
    QString line = found ? found->name : localized("No Name");
    if (const auto place = MyScheduleInfoBuilder::locationName(shift, found); place && !place->isEmpty())
        line += QStringLiteral(" \u2022 ") + *place;
    return line;
}

bool MyScheduleSwapWithViewModel::fetchData()
{
    if (m_fetched)
        return false;
    // Tried once: a failure is shown and the list stays empty.
    const auto done = [this] {
        // Set when the load ends, whether it succeeded or failed, and not when it starts. A call
        // made during a load therefore passes the check above and is left to request().run().
        m_fetched = true;
        Q_EMIT changed();
    };
    return request().run([this] { return loadPriced(this, m_deps.earnings, m_deps.requests, m_shift); },
        [this, done](std::vector<ShiftDTOPtr> swaps) {
            // The estimates are worked out on copies: the rows shown are never written while drawn.
            std::vector<ShiftDTOPtr> copies;
            // The copies must be taken before publish(), which moves the pointers out of the list.
            // Null entries are dropped here as well.
            for (const ShiftDTOPtr &swap : swaps)
                if (swap)
                    copies.push_back(swap->makeCopy());
            // The list appears at once without waiting for the candidates' estimates;
            // priceCandidates() publishes it again when they are in.
            publish(std::move(swaps));
            done();
            // The result is discarded, but a QCoro task starts at once and runs on without its
            // handle. The user's shift is copied too, so this pricing does not write to m_shift.
            if (m_deps.earnings && !copies.empty())
                (void)priceCandidates(this, m_deps.earnings, m_shift->makeCopy(), std::move(copies));
        },
        [done](const std::exception_ptr &) { done(); });
}

// The services and the shift are taken by value, so the coroutine's frame keeps them alive across
// each wait even if the model goes. The user's own shift is priced first, and the request for
// candidates starts only after that; without an earnings service it starts directly.
QCoro::Task<std::vector<ShiftDTOPtr>> MyScheduleSwapWithViewModel::loadPriced(
    QPointer<MyScheduleSwapWithViewModel> self, std::shared_ptr<EstimatedEaringsServiceProtocol> earnings,
    std::shared_ptr<ShiftTradeRequestsProtocol> requests, ShiftDTOPtr shift)
{
    if (earnings) {
        // The service writes the cost into the record and reports no failure.
        auto pricing = earnings->updateWithCost(std::vector<ShiftDTOPtr>{shift});
        co_await std::move(pricing);
        if (self)
            Q_EMIT self->changed();
    }
    auto load = requests->possibleSwaps(shift->shiftID);
    co_return co_await std::move(load);
}

QCoro::Task<void> MyScheduleSwapWithViewModel::priceCandidates(QPointer<MyScheduleSwapWithViewModel> self,
    std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, ShiftDTOPtr shift, std::vector<ShiftDTOPtr> swaps)
{
    if (!self)
        co_return;
    // swaps is passed without a move because publish() needs the same records after the wait, with
    // the costs the service has written into them.
    auto pricing = earnings->updateWithCost(std::move(shift), swaps);
    co_await std::move(pricing);
    // A screen closed meanwhile gets nothing.
    if (self)
        self->publish(std::move(swaps));
}

QString MyScheduleSwapWithViewModel::ownerName(const ShiftDTO &candidate) const
{
    // An owner missing from the names gives an empty text; the candidate stays in the list.
    const auto name = m_deps.employeeNames.find(candidate.ownerID);
    return name == m_deps.employeeNames.end() ? QString() : name->second;
}

void MyScheduleSwapWithViewModel::load()
{
    (void)fetchData();
}

// Replaces the whole list, so it can run again with priced copies. An empty input clears the rows.
void MyScheduleSwapWithViewModel::publish(std::vector<ShiftDTOPtr> swaps)
{
    const QString zone = m_deps.auth->clientTimeZoneName();
    // Candidates without times cannot be placed on a day and are left out.
    std::vector<std::pair<Instant, ShiftDTOPtr>> timed;
    for (ShiftDTOPtr &shift : swaps)
        if (shift)
            if (const auto interval = ShiftItemType::duration(*shift, zone))
                timed.emplace_back(interval->first, std::move(shift));
    // Sorts by start alone, and candidates with equal starts keep the order they came in. Starts
    // of Tue 09:00, Mon 17:00 and Mon 09:00 become Mon 09:00, Mon 17:00, Tue 09:00, with
    // firstOfDay true, false, true. The header test looks only at the row before, so it relies on
    // this order.
    std::ranges::stable_sort(timed, {}, &std::pair<Instant, ShiftDTOPtr>::first);

    m_swaps.clear();
    QList<SwapCandidateRow> rows;
    const DateFormatter day = weekMonthShortFormatter(zone);
    for (auto &[start, shift] : timed) {
        SwapCandidateRow next = row(*shift, day.string(start));
        // A day's header goes above its first candidate.
        next.firstOfDay = rows.empty() || rows.back().day != next.day;
        rows.push_back(std::move(next));
        // Filled in step with rows: choose() uses the row number as the index into m_swaps, so a
        // candidate skipped in one must be skipped in the other.
        m_swaps.push_back(std::move(shift));
    }
    // Handed over last, so that whoever reacts to the new rows already finds the matching shifts
    // in m_swaps.
    m_candidates.setItems(std::move(rows));
}

SwapCandidateRow MyScheduleSwapWithViewModel::row(const ShiftDTO &shift, const QString &day) const
{
    // The values follow the field order of SwapCandidateRow. The false is firstOfDay, which
    // publish() sets afterwards because it depends on the row before.
    return SwapCandidateRow{day, swapTimeText(shift, *m_deps.auth), ownerName(shift), shift.shiftID, jobInfo(shift),
        false, jobLine(shift), dayPartName(shift),
        MyScheduleInfoBuilder(m_deps.auth).estimatedEarningsDescription(shift).value_or(QString())};
}

void MyScheduleSwapWithViewModel::choose(int row)
{
    // A row outside the current list, such as any row while the list is empty, is ignored and no
    // signal goes out. The sign is tested first, as the cast below would turn a negative row into
    // a huge index.
    if (row < 0 || row >= static_cast<int>(m_swaps.size()))
        return;
    Q_EMIT candidateChosen(m_swaps[static_cast<std::size_t>(row)]);
}

} // namespace kv
