#pragma once

#include "uicomponents/coordinators/screencontainer.h"

#include <QList>

#include <memory>

namespace kv {

/**
 * A stack of screens that a navigation coordinator drives: NavigationController (a StackView on screen)
 * in the app, a recording one in tests. The stack keeps its screens alive while they are on it.
 */
class StackNavigator : public ScreenContainer {
public:
    using Screens = QList<std::shared_ptr<ScreenContainer>>;

    [[nodiscard]] virtual Screens viewControllers() const = 0;
    /** Replaces the whole stack; the last screen shows. */
    virtual void setViewControllers(Screens screens, bool animated) = 0;
    virtual void pushViewController(std::shared_ptr<ScreenContainer> screen, bool animated) = 0;
    /** Pops the top screen; the root screen is never popped. */
    virtual void popViewController(bool animated) = 0;
};

} // namespace kv
