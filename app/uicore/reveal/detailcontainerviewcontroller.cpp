/*
 * Sizes and moves a reveal container so that the detail rests at a fixed width beside the master
 * list. Each width change recomputes the reveal, and the swipes animate between the resting and
 * open positions.
 */
#include "uicore/reveal/detailcontainerviewcontroller.h"

#include "uicore/reveal/revealcontainer.h"

namespace kv {

DetailContainerViewController::DetailContainerViewController(QObject *parent)
    : ViewController(parent), m_container(new RevealContainer(UserInterfaceIdiom::pad, this))
{
}

DetailContainerViewController::~DetailContainerViewController() = default;

void DetailContainerViewController::setEmbeddedViewController(QObject *controller)
{
    if (m_embedded == controller)
        return;
    m_embedded = controller;
    Q_EMIT embeddedViewControllerChanged();
}

void DetailContainerViewController::viewDidLoad()
{
    m_container->setFrontViewPosition(RevealContainer::Position::Resting, false);
}

void DetailContainerViewController::setWidth(double width)
{
    m_width = width;
    // A width of 1024 reveals 541 with no overdraw; 768 reveals 285, which is below 483, so the
    // overdraw is 285 too.
    const double reveal = width - detailRestingWidth;
    m_container->setRearRevealWidth(reveal);
    m_container->setRearOverdraw(reveal < detailRestingWidth ? reveal : 0);
    Q_EMIT widthChanged();
}

void DetailContainerViewController::swipeLeft()
{
    m_container->setFrontViewPosition(RevealContainer::Position::Resting, true);
}

void DetailContainerViewController::swipeRight()
{
    m_container->setFrontViewPosition(RevealContainer::Position::Open, true);
}

} // namespace kv
