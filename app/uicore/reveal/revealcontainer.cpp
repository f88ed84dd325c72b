#include "uicore/reveal/revealcontainer.h"

#include "uicore/reveal/revealfrontviewcontroller.h"

#include <QQmlEngine>

namespace kv {

RevealContainer::RevealContainer(UserInterfaceIdiom idiom, QObject *parent) : QObject(parent), m_idiom(idiom)
{
}

RevealContainer::~RevealContainer() = default;

void RevealContainer::setRearRevealWidth(double width)
{
    if (m_rearRevealWidth == width)
        return;
    m_rearRevealWidth = width;
    Q_EMIT geometryChanged();
    Q_EMIT frontOffsetChanged();
}

void RevealContainer::setRearOverdraw(double overdraw)
{
    if (m_rearOverdraw == overdraw)
        return;
    m_rearOverdraw = overdraw;
    Q_EMIT geometryChanged();
    Q_EMIT frontOffsetChanged();
}

double RevealContainer::offsetAt(Position position) const
{
    return position == Position::Open ? m_rearRevealWidth + m_rearOverdraw : m_rearRevealWidth;
}

void RevealContainer::setFrontViewPosition(Position position, bool animated)
{
    const double before = frontOffset();
    m_target = position;
    Q_EMIT willMoveTo(position);
    // A slide that goes nowhere ends at once; otherwise the view reports its end.
    const bool stillSliding = m_moving && animated;
    const bool slides = animated && (offsetAt(position) != before || stillSliding);
    m_animated = slides;
    m_moving = slides;
    Q_EMIT movingChanged();
    Q_EMIT positionChanged();
    if (frontOffset() != before)
        Q_EMIT frontOffsetChanged();
    if (!m_moving)
        arrive();
}

void RevealContainer::finishMove()
{
    if (!m_moving)
        return;
    m_moving = false;
    m_animated = false;
    Q_EMIT movingChanged();
    arrive();
}

void RevealContainer::arrive()
{
    m_position = m_target;
    Q_EMIT positionChanged();
    Q_EMIT didMoveTo(m_position);
}

RevealFrontViewController *RevealContainer::front() const
{
    return m_front.data();
}

RevealFrontViewController *RevealContainer::shownFront() const
{
    return m_shownFront.data();
}

void RevealContainer::setFrontViewController(RevealFrontViewController *front)
{
    if (m_front == front)
        return;
    RevealFrontViewController *previous = m_front.data();
    m_front = front;
    if (front) {
        front->setParent(this);
        // Geometry and title view first: the view builds the module's screen when it sees the new
        // front, and that screen sets its title on the built title view.
        front->setRevealViewController(this);
        front->loadViewIfNeeded();
    }
    Q_EMIT frontChanged();
    // The view shows the new front on the loop's next turn: the slide set off above starts on that turn, before
    // the screen is made. The previous front goes once the view has let its delegate go (deleted later, before
    // the front itself).
    QMetaObject::invokeMethod(
        this,
        [this, previous = QPointer<RevealFrontViewController>(previous)] {
            if (m_shownFront != m_front) {
                m_shownFront = m_front;
                Q_EMIT shownFrontChanged();
            }
            if (previous && previous != m_front) {
                connect(previous, &QObject::destroyed, this, &RevealContainer::releaseUnusedTypes);
                previous->deleteLater();
            }
        },
        Qt::QueuedConnection);
}

void RevealContainer::releaseUnusedTypes()
{
    // The engine keeps the compiled types of every screen it made, and trims them only when their number
    // reaches a threshold that it then doubles: past the first few modules, the types of every module
    // opened in the session were kept at once. The closed module's types (those no other screen shown
    // uses) go with it; its next open makes them again from the compiled-in units.
    if (QQmlEngine *engine = m_presentationHost ? qmlEngine(m_presentationHost.data()) : nullptr)
        engine->trimComponentCache();
}

void RevealContainer::setFrontShadow(double radius, double offset)
{
    m_shadowRadius = radius;
    m_shadowOffset = offset;
    Q_EMIT frontShadowChanged();
}

void RevealContainer::addActivityIndicator()
{
    if (m_busy)
        return;
    m_busy = true;
    if (m_spinner)
        m_spinnerScreen = m_spinner->addActivityIndicator();
    Q_EMIT busyChanged();
}

void RevealContainer::removeActivityIndicator()
{
    if (!m_busy)
        return;
    m_busy = false;
    if (m_spinner && m_spinnerScreen)
        m_spinner->removeActivityIndicator(m_spinnerScreen.data());
    m_spinnerScreen = nullptr;
    Q_EMIT busyChanged();
}

void RevealContainer::setPresentationHost(QQuickItem *host)
{
    if (m_presentationHost == host)
        return;
    m_presentationHost = host;
    Q_EMIT presentationHostChanged();
}

} // namespace kv
