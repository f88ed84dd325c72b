#pragma once

#include "uicomponents/coordinators/hostedview.h"

#include <memory>

namespace kv {

class NavigationController;

/**
 * A controller of something on screen: a hosted view, a navigation stack or a split. Coordinators start
 * their flows in one and hand it out as a shared pointer; whoever shows it keeps that pointer while it is
 * on screen, and the QML page of `hostedView()` draws it.
 */
class ScreenContainer {
public:
    virtual ~ScreenContainer();

    /** The QML page that shows this controller and the properties it is made with. */
    [[nodiscard]] virtual HostedView hostedView() const = 0;
};

/** The controller of one declarative view. */
class HostingController final : public ScreenContainer {
public:
    explicit HostingController(HostedView view);

    [[nodiscard]] HostedView hostedView() const override { return m_view; }

private:
    HostedView m_view;
};

/** The view hosted in a controller of its own, as the navigation stack and the split take screens. */
[[nodiscard]] std::shared_ptr<ScreenContainer> toViewController(HostedView view);

/** A new navigation stack whose only screen is the view. */
[[nodiscard]] std::shared_ptr<NavigationController> toNavigationController(HostedView view);

} // namespace kv
