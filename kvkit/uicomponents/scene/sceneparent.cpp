/*
 * Climbs one step per call, so a caller can loop until null; null in gives null out.
 */
#include "uicomponents/scene/sceneparent.h"

#include <QQuickItem>

namespace kv {

QObject *sceneParent(QObject *node)
{
    if (!node)
        return nullptr;
    if (auto *item = qobject_cast<QQuickItem *>(node); item && item->parentItem())
        return item->parentItem();
    return node->parent();
}

} // namespace kv
