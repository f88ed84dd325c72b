/*
 * Finds a control's title font by walking its visual child items, so the text items must exist
 * when it is called.
 */
#include "uicore/inputs/kvsegmentedcontrol.h"

#include <QQuickItem>

namespace kv {

std::optional<QFont> KVSegmentedControl::fontForControl(const QQuickItem *control)
{
    return fontForChildLabel(control);
}

std::optional<QFont> KVSegmentedControl::fontForChildLabel(const QQuickItem *view)
{
    if (!view)
        return std::nullopt;
    // Matched by name because QQuickText is declared in Qt's private headers; inherits() also
    // accepts types derived from it.
    if (view->inherits("QQuickText"))
        return view->property("font").value<QFont>();
    const QList<QQuickItem *> children = view->childItems();
    for (const QQuickItem *child : children) {
        if (std::optional<QFont> font = fontForChildLabel(child))
            return font;
    }
    return std::nullopt;
}

} // namespace kv
