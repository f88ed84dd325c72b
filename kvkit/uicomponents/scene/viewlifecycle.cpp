#include "uicomponents/scene/viewlifecycle.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

namespace kv {

namespace {

// The values of StackView's attached "status".
enum StackStatus { stackInactive = 0, stackDeactivating = 1, stackActivating = 2, stackActive = 3 };

// The meta-object of StackView when `item` is one of its pages: a page's parent item is the view.
const QMetaObject *stackViewMetaObject(const QQuickItem *item)
{
    const QQuickItem *view = item ? item->parentItem() : nullptr;
    for (const QMetaObject *meta = view ? view->metaObject() : nullptr; meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), "QQuickStackView") == 0)
            return meta;
    }
    return nullptr;
}

} // namespace

ViewLifecycle::ViewLifecycle(QObject *attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (!m_item) {
        if (attachee)
            qmlWarning(attachee) << "ViewLifecycle belongs on a screen's root item";
        return;
    }
    // The item's own Component.onCompleted moment: everything in it exists and has its properties.
    QObject *component = qmlEngine(m_item) ? qmlAttachedPropertiesObject<QQmlComponent>(m_item.data()) : nullptr;
    if (component)
        connect(component, SIGNAL(completed()), this, SLOT(itemCompleted()));
    else
        m_completed = true;
}

ViewLifecycle::~ViewLifecycle()
{
    // An item that goes away on screen has disappeared.
    const Appearance from = std::exchange(m_appearance, Appearance::hidden);
    if (from != Appearance::hidden)
        drive(m_controller.data(), from, Appearance::hidden);
}

ViewLifecycle *ViewLifecycle::qmlAttachedProperties(QObject *object)
{
    return new ViewLifecycle(object);
}

void ViewLifecycle::setController(ViewController *controller)
{
    if (m_controller == controller)
        return;
    // The previous controller leaves the screen; the new one arrives as the item now is.
    const Appearance current = m_appearance;
    if (current != Appearance::hidden)
        drive(m_controller.data(), current, Appearance::hidden);
    m_controller = controller;
    Q_EMIT controllerChanged();
    if (!m_completed || !m_controller)
        return;
    m_controller->loadViewIfNeeded();
    if (current != Appearance::hidden)
        drive(m_controller.data(), Appearance::hidden, current);
}

void ViewLifecycle::itemCompleted()
{
    if (m_completed)
        return;
    m_completed = true;
    if (m_controller)
        m_controller->loadViewIfNeeded();
    connect(m_item, &QQuickItem::visibleChanged, this, &ViewLifecycle::update);
    connect(m_item, &QQuickItem::windowChanged, this, &ViewLifecycle::update);
    update();
}

void ViewLifecycle::followStackView()
{
    const QMetaObject *view = stackViewMetaObject(m_item);
    if (!view)
        return;
    const QQmlAttachedPropertiesFunc attached = qmlAttachedPropertiesFunction(m_item, view);
    m_stackAttached = attached ? qmlAttachedPropertiesObject(m_item, attached, true) : nullptr;
    if (m_stackAttached)
        connect(m_stackAttached, SIGNAL(statusChanged()), this, SLOT(update()));
}

ViewLifecycle::Appearance ViewLifecycle::itemAppearance() const
{
    if (!m_item)
        return Appearance::hidden;
    if (m_stackAttached) {
        switch (m_stackAttached->property("status").toInt()) {
        case stackDeactivating:
            return Appearance::disappearing;
        case stackActivating:
            return Appearance::appearing;
        case stackActive:
            return Appearance::shown;
        default:
            return Appearance::hidden;
        }
    }
    return m_item->isVisible() && m_item->window() ? Appearance::shown : Appearance::hidden;
}

void ViewLifecycle::update()
{
    if (!m_completed)
        return;
    // A page made first and pushed later follows its StackView from the push on: the push gives the
    // item its parent before its window, so the view is there when the window change arrives.
    if (!m_stackAttached)
        followStackView();
    const Appearance from = m_appearance;
    Appearance to = itemAppearance();
    // A shown item is not appearing again, a hidden one not disappearing again.
    if ((from == Appearance::shown && to == Appearance::appearing)
        || (from == Appearance::hidden && to == Appearance::disappearing))
        to = from;
    if (to == from)
        return;
    // The state moves first: a hook that changes the item again sees where it already is.
    m_appearance = to;
    drive(m_controller.data(), from, to);
}

void ViewLifecycle::drive(ViewController *controller, Appearance from, Appearance to)
{
    const QPointer<ViewController> guard(controller);
    const bool appearing = to == Appearance::appearing || to == Appearance::shown;
    const bool finishing = to == Appearance::shown || to == Appearance::hidden;
    // A transition in the same direction is under way when coming from its middle state.
    const bool begun = (appearing && from == Appearance::appearing) || (!appearing && from == Appearance::disappearing);
    if (guard && !begun)
        guard->beginAppearanceTransition(appearing);
    if (guard && finishing)
        guard->endAppearanceTransition();
}

} // namespace kv
