/*
 * Signals once, when the attached item is first both visible and in a window. Changes of
 * visibility or window and one deferred look all lead to the same check.
 */
#include "uicomponents/modifiers/firstappear.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace kv {

FirstAppear::FirstAppear(QObject *attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (!m_item)
        return;
    connect(m_item, &QQuickItem::visibleChanged, this, &FirstAppear::check);
    connect(m_item, &QQuickItem::windowChanged, this, &FirstAppear::check);
    // The handler is connected once the item is complete; look then, not now.
    QTimer::singleShot(0, this, &FirstAppear::check);
}

FirstAppear::~FirstAppear() = default;

FirstAppear *FirstAppear::qmlAttachedProperties(QObject *object)
{
    return new FirstAppear(object);
}

void FirstAppear::check()
{
    if (m_hasAppeared || !m_item || !m_item->window() || !m_item->isVisible())
        return;
    // Set before the signal, so a handler that changes the item's visibility cannot set it off
    // again.
    m_hasAppeared = true;
    Q_EMIT appeared();
}

} // namespace kv
