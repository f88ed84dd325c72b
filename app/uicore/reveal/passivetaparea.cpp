/*
 * Detects taps by watching presses and releases from two sources, the items it holds and its own
 * empty places, and feeding both into one pressed/released pair. That pair keeps a single pending
 * press, so a tap is reported at most once per press.
 */
#include "uicore/reveal/passivetaparea.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace kv {

PassiveTapArea::PassiveTapArea(QQuickItem *parent) : QQuickItem(parent)
{
    // Taps on the area's own empty places, and those its items take, which it watches as their parent.
    setAcceptedMouseButtons(Qt::LeftButton);
    setFiltersChildMouseEvents(true);
}

PassiveTapArea::~PassiveTapArea() = default;

bool PassiveTapArea::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            pressed(mouse->scenePosition());
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            released(mouse->scenePosition());
        break;
    }
    default:
        break;
    }
    // False lets the event go on to the item it was meant for; returning true would swallow the
    // button's tap.
    return false;
}

void PassiveTapArea::mousePressEvent(QMouseEvent *event)
{
    pressed(event->scenePosition());
    event->accept();
}

void PassiveTapArea::mouseReleaseEvent(QMouseEvent *event)
{
    released(event->scenePosition());
    event->accept();
}

void PassiveTapArea::mouseUngrabEvent()
{
    // Another item took the mouse over, for example a list that began to scroll, so this press can
    // no longer become a tap.
    m_pressed = false;
}

void PassiveTapArea::pressed(QPointF scenePosition)
{
    m_pressed = true;
    m_pressedAt = scenePosition;
}

void PassiveTapArea::released(QPointF scenePosition)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // With a drag distance of 10, a move of (4, 5) counts 9 and is a tap, while (6, 5) counts 11
    // and is not.
    const QPointF moved = scenePosition - m_pressedAt;
    if (moved.manhattanLength() <= QGuiApplication::styleHints()->startDragDistance())
        Q_EMIT tapped();
}

} // namespace kv
