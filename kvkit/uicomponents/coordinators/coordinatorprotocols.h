#pragma once

#include "uicomponents/coordinators/screencontainer.h"

#include <memory>

namespace kv {

/** A module's navigation owner: it builds the module's first controller. */
class BaseCoordinatorProtocol {
public:
    virtual ~BaseCoordinatorProtocol();
    /** The controller the module's flow starts in; the caller keeps it while it is on screen. */
    [[nodiscard]] virtual std::shared_ptr<ScreenContainer> startFlow() = 0;
};

/** A coordinator over a navigation stack. */
class NavigationCoordinatorProtocol : public BaseCoordinatorProtocol {
public:
    virtual void push(const HostedView &view, bool animated) = 0;
    virtual void push(std::shared_ptr<ScreenContainer> viewController, bool animated) = 0;
    virtual void pop(bool animated) = 0;
};

/** A coordinator over a master and detail split. */
class SplitCoordinatorProtocol : public BaseCoordinatorProtocol {
public:
    virtual void showDetail(const HostedView &view) = 0;
    virtual void showDetail(std::shared_ptr<ScreenContainer> viewController) = 0;
    virtual void showModal(const HostedView &view) = 0;
    virtual void showModal(std::shared_ptr<ScreenContainer> viewController) = 0;
    virtual void dismissModal() = 0;
};

} // namespace kv
