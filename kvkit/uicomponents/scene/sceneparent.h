#pragma once

class QObject;

namespace kv {

/**
 * The next object up from a screen or item: its visual parent where it has one (pages pushed on a
 * StackView have no object parent), else its object parent; none at the top.
 */
[[nodiscard]] QObject *sceneParent(QObject *node);

} // namespace kv
