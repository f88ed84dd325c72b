/*
 * Turns the taps on pending-trade cards into requests to the trade service and, once one succeeds,
 * into a reload message for the schedule store. Each card checks locally whether there is
 * something to send, then gives the inherited send() two callables: the request itself and the
 * reload to post after success. The QML-facing wrappers drop the bool result, so a refused tap
 * simply does nothing. The list of swap requests sends nothing itself: it owns one model per
 * request, passes on their signals and lets a tap through only while none of them is busy.
 */
#include "tradecardviewmodels.h"

#include "shifttraderequests.h"

#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"

#include "dto/schedule/shiftdto.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

// Posts `action` on the schedule bus, when there is one: what a trade card's success asks of the schedule.
static std::function<void()> tradeCardReloadOn(std::shared_ptr<MyScheduleStoreProtocol> store, MyScheduleAction action)
{
    // The closure holds its own share of the store and its own action, so it doesn't reach back
    // into the card that made it.
    return [store = std::move(store), action = std::move(action)] {
        if (store)
            store->send(action);
    };
}

TradeCardModel::~TradeCardModel() = default;

// Emits no signal, and both panel properties are CONSTANT, so QML bindings that have already read
// them would keep the old texts.
void TradeCardModel::setPanels(TradeShiftPanel panel, TradeShiftPanel swappingPanel)
{
    m_panel = std::move(panel);
    m_swappingPanel = std::move(swappingPanel);
}

// The reload a withdrawal of the shift asks for: the one shift in the new design, the schedule in the classic one.
static MyScheduleAction tradeCardReload(const TradeCardDependencies &deps, const ShiftDTOPtr &shift)
{
    return deps.classicDesign ? MyScheduleAction::reloadData(false) : MyScheduleAction::reloadShift(shift);
}

// The base is initialised first, so deps.store is copied there before deps is moved into m_deps.
// The other card constructors rely on the same order.
MyScheduleCancelReleaseViewModel::MyScheduleCancelReleaseViewModel(
    ShiftDTOPtr shift, TradeCardDependencies deps, QObject *parent)
    : TradeCardModel(deps.store, parent), m_shift(std::move(shift)), m_deps(std::move(deps))
{
}

MyScheduleCancelReleaseViewModel::~MyScheduleCancelReleaseViewModel() = default;

bool MyScheduleCancelReleaseViewModel::cancelReleaseShift()
{
    return send([this] { return m_deps.requests->cancelTradeShift(m_shift->shiftID); },
        tradeCardReloadOn(m_deps.store, tradeCardReload(m_deps, m_shift)));
}

void MyScheduleCancelReleaseViewModel::cancelRelease()
{
    (void)cancelReleaseShift();
}

MySchedulePickupViewModel::MySchedulePickupViewModel(
    ShiftDTOPtr shift, QString title, TradeCardDependencies deps, bool isNewDesign, QObject *parent)
    : TradeCardModel(deps.store, parent)
    , m_shift(std::move(shift))
    , m_title(std::move(title))
    , m_deps(std::move(deps))
    , m_isNewDesign(isNewDesign)
{
}

MySchedulePickupViewModel::~MySchedulePickupViewModel() = default;

void MySchedulePickupViewModel::setReasonText(const QString &text)
{
    // Setting the same text again emits nothing. A real change also refreshes canSend, which
    // shares this signal.
    if (m_reasonText == text)
        return;
    m_reasonText = text;
    Q_EMIT reasonTextChanged();
}

// The request carries its own copy of the reason, so typing on while it runs doesn't alter what is
// sent. The reload follows m_isNewDesign here, not the classicDesign flag that the withdrawal
// cards use.
bool MySchedulePickupViewModel::pickupShift(QString reason)
{
    if (reason.isEmpty())
        return false;
    // The classic list has no reload of one shift: it reloads the schedule.
    return send([this, reason] { return m_deps.requests->pickupShift(m_shift->shiftID, reason); },
        tradeCardReloadOn(m_deps.store,
            m_isNewDesign ? MyScheduleAction::reloadShift(m_shift) : MyScheduleAction::reloadData(false)));
}

void MySchedulePickupViewModel::sendPickup()
{
    (void)pickupShift(m_reasonText);
}

MyScheduleCancelPickupViewModel::MyScheduleCancelPickupViewModel(
    ShiftDTOPtr shift, TradeCardDependencies deps, QObject *parent)
    : TradeCardModel(deps.store, parent), m_shift(std::move(shift)), m_deps(std::move(deps))
{
}

MyScheduleCancelPickupViewModel::~MyScheduleCancelPickupViewModel() = default;

bool MyScheduleCancelPickupViewModel::cancelPickupShift()
{
    return send([this] { return m_deps.requests->cancelTradeShift(m_shift->shiftID); },
        tradeCardReloadOn(m_deps.store, tradeCardReload(m_deps, m_shift)));
}

void MyScheduleCancelPickupViewModel::cancelPickup()
{
    (void)cancelPickupShift();
}

MyScheduleSwapAcceptorViewModel::MyScheduleSwapAcceptorViewModel(
    ShiftDTOPtr shift, ShiftDTOPtr swappingShift, TradeCardDependencies deps, QObject *parent)
    : TradeCardModel(deps.store, parent)
    , m_shift(std::move(shift))
    , m_swappingShift(std::move(swappingShift))
    , m_deps(std::move(deps))
{
}

MyScheduleSwapAcceptorViewModel::~MyScheduleSwapAcceptorViewModel() = default;

// Searches the trades of the user's shift for one started from the coworker's. With a coworker's
// shift 7 and trades whose sources are 5 and 7, the first is skipped and the target's id of the
// second is returned. Both shifts must be set, as they are dereferenced unchecked.
std::optional<std::int64_t> MyScheduleSwapAcceptorViewModel::matchingTradeId() const
{
    for (const ShiftTradeDTO &trade : m_swappingShift->trades) {
        if (!trade.source || trade.source->sourceId != m_shift->shiftID)
            continue;
        // The first match decides: without a target the search ends here, even if a later trade
        // has the same source.
        if (!trade.target)
            return std::nullopt;
        return trade.target->tradeId;
    }
    return std::nullopt;
}

bool MyScheduleSwapAcceptorViewModel::acceptSwapShift()
{
    // No trade on the user's shift that can be accepted: nothing is sent and the card stays as it is.
    const std::optional<std::int64_t> tradeId = matchingTradeId();
    if (!tradeId)
        return false;
    // The id is captured by value because tradeId is a local of this call.
    return send([this, id = *tradeId] { return m_deps.requests->acceptSwap(id); },
        tradeCardReloadOn(m_deps.store, MyScheduleAction::reloadData(false)));
}

// Needs no matching trade, so a request that can't be accepted can still be denied.
bool MyScheduleSwapAcceptorViewModel::denySwapShift()
{
    // The trade was started on the coworker's shift; it is withdrawn there.
    return send([this] { return m_deps.requests->cancelTradeShift(m_shift->shiftID); },
        tradeCardReloadOn(m_deps.store, MyScheduleAction::reloadData(false)));
}

void MyScheduleSwapAcceptorViewModel::acceptSwap()
{
    (void)acceptSwapShift();
}

void MyScheduleSwapAcceptorViewModel::denySwap()
{
    (void)denySwapShift();
}

MyScheduleSwapInitiatorViewModel::MyScheduleSwapInitiatorViewModel(
    ShiftDTOPtr shift, TradeCardDependencies deps, QObject *parent)
    : TradeCardModel(deps.store, parent), m_shift(std::move(shift)), m_deps(std::move(deps))
{
}

MyScheduleSwapInitiatorViewModel::~MyScheduleSwapInitiatorViewModel() = default;

bool MyScheduleSwapInitiatorViewModel::cancelTradeShift()
{
    // The empty test must come first, since front() on an empty list is undefined. The id sent is
    // the one the trade's source names, not m_shift->shiftID.
    if (m_shift->trades.empty() || !m_shift->trades.front().source)
        return false;
    return send([this] { return m_deps.requests->cancelTradeShift(m_shift->trades.front().source->sourceId); },
        tradeCardReloadOn(m_deps.store, MyScheduleAction::reloadData(false)));
}

void MyScheduleSwapInitiatorViewModel::cancelSwap()
{
    (void)cancelTradeShift();
}

MyScheduleSwapAcceptorListViewModel::MyScheduleSwapAcceptorListViewModel(
    std::shared_ptr<MyScheduleStoreProtocol> store, QObject *parent)
    : TradeCardModel(std::move(store), parent)
{
}

MyScheduleSwapAcceptorListViewModel::~MyScheduleSwapAcceptorListViewModel() = default;

// Ownership passes from the unique_ptr to the QObject parent, so the list deletes its requests
// with itself. The request must not be null.
void MyScheduleSwapAcceptorListViewModel::addRequest(std::unique_ptr<MyScheduleSwapAcceptorViewModel> request)
{
    MyScheduleSwapAcceptorViewModel *added = request.release();
    added->setParent(this);
    // A change in one request's busy state makes QML read requestRunning again for the whole list.
    connect(added, &TradeFlowModel::busyChanged, this, &MyScheduleSwapAcceptorListViewModel::requestRunningChanged);
    connect(added, &TradeFlowModel::succeeded, this, &TradeFlowModel::succeeded);
    m_requests.append(added);
}

QQmlListProperty<MyScheduleSwapAcceptorViewModel> MyScheduleSwapAcceptorListViewModel::requestList()
{
    // The property works on m_requests in place. It is CONSTANT and appending doesn't notify, so
    // requests belong in the list before QML reads it.
    return {this, &m_requests};
}

bool MyScheduleSwapAcceptorListViewModel::requestRunning() const
{
    return std::ranges::any_of(m_requests, [](const auto *request) { return request->isBusy(); });
}

MyScheduleSwapAcceptorViewModel *MyScheduleSwapAcceptorListViewModel::idleRequest(int index) const
{
    // The range test guards at(): with two requests only 0 and 1 pass. A busy request blocks its
    // siblings too, so accepting one and denying another can't overlap.
    if (index < 0 || index >= m_requests.size() || requestRunning())
        return nullptr;
    return m_requests.at(index);
}

void MyScheduleSwapAcceptorListViewModel::acceptSwap(int index)
{
    if (auto *request = idleRequest(index))
        request->acceptSwap();
}

void MyScheduleSwapAcceptorListViewModel::denySwap(int index)
{
    if (auto *request = idleRequest(index))
        request->denySwap();
}

} // namespace kv
