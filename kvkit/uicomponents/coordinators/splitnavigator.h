#pragma once

#include "uicomponents/coordinators/screencontainer.h"

#include <QList>

#include <memory>

namespace kv {

class SplitNavigator;

/** What a split asks its owner. */
class SplitControllerDelegate {
public:
    virtual ~SplitControllerDelegate();
    /**
     * The split falls to one column (compact width): true drops the secondary column and shows the
     * primary one alone; false shows the secondary over the whole width.
     */
    [[nodiscard]] virtual bool collapseSecondaryOntoPrimary(SplitNavigator &split) = 0;
};

/**
 * A master and detail split that a split coordinator drives: SplitController (a SplitView on screen) in
 * the app, a recording one in tests.
 */
class SplitNavigator : public ScreenContainer {
public:
    using Screens = QList<std::shared_ptr<ScreenContainer>>;

    /** How the two columns share the width; the values are those of the platform the design came from. */
    enum class DisplayMode { automatic = 0, primaryHidden = 1, allVisible = 2, primaryOverlay = 3 };

    [[nodiscard]] virtual std::weak_ptr<SplitControllerDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<SplitControllerDelegate> delegate) = 0;
    [[nodiscard]] virtual DisplayMode preferredDisplayMode() const = 0;
    virtual void setPreferredDisplayMode(DisplayMode mode) = 0;

    /** The primary and the secondary column, in that order; empty before they are set. */
    [[nodiscard]] virtual Screens viewControllers() const = 0;
    virtual void setViewControllers(Screens columns) = 0;
    /** Replaces the secondary column. */
    virtual void showDetailViewController(std::shared_ptr<ScreenContainer> screen) = 0;
    /** Shows a screen over the whole split. */
    virtual void present(std::shared_ptr<ScreenContainer> screen, bool animated) = 0;
    /** Takes away what `present` showed; nothing when nothing is shown. */
    virtual void dismiss(bool animated) = 0;
};

} // namespace kv
