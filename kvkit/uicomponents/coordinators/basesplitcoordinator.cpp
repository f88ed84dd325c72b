/*
 * Routes detail and modal requests to a split that is watched through a weak pointer. Each request
 * reaches it through splitVC(), which makes and configures a new split when the old one is gone.
 * The overloads that take a view wrap it and call the controller overloads, which are virtual, so
 * overriding those covers both.
 */
#include "uicomponents/coordinators/basesplitcoordinator.h"

#include "uicomponents/coordinators/splitcontroller.h"

namespace kv {

BaseSplitCoordinator::BaseSplitCoordinator(SplitControllerFactory makeSplitController)
    : m_makeSplitController(std::move(makeSplitController))
{
    if (!m_makeSplitController)
        m_makeSplitController = [] { return std::make_shared<SplitController>(); };
}

BaseSplitCoordinator::~BaseSplitCoordinator() = default;

std::shared_ptr<SplitNavigator> BaseSplitCoordinator::splitVC()
{
    if (std::shared_ptr<SplitNavigator> held = m_innerSplitVC.lock())
        return held;
    std::shared_ptr<SplitNavigator> fresh = m_makeSplitController();
    // weak_from_this() is empty until a shared pointer owns this coordinator, so calling splitVC()
    // from a constructor would leave the split without a delegate.
    fresh->setDelegate(weak_from_this());
    fresh->setPreferredDisplayMode(SplitNavigator::DisplayMode::allVisible);
    m_innerSplitVC = fresh;
    return fresh;
}

void BaseSplitCoordinator::setInnerSplitVC(std::weak_ptr<SplitNavigator> split)
{
    m_innerSplitVC = std::move(split);
}

void BaseSplitCoordinator::showDetail(const HostedView &view)
{
    showDetail(toViewController(view));
}

void BaseSplitCoordinator::showDetail(std::shared_ptr<ScreenContainer> viewController)
{
    splitVC()->showDetailViewController(std::move(viewController));
}

void BaseSplitCoordinator::showModal(const HostedView &view)
{
    showModal(toViewController(view));
}

void BaseSplitCoordinator::showModal(std::shared_ptr<ScreenContainer> viewController)
{
    splitVC()->present(std::move(viewController), true);
}

void BaseSplitCoordinator::dismissModal()
{
    splitVC()->dismiss(true);
}

bool BaseSplitCoordinator::collapseSecondaryOntoPrimary(SplitNavigator &)
{
    return true;
}

} // namespace kv
