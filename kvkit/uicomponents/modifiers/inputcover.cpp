/*
 * Stops input in two ways: the item accepts the presses, touches, wheel turns and keys that reach
 * it, and a static test tells whether a visible cover is stacked over a control. That test looks
 * at parents, z and sibling order, not at geometry, so a cover's size and place do not matter to
 * it.
 */
#include "inputcover.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>

namespace kv {

namespace {

// Whether `cover` is drawn above `branch`, a sibling under the same parent: by z, then by order.
bool stackedAbove(const QQuickItem *cover, const QQuickItem *branch)
{
    // At equal z the later sibling is on top: a cover at index 2 lies over a branch at index 1,
    // until that branch gets a higher z.
    if (cover->z() != branch->z())
        return cover->z() > branch->z();
    const QList<QQuickItem *> siblings = cover->parentItem()->childItems();
    return siblings.indexOf(const_cast<QQuickItem *>(cover)) > siblings.indexOf(const_cast<QQuickItem *>(branch));
}

} // namespace

InputCover::InputCover(QQuickItem *parent) : QQuickItem(parent)
{
    // A plain QQuickItem receives none of these events until it asks for them.
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
    setAcceptHoverEvents(true);
}

InputCover::~InputCover() = default;

bool InputCover::covers(const QQuickItem *control)
{
    for (const QQuickItem *branch = control; branch != nullptr && branch->parentItem() != nullptr;
         branch = branch->parentItem()) {
        const QQuickItem *parent = branch->parentItem();
        for (const QQuickItem *sibling : parent->childItems()) {
            const auto *cover = qobject_cast<const InputCover *>(sibling);
            // Leaving out the branch itself keeps a control inside a cover from counting as
            // covered by it.
            if (cover != nullptr && cover != branch && cover->isVisible() && stackedAbove(cover, branch))
                return true;
        }
    }
    return false;
}

void InputCover::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void InputCover::touchEvent(QTouchEvent *event)
{
    event->accept();
}

void InputCover::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void InputCover::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void InputCover::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

} // namespace kv
