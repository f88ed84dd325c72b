/*
 * Drives the detail screens of swaps and releases and sends a trade's denial. Each detail model
 * first builds its sections from the trade alone. `loadData` then fetches the shifts of everyone
 * involved at the same time and rebuilds the sections only when all the loads have succeeded. An
 * approval is sent from here and then reloads the inbox and closes the details, while a denial
 * only opens the reason screen, whose model sends it. Loads and approvals pass through the model's
 * one `m_request`, which also drives the busy indicator. The coroutines take their data by value,
 * because they may outlive the screen.
 */
#include "tradeapprovaldetailsviewmodels.h"

#include "approvaldetailsnavigation.h"
#include "approvaldetailsservice.h"

#include "dto/approvals/approvalpickupdto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/localized.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/network/kvbasicerror.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace kv {

using TradeShifts = TradeApprovalSectionsBuilder::Shifts;

/** The days of shifts loaded around a traded shift: two store days either side of its day. */
struct TradeShiftWindow {
    // Both bounds are empty when the shift's date could not be read; the load is then made without
    // bounds.
    std::optional<Instant> start;
    std::optional<Instant> end;
};

/** One employee's loaded shifts, or the failure of their load. */
struct TradeShiftsAttempt {
    TradeShifts shifts;
    std::exception_ptr failure;
};

namespace {

// Reads the trade's date text as a day in the client's zone and steps two calendar days each way:
// "3/10/2024" gives a window from 3/8 to 3/12.
TradeShiftWindow tradeShiftWindow(const QString &shiftDate, const QString &zone)
{
    const auto day = dateFormatter(u"M/d/yyyy"_s, zone).date(shiftDate);
    if (!day)
        return {};
    const Calendar calendar = clientCalendar(zone);
    return {calendar.adding(CalendarComponent::day, -2, *day), calendar.adding(CalendarComponent::day, 2, *day)};
}

// Turns a load's exception into a value. Awaiting the result therefore does not throw for a failed
// load, and callers can wait for the remaining loads before they report it.
QCoro::Task<TradeShiftsAttempt> tradeShiftsAttempt(QCoro::Task<TradeShifts> load)
{
    TradeShiftsAttempt out;
    try {
        auto pending = std::move(load);
        TradeShifts shifts = co_await std::move(pending);
        out.shifts = std::move(shifts);
    } catch (...) {
        out.failure = std::current_exception();
    }
    co_return out;
}

QCoro::Task<TradeShiftsAttempt> tradeShiftsOf(
    std::shared_ptr<ShiftsCacheLayerProtocol> cache, std::int64_t employeeId, TradeShiftWindow window, QString zone)
{
    // The `cache` parameter lives in this coroutine's frame, so the cache layer stays alive until
    // the load has ended.
    auto load = cache->loadEmployeeSchedule(employeeId, RefreshPolicy::reload, window.start, window.end, zone);
    auto attempt = tradeShiftsAttempt(std::move(load));
    TradeShiftsAttempt done = co_await std::move(attempt);
    co_return done;
}

// Both loads run together; a failure is passed on once both have ended, so nothing is left running.
QCoro::Task<std::pair<TradeShifts, TradeShifts>> swapDetailsShifts(std::shared_ptr<ShiftsCacheLayerProtocol> cache,
    std::int64_t initiator, TradeShiftWindow initiatorWindow, std::int64_t acceptor, TradeShiftWindow acceptorWindow,
    QString zone)
{
    // QCoro tasks start running when they are created, so both loads are under way before the
    // first co_await. Awaiting the first before creating the second would run them one after the
    // other.
    auto first = tradeShiftsOf(cache, initiator, initiatorWindow, zone);
    auto second = tradeShiftsOf(cache, acceptor, acceptorWindow, zone);
    TradeShiftsAttempt initiatorShifts = co_await std::move(first);
    TradeShiftsAttempt acceptorShifts = co_await std::move(second);
    // When both loads failed, only the initiator's failure is reported.
    if (initiatorShifts.failure)
        std::rethrow_exception(initiatorShifts.failure);
    if (acceptorShifts.failure)
        std::rethrow_exception(acceptorShifts.failure);
    co_return std::pair(std::move(initiatorShifts.shifts), std::move(acceptorShifts.shifts));
}

using ReleaseShifts = std::pair<TradeShifts, std::map<std::int64_t, TradeShifts>>;

QCoro::Task<ReleaseShifts> releaseDetailsShifts(std::shared_ptr<ShiftsCacheLayerProtocol> cache, std::int64_t releasor,
    std::vector<std::int64_t> pickups, TradeShiftWindow window, QString zone)
{
    // As with a swap, every load is started before any is awaited. `pickupLoads` keeps the order
    // of `pickups`, which lets the loop below match results to employees by index.
    auto releasorLoad = tradeShiftsOf(cache, releasor, window, zone);
    std::vector<QCoro::Task<TradeShiftsAttempt>> pickupLoads;
    pickupLoads.reserve(pickups.size());
    for (const std::int64_t employee : pickups)
        pickupLoads.push_back(tradeShiftsOf(cache, employee, window, zone));
    TradeShiftsAttempt releasorShifts = co_await std::move(releasorLoad);
    // The first failure wins, the releasor's before any pick-up's, and later ones are dropped.
    // With pick-ups 7 and 9 where only 9 fails, both are still awaited, then 9's failure is thrown
    // and 7's shifts are discarded with `out`.
    std::exception_ptr failure = releasorShifts.failure;
    ReleaseShifts out;
    out.first = std::move(releasorShifts.shifts);
    for (std::size_t i = 0; i < pickupLoads.size(); ++i) {
        TradeShiftsAttempt loaded = co_await std::move(pickupLoads[i]);
        if (loaded.failure && !failure)
            failure = loaded.failure;
        // Keyed by employee, so an employee listed twice is loaded twice and the later result
        // replaces the earlier one.
        out.second[pickups[i]] = std::move(loaded.shifts);
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return out;
}

[[noreturn]] void tradeDetailsRefuse(const char *message)
{
    throw KVBasicError::genericError(localized(message), std::nullopt, std::nullopt);
}

// By value: the reload or the dismissal may let go of the screen model that holds `deps`.
void tradeDetailsClose(TradeApprovalDependencies deps)
{
    if (const auto &navigation = deps.navigation) {
        // `navigation` refers into this function's own copy of `deps`, so it stays valid through
        // both calls even if the screen model is destroyed by the first.
        navigation->reloadData();
        navigation->dismissCurrentDetailsView(deps.isPad);
    }
}

// The follow-up belongs to the approval, not to the screen: the inbox reloads and the details close even
// when the manager has left the screen while it ran (a swap's, or one pick-up of a release).
QCoro::Task<void> tradeApprovedAndClosed(TradeApprovalDependencies deps, std::int64_t tradeId, std::int64_t employeeId)
{
    // An approval carries an empty reason. If the call throws, the line below is skipped: the
    // inbox is not reloaded and the details stay open.
    co_await deps.service->approveTrade(tradeId, employeeId, QString());
    tradeDetailsClose(std::move(deps));
}

} // namespace

// ---- swap

ApprovalSwapDetailsViewModel::ApprovalSwapDetailsViewModel(
    ApprovalTradeDTO swap, ApprovalDetailsContext approvalsData, TradeApprovalDependencies deps, QObject *parent)
    : QObject(parent)
    , m_swap(std::move(swap))
    , m_data(std::move(approvalsData))
    , m_deps(std::move(deps))
    , m_builder(m_deps.clientTimeZoneName)
    , m_request(this, m_deps.showFailure)
{
    // Fills both sections from the trade itself, with no shifts, so the screen has content before
    // `loadData` is called.
    rebuild({}, {});
}

ApprovalSwapDetailsViewModel::~ApprovalSwapDetailsViewModel() = default;

// The indicator follows changes of `busy` only, so the spinner should be given before the first
// request starts; one already running would not show it.
void ApprovalSwapDetailsViewModel::setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner)
{
    m_activity.setSpinner(std::move(spinner));
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
}

// The 0 never reaches the server from this model: approving and denying both pass
// `refusedWithoutAcceptor` first.
qint64 ApprovalSwapDetailsViewModel::employeeId() const
{
    return m_swap.swapShift ? m_swap.swapShift->releasedById : 0;
}

// Each side is built from both employees' shifts. The signal comes after both sections are set, so
// a listener never reads a new one beside an old one.
void ApprovalSwapDetailsViewModel::rebuild(const TradeShifts &initiatorShifts, const TradeShifts &acceptorShifts)
{
    m_initiator = m_builder.swapApprovalInitiatorSectionViewModel(m_swap, m_data, initiatorShifts, acceptorShifts);
    m_acceptor = m_builder.swapApprovalAcceptorSectionViewModel(m_swap, m_data, initiatorShifts, acceptorShifts);
    Q_EMIT sectionsChanged();
}

bool ApprovalSwapDetailsViewModel::refusedWithoutAcceptor()
{
    if (m_swap.swapShift)
        return false;
    // The refusal is raised inside a request so that it is handled like any other failed request.
    // The lambda has no co_await or co_return, so it throws as it is called, not through a task.
    m_request.run([]() -> QCoro::Task<void> {
        tradeDetailsRefuse("This swap names no shift of the accepting employee, so it cannot be decided here.");
    });
    return true;
}

void ApprovalSwapDetailsViewModel::loadData()
{
    if (refusedWithoutAcceptor())
        return;
    const QString zone = m_deps.clientTimeZoneName;
    const auto cache = m_deps.shiftsCache;
    // The first lambda captures locals by reference, so it must be called before `loadData`
    // returns. The coroutine it starts copies what it needs.
    m_request.run(
        [&] {
            // `swapShift` is known to be present after the check above. Each employee gets the
            // window of their own shift: days 3/10 and 3/14 load 3/8 to 3/12 and 3/12 to 3/16.
            return swapDetailsShifts(cache, m_swap.releasedById, tradeShiftWindow(m_swap.shiftDate, zone),
                m_swap.swapShift->releasedById, tradeShiftWindow(m_swap.swapShift->shiftDate, zone), zone);
        },
        [this](std::pair<TradeShifts, TradeShifts> shifts) { rebuild(shifts.first, shifts.second); });
}

void ApprovalSwapDetailsViewModel::approveSwap()
{
    if (refusedWithoutAcceptor())
        return;
    m_request.run([&] { return tradeApprovedAndClosed(m_deps, m_swap.tradeId, employeeId()); });
}

void ApprovalSwapDetailsViewModel::denySwap()
{
    // The busy check comes first, so a tap during a running request neither opens the reason
    // screen nor starts a refusal.
    if (m_request.isBusy() || refusedWithoutAcceptor())
        return;
    if (const auto &navigation = m_deps.navigation)
        navigation->showDenyApprovalReasonView(m_swap.tradeId, employeeId());
}

// Leaves without reloading the inbox, since no decision was taken.
void ApprovalSwapDetailsViewModel::close()
{
    if (const auto &navigation = m_deps.navigation)
        navigation->dismissCurrentDetailsView(m_deps.isPad);
}

// ---- release

ApprovalReleaseDetailsViewModel::ApprovalReleaseDetailsViewModel(
    ApprovalTradeDTO release, ApprovalDetailsContext approvalsData, TradeApprovalDependencies deps, QObject *parent)
    : QObject(parent)
    , m_release(std::move(release))
    , m_data(std::move(approvalsData))
    , m_deps(std::move(deps))
    , m_builder(m_deps.clientTimeZoneName)
    , m_request(this, m_deps.showFailure)
{
    rebuild({}, {});
}

ApprovalReleaseDetailsViewModel::~ApprovalReleaseDetailsViewModel() = default;

void ApprovalReleaseDetailsViewModel::rebuild(
    const TradeShifts &releasorShifts, const std::map<std::int64_t, TradeShifts> &pickupsShifts)
{
    m_initiator = m_builder.releaseApprovalSectionViewModel(m_release, m_data, releasorShifts);
    QList<ApprovalPickupDetailsSectionViewModel> sections;
    for (const ApprovalPickupDTO &pickup : m_release.pickups.value_or(std::vector<ApprovalPickupDTO>())) {
        // An employee missing from the map gets a section without shifts. That is the case for
        // every pick-up in the constructor's first call, which passes an empty map.
        const auto found = pickupsShifts.find(pickup.employeeId);
        sections.push_back(m_builder.pickupApprovalSectionViewModel(
            m_release, pickup, m_data, found == pickupsShifts.end() ? TradeShifts() : found->second));
    }
    m_pickups.setItems(std::move(sections));
    Q_EMIT sectionsChanged();
}

void ApprovalReleaseDetailsViewModel::loadData()
{
    const QString zone = m_deps.clientTimeZoneName;
    const auto cache = m_deps.shiftsCache;
    std::vector<std::int64_t> pickups;
    // A release without a pick-up list counts as one with an empty list: only the releasor's
    // shifts are loaded.
    for (const ApprovalPickupDTO &pickup : m_release.pickups.value_or(std::vector<ApprovalPickupDTO>()))
        pickups.push_back(pickup.employeeId);
    m_request.run(
        [&] {
            // `pickups` is moved out of the enclosing function's local, so this lambda can give
            // the list only once.
            return releaseDetailsShifts(
                cache, m_release.releasedById, std::move(pickups), tradeShiftWindow(m_release.shiftDate, zone), zone);
        },
        [this](ReleaseShifts shifts) { rebuild(shifts.first, shifts.second); });
}

// A page hands the pick-up employee back as the text it read; text that is no id decides nothing.
void ApprovalReleaseDetailsViewModel::approvePickup(const QString &employeeId)
{
    if (const auto id = qmlid::parse(employeeId))
        approvePickup(qint64(*id));
}

void ApprovalReleaseDetailsViewModel::denyPickup(const QString &employeeId)
{
    if (const auto id = qmlid::parse(employeeId))
        denyPickup(qint64(*id));
}

// Both the text overload and the by-index call end here. Only this employee's id goes with the
// trade id, so the other pick-ups are not part of the request.
void ApprovalReleaseDetailsViewModel::approvePickup(qint64 employeeId)
{
    m_request.run([&] { return tradeApprovedAndClosed(m_deps, m_release.tradeId, employeeId); });
}

void ApprovalReleaseDetailsViewModel::denyPickup(qint64 employeeId)
{
    if (m_request.isBusy())
        return;
    if (const auto &navigation = m_deps.navigation)
        navigation->showDenyApprovalReasonView(m_release.tradeId, employeeId);
}

void ApprovalReleaseDetailsViewModel::approvePickupAt(int index)
{
    // The index refers to the sections as last rebuilt, in the trade's pick-up order. Anything
    // outside is ignored: with two sections, -1 and 2 do nothing.
    if (index >= 0 && index < m_pickups.items().size())
        approvePickup(m_pickups.items().at(index).employeeId);
}

void ApprovalReleaseDetailsViewModel::denyPickupAt(int index)
{
    if (index >= 0 && index < m_pickups.items().size())
        denyPickup(m_pickups.items().at(index).employeeId);
}

void ApprovalReleaseDetailsViewModel::setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner)
{
    m_activity.setSpinner(std::move(spinner));
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
}

void ApprovalReleaseDetailsViewModel::close()
{
    if (const auto &navigation = m_deps.navigation)
        navigation->dismissCurrentDetailsView(m_deps.isPad);
}

// ---- trade denial

DenyTradeApprovalReasonViewModel::DenyTradeApprovalReasonViewModel(std::int64_t tradeId, std::int64_t employeeId,
    std::shared_ptr<ApprovalDetailsServiceProtocol> service, ApprovalDecisionContext context)
    : DenyApprovalReasonViewModel(false, std::move(context))
    , m_tradeId(tradeId)
    , m_employeeId(employeeId)
    , m_service(std::move(service))
{
}

DenyTradeApprovalReasonViewModel::~DenyTradeApprovalReasonViewModel() = default;

// Passes the reason on unchanged and returns the service's task directly; a failure surfaces when
// that task is awaited.
QCoro::Task<void> DenyTradeApprovalReasonViewModel::send(QString reason)
{
    return m_service->denyTrade(m_tradeId, m_employeeId, std::move(reason));
}

} // namespace kv
