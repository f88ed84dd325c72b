/*
 * Turns push and pop requests into calls on a navigation stack that is held only weakly. Each of
 * them goes through navigationController(), which locks the watched stack or makes and watches a
 * new one, so callers need not check whether a stack still exists. A hosted view is first wrapped
 * in a controller and then takes the same path as a ready-made one.
 */
#include "uicomponents/coordinators/basenavigationcoordinator.h"

#include "uicomponents/coordinators/navigationcontroller.h"

namespace kv {

BaseCoordinatorProtocol::~BaseCoordinatorProtocol() = default;

BaseNavigationCoordinator::BaseNavigationCoordinator(NavigationControllerFactory makeNavigationController)
    : m_makeNavigationController(std::move(makeNavigationController))
{
    if (!m_makeNavigationController)
        m_makeNavigationController = [] { return std::make_shared<NavigationController>(); };
}

BaseNavigationCoordinator::~BaseNavigationCoordinator() = default;

std::shared_ptr<StackNavigator> BaseNavigationCoordinator::navigationController()
{
    if (std::shared_ptr<StackNavigator> held = m_innerNavigationController.lock())
        return held;
    std::shared_ptr<StackNavigator> fresh = m_makeNavigationController();
    // With only this weak reference kept, a fresh stack that nobody else holds dies with the
    // returned pointer, and the next call makes another.
    m_innerNavigationController = fresh;
    return fresh;
}

void BaseNavigationCoordinator::setInnerNavigationController(std::weak_ptr<StackNavigator> controller)
{
    m_innerNavigationController = std::move(controller);
}

void BaseNavigationCoordinator::push(const HostedView &view, bool animated)
{
    push(toViewController(view), animated);
}

void BaseNavigationCoordinator::push(std::shared_ptr<ScreenContainer> viewController, bool animated)
{
    navigationController()->pushViewController(std::move(viewController), animated);
}

void BaseNavigationCoordinator::pop(bool animated)
{
    navigationController()->popViewController(animated);
}

} // namespace kv
