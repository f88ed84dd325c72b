#include "shell/registry/coordinatorfactory.h"

namespace kv {

ModuleCoordinator::~ModuleCoordinator() = default;

bool CoordinatorFactory::isCoordinatorModule(AppModule module)
{
    switch (module) {
    case AppModule::contacts:
    case AppModule::mySchedule:
    case AppModule::library:
    case AppModule::myPay:
    case AppModule::myScheduleV1:
    case AppModule::settings:
    case AppModule::myScheduleNewUI:
    case AppModule::approvals:
    case AppModule::approvalsV1:
    case AppModule::rosterV1:
    case AppModule::timeOffAndRequests:
    case AppModule::roster:
    case AppModule::availability:
    case AppModule::vxqAvailability:
    case AppModule::taskList:
    case AppModule::reports:
    case AppModule::dashboard:
    case AppModule::storeLogs:
    case AppModule::messaging:
    case AppModule::toDo:
    case AppModule::eventsCalendar:
    case AppModule::staff:
    case AppModule::autoPickup:
        return true;
    default:
        return false;
    }
}

void CoordinatorFactory::registerCoordinator(AppModule module, Maker maker)
{
    Q_ASSERT(isCoordinatorModule(module));
    m_makers.insert_or_assign(module, std::move(maker));
}

std::shared_ptr<ModuleCoordinator> CoordinatorFactory::getCoordinator(AppModule module) const
{
    const auto it = m_makers.find(module);
    return it == m_makers.end() ? nullptr : it->second();
}

std::optional<ModuleRootScreen> CoordinatorFactory::getRootController(AppModule module) const
{
    const auto coordinator = getCoordinator(module);
    if (!coordinator)
        return std::nullopt;
    return coordinator->startFlow();
}

} // namespace kv
