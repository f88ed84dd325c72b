#pragma once

#include "uicomponents/coordinators/coordinatorprotocols.h"
#include "uicomponents/coordinators/stacknavigator.h"

#include <functional>
#include <memory>

namespace kv {

/**
 * The base of the coordinators over a navigation stack (My Schedule, the login help flows, the library).
 * A subclass builds its root screen in startFlow(), makes it the only screen of navigationController()
 * and returns that controller.
 *
 * The coordinator never owns its stack: the screens of the flow hold the coordinator, the holder of
 * startFlow()'s controller holds the stack, and the coordinator only watches it. Once the stack is gone,
 * the next use makes a fresh, empty one.
 */
class BaseNavigationCoordinator : public NavigationCoordinatorProtocol {
public:
    using NavigationControllerFactory = std::function<std::shared_ptr<StackNavigator>()>;

    /** `makeNavigationController` makes the stacks; none makes NavigationControllers (tests record). */
    explicit BaseNavigationCoordinator(NavigationControllerFactory makeNavigationController = {});
    ~BaseNavigationCoordinator() override;

    /** The watched stack, or a new empty one watched from now on when it is gone. */
    [[nodiscard]] virtual std::shared_ptr<StackNavigator> navigationController();
    [[nodiscard]] std::weak_ptr<StackNavigator> innerNavigationController() const
    {
        return m_innerNavigationController;
    }
    void setInnerNavigationController(std::weak_ptr<StackNavigator> controller);

    /** Hosts the view and pushes it. */
    void push(const HostedView &view, bool animated) override;
    void push(std::shared_ptr<ScreenContainer> viewController, bool animated) override;
    void pop(bool animated) override;

private:
    NavigationControllerFactory m_makeNavigationController;
    std::weak_ptr<StackNavigator> m_innerNavigationController;
};

} // namespace kv
