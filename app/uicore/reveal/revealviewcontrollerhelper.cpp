/*
 * Translates events of a module's master view into positions of the reveal container, and on
 * appearance and rotation adjusts the front's shadow as well. Several handlers simply forward to
 * didTapMasterView or didTapMasterViewCell, so changing either of those changes them too.
 */
#include "uicore/reveal/revealviewcontrollerhelper.h"

#include "uicore/reveal/revealcontainer.h"

namespace kv {

RevealViewControllerHelper::RevealViewControllerHelper(RevealContainer *container, QObject *parent)
    : QObject(parent), m_container(container)
{
}

RevealViewControllerHelper::~RevealViewControllerHelper() = default;

// Opens the front; starting to edit or search does the same through this method.
void RevealViewControllerHelper::didTapMasterView()
{
    if (m_container)
        m_container->setFrontViewPosition(RevealContainer::Position::Open, true);
}

void RevealViewControllerHelper::didTapMasterViewCell()
{
    if (m_container)
        m_container->setFrontViewPosition(RevealContainer::Position::Resting, true);
}

void RevealViewControllerHelper::didTapMasterViewHeader()
{
    didTapMasterViewCell();
}

void RevealViewControllerHelper::willBeginEditingMasterView()
{
    didTapMasterView();
}

void RevealViewControllerHelper::willBeginSearchingMasterView()
{
    didTapMasterView();
}

void RevealViewControllerHelper::scrollViewWillBeginDragging()
{
    // Dragging moves the front on tablets only; on a phone it stays where it is.
    if (m_container && m_container->isPad())
        m_container->setFrontViewPosition(RevealContainer::Position::Open, true);
}

void RevealViewControllerHelper::viewDidAppear(int orientation)
{
    if (!m_container || !m_container->isPad())
        return;
    // Passes false, unlike the other handlers, which pass true.
    m_container->setFrontViewPosition(RevealContainer::Position::Open, false);
    updateFrontViewShadow(orientation);
}

void RevealViewControllerHelper::didRotateFromInterfaceOrientation(int orientation)
{
    if (!m_container)
        return;
    m_container->setFrontViewPosition(RevealContainer::Position::Open, true);
    updateFrontViewShadow(orientation);
}

void RevealViewControllerHelper::updateFrontViewShadow(int orientation)
{
    if (!m_container)
        return;
    // Either landscape value gives the shadow 0.5 and 1; any other orientation, including an
    // unknown one, gives 2.5 and 2.5.
    const bool landscape = orientation == landscapeRight || orientation == landscapeLeft;
    m_container->setFrontShadow(landscape ? 0.5 : 2.5, landscape ? 1 : 2.5);
}

} // namespace kv
