/*
 * Wraps declarative views in controllers, so that stacks and splits can hold them as shared
 * screens. toNavigationController() builds on toViewController() and puts the wrapped view in a
 * new stack as its root, without animation.
 */
#include "uicomponents/coordinators/screencontainer.h"

#include "uicomponents/coordinators/navigationcontroller.h"

namespace kv {

ScreenContainer::~ScreenContainer() = default;

HostingController::HostingController(HostedView view) : m_view(std::move(view))
{
}

std::shared_ptr<ScreenContainer> toViewController(HostedView view)
{
    return std::make_shared<HostingController>(std::move(view));
}

std::shared_ptr<NavigationController> toNavigationController(HostedView view)
{
    auto controller = std::make_shared<NavigationController>();
    controller->setViewControllers({toViewController(std::move(view))}, false);
    return controller;
}

} // namespace kv
