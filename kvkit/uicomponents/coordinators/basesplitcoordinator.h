#pragma once

#include "uicomponents/coordinators/coordinatorprotocols.h"
#include "uicomponents/coordinators/splitnavigator.h"

#include <functional>
#include <memory>

namespace kv {

/**
 * The base of the coordinators over a master and detail split (settings, contacts, approvals). A
 * subclass fills the two columns of splitVC() in startFlow() the first time and returns the split as it
 * is afterwards.
 *
 * Like the navigation coordinator it only watches its split. It is the split's delegate and drops the
 * detail column when the split falls to one column, so compact widths show the master stack only. Make
 * it with std::make_shared: the split refers back to it weakly.
 */
class BaseSplitCoordinator : public SplitCoordinatorProtocol,
                             public SplitControllerDelegate,
                             public std::enable_shared_from_this<BaseSplitCoordinator> {
public:
    using SplitControllerFactory = std::function<std::shared_ptr<SplitNavigator>()>;

    /** `makeSplitController` makes the splits; none makes SplitControllers (tests record). */
    explicit BaseSplitCoordinator(SplitControllerFactory makeSplitController = {});
    ~BaseSplitCoordinator() override;

    /**
     * The watched split, or a new one, watched from now on, when it is gone: this coordinator its
     * delegate, both columns side by side.
     */
    [[nodiscard]] virtual std::shared_ptr<SplitNavigator> splitVC();
    [[nodiscard]] std::weak_ptr<SplitNavigator> innerSplitVC() const { return m_innerSplitVC; }
    void setInnerSplitVC(std::weak_ptr<SplitNavigator> split);

    /** Hosts the view and shows it as the detail. */
    void showDetail(const HostedView &view) override;
    void showDetail(std::shared_ptr<ScreenContainer> viewController) override;
    /** Hosts the view and hands it to showModal(viewController), so an override of that one decides. */
    void showModal(const HostedView &view) override;
    void showModal(std::shared_ptr<ScreenContainer> viewController) override;
    void dismissModal() override;

    /** Always true: one column shows the master stack, whatever detail was shown. */
    [[nodiscard]] bool collapseSecondaryOntoPrimary(SplitNavigator &split) override;

private:
    SplitControllerFactory m_makeSplitController;
    std::weak_ptr<SplitNavigator> m_innerSplitVC;
};

} // namespace kv
