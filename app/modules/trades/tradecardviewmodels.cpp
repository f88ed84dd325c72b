#include "tradecardviewmodels.h"

#include "shifttraderequests.h"

#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"

#include "dto/schedule/shiftdto.h"
#include "foundation/localized.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {

QCoro::Task<bool> tradeCardNothingSent()
{
    co_return false;
}

} // namespace

// Sends `request` for `model` and posts `action` on its bus once the server accepted it.
static QCoro::Task<bool> runTradeCardRequest(QPointer<TradeFlowModel> model, QCoro::Task<void> request,
    std::shared_ptr<MyScheduleStoreProtocol> store, MyScheduleAction action)
{
    const bool ok = co_await TradeFlowModel::runRequest(model, std::move(request));
    if (ok && store)
        store->send(action);
    co_return ok;
}

TradeCardModel::~TradeCardModel() = default;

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

MyScheduleCancelReleaseViewModel::MyScheduleCancelReleaseViewModel(
    ShiftDTOPtr shift, TradeCardDependencies deps, QObject *parent)
    : TradeCardModel(deps.store, parent), m_shift(std::move(shift)), m_deps(std::move(deps))
{
}

MyScheduleCancelReleaseViewModel::~MyScheduleCancelReleaseViewModel() = default;

QCoro::Task<bool> MyScheduleCancelReleaseViewModel::cancelReleaseShift()
{
    if (!beginRequest())
        return tradeCardNothingSent();
    return runTradeCardRequest(
        this, m_deps.requests->cancelTradeShift(m_shift->shiftID), m_deps.store, tradeCardReload(m_deps, m_shift));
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
    if (m_reasonText == text)
        return;
    m_reasonText = text;
    Q_EMIT reasonTextChanged();
}

QCoro::Task<bool> MySchedulePickupViewModel::pickupShift(QString reason)
{
    if (reason.isEmpty() || !beginRequest())
        return tradeCardNothingSent();
    return runTradeCardRequest(this, m_deps.requests->pickupShift(m_shift->shiftID, std::move(reason)), m_deps.store,
        MyScheduleAction::reloadShift(m_shift));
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

QCoro::Task<bool> MyScheduleCancelPickupViewModel::cancelPickupShift()
{
    if (!beginRequest())
        return tradeCardNothingSent();
    return runTradeCardRequest(
        this, m_deps.requests->cancelTradeShift(m_shift->shiftID), m_deps.store, tradeCardReload(m_deps, m_shift));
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

std::optional<std::int64_t> MyScheduleSwapAcceptorViewModel::matchingTradeId() const
{
    for (const ShiftTradeDTO &trade : m_swappingShift->trades) {
        if (!trade.source || trade.source->sourceId != m_shift->shiftID)
            continue;
        if (!trade.target)
            return std::nullopt;
        return trade.target->tradeId;
    }
    return std::nullopt;
}

QCoro::Task<bool> MyScheduleSwapAcceptorViewModel::acceptSwapShift()
{
    if (!beginRequest())
        return tradeCardNothingSent();
    const std::optional<std::int64_t> tradeId = matchingTradeId();
    if (!tradeId) {
        // Nothing can be accepted: say so rather than let the tap end without a word.
        endRequest();
        fail(std::make_exception_ptr(std::runtime_error(
            localized("This swap request is no longer available. Pull to refresh your schedule.").toStdString())));
        return tradeCardNothingSent();
    }
    return runTradeCardRequest(
        this, m_deps.requests->acceptSwap(*tradeId), m_deps.store, MyScheduleAction::reloadData(false));
}

QCoro::Task<bool> MyScheduleSwapAcceptorViewModel::denySwapShift()
{
    if (!beginRequest())
        return tradeCardNothingSent();
    // The trade was started on the coworker's shift; it is withdrawn there.
    return runTradeCardRequest(
        this, m_deps.requests->cancelTradeShift(m_shift->shiftID), m_deps.store, MyScheduleAction::reloadData(false));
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

QCoro::Task<bool> MyScheduleSwapInitiatorViewModel::cancelTradeShift()
{
    if (m_shift->trades.empty() || !m_shift->trades.front().source || !beginRequest())
        return tradeCardNothingSent();
    return runTradeCardRequest(this, m_deps.requests->cancelTradeShift(m_shift->trades.front().source->sourceId),
        m_deps.store, MyScheduleAction::reloadData(false));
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

void MyScheduleSwapAcceptorListViewModel::addRequest(std::unique_ptr<MyScheduleSwapAcceptorViewModel> request)
{
    MyScheduleSwapAcceptorViewModel *added = request.release();
    added->setParent(this);
    connect(added, &TradeFlowModel::busyChanged, this, &MyScheduleSwapAcceptorListViewModel::requestRunningChanged);
    connect(added, &TradeFlowModel::succeeded, this, &TradeFlowModel::succeeded);
    m_requests.append(added);
}

QQmlListProperty<MyScheduleSwapAcceptorViewModel> MyScheduleSwapAcceptorListViewModel::requestList()
{
    return {this, &m_requests};
}

bool MyScheduleSwapAcceptorListViewModel::requestRunning() const
{
    return std::ranges::any_of(m_requests, [](const auto *request) { return request->isBusy(); });
}

MyScheduleSwapAcceptorViewModel *MyScheduleSwapAcceptorListViewModel::idleRequest(int index) const
{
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
