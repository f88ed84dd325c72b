#include "tradeflowfactory.h"

#include "shifttraderequests.h"

#include "myschedule/myschedulestore.h"
#include "myschedule/shifttradeservice.h"

#include "shell/registry/appservices.h"
#include "shell/registry/registry.h"

#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

namespace kv {

TradeFlowFactory::TradeFlowFactory(Dependencies deps) : m_deps(std::move(deps))
{
}

TradeFlowFactory TradeFlowFactory::fromRegistry(Registry &registry)
{
    return TradeFlowFactory(
        Dependencies{registry.resolve<AuthorizationProtocol>(), registry.resolve<ShiftTradeRequestsProtocol>(),
            registry.resolve<MyScheduleStoreProtocol>(), registry.resolve<ShiftTradeServiceProtocol>()});
}

QUrl TradeFlowFactory::page(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Kelvaro/Trades/qml/") + file);
}

TradeCardDependencies TradeFlowFactory::cardDependencies() const
{
    return TradeCardDependencies{m_deps.requests, m_deps.store};
}

TradeFlowFactory::Flow TradeFlowFactory::releaseFlow(MyScheduleReleaseShiftViewModel::Info info, bool isNewDesign) const
{
    auto model = std::make_unique<MyScheduleReleaseShiftViewModel>(std::move(info),
        MyScheduleReleaseShiftViewModel::Dependencies{m_deps.auth, m_deps.requests, m_deps.store, isNewDesign});
    model->loadData();
    return {
        page(isNewDesign ? QStringLiteral("ReleaseShiftView.qml") : QStringLiteral("MyScheduleReleaseShiftView.qml")),
        std::move(model)};
}

TradeFlowFactory::Flow TradeFlowFactory::pickupFlow(ShiftDTOPtr shift, QString title, bool isNewDesign) const
{
    auto model = std::make_unique<MySchedulePickupViewModel>(
        std::move(shift), std::move(title), cardDependencies(), isNewDesign);
    return {page(QStringLiteral("PickupShiftReasonView.qml")), std::move(model)};
}

TradeFlowFactory::Flow TradeFlowFactory::swapFlow(
    ShiftDTOPtr shift, std::map<std::int64_t, QString> employeeNames) const
{
    return {page(QStringLiteral("SwapShiftView.qml")),
        std::make_unique<MyScheduleSwapWithViewModel>(std::move(shift),
            MyScheduleSwapWithViewModel::Dependencies{
                m_deps.auth, m_deps.requests, m_deps.store, std::move(employeeNames)})};
}

TradeFlowFactory::Flow TradeFlowFactory::swapReasonFlow(
    ShiftDTOPtr myShift, ShiftDTOPtr swapShift, QString swappingWithName, bool isNewDesign) const
{
    return {page(QStringLiteral("SwapShiftReasonView.qml")),
        std::make_unique<MyScheduleSwapWithReasonViewModel>(MyScheduleSwapWithReasonViewModel::Info{std::move(myShift),
                                                                std::move(swapShift), std::move(swappingWithName)},
            MyScheduleSwapWithReasonViewModel::Dependencies{m_deps.auth, m_deps.requests, m_deps.store, isNewDesign})};
}

TradeFlowFactory::Flow TradeFlowFactory::releaseModal(ShiftReleaseVM record) const
{
    auto helper = std::make_unique<ShiftTradesHelper>(
        std::move(record), ShiftTradesHelper::Dependencies{m_deps.auth, m_deps.requests, m_deps.store});
    helper->prepareDataSource();
    return {page(QStringLiteral("ShiftReleaseModal.qml")), std::move(helper)};
}

TradeFlowFactory::Flow TradeFlowFactory::coworkerPicker(
    std::int64_t shiftId, std::optional<std::int64_t> selectedEmployeeId) const
{
    return {page(QStringLiteral("ReleaseSelectEmployeeView.qml")),
        std::make_unique<ReleaseSelectEmployeeViewModel>(shiftId, selectedEmployeeId, m_deps.tradeService)};
}

std::unique_ptr<MyScheduleCancelReleaseViewModel> TradeFlowFactory::cancelReleaseModel(ShiftDTOPtr shift) const
{
    return std::make_unique<MyScheduleCancelReleaseViewModel>(std::move(shift), cardDependencies());
}

std::unique_ptr<MyScheduleCancelPickupViewModel> TradeFlowFactory::cancelPickupModel(ShiftDTOPtr shift) const
{
    return std::make_unique<MyScheduleCancelPickupViewModel>(std::move(shift), cardDependencies());
}

std::unique_ptr<MyScheduleSwapAcceptorViewModel> TradeFlowFactory::swapAcceptorModel(
    ShiftDTOPtr coworkerShift, ShiftDTOPtr ownShift) const
{
    return std::make_unique<MyScheduleSwapAcceptorViewModel>(
        std::move(coworkerShift), std::move(ownShift), cardDependencies());
}

std::unique_ptr<MyScheduleSwapInitiatorViewModel> TradeFlowFactory::swapInitiatorModel(ShiftDTOPtr ownShift) const
{
    return std::make_unique<MyScheduleSwapInitiatorViewModel>(std::move(ownShift), cardDependencies());
}

void registerTradesModule(Registry &registry, const AppServices &services)
{
    registry.registerService<ShiftTradeRequests, ShiftTradeRequestsProtocol>(
        Registry::Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<ShiftTradeRequests>(network, r.resolveOptional<AuthCacheLayer>());
        });
}

} // namespace kv
