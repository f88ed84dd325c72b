#pragma once

#include <QFont>

#include <optional>

class QQuickItem;

namespace kv {

/** What the segmented controls of the older screens share: the font their segment titles use. */
class KVSegmentedControl {
public:
    /** The font of the control's first segment title. */
    [[nodiscard]] static std::optional<QFont> fontForControl(const QQuickItem *control);
    /** The item's font when it is a text, else the first text's font found depth first, in order; none without. */
    [[nodiscard]] static std::optional<QFont> fontForChildLabel(const QQuickItem *view);
};

} // namespace kv
