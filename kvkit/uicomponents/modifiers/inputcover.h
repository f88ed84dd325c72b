#pragma once

#include <QQuickItem>

namespace kv {

/**
 * A layer laid over part of a screen while it works: what lies under it takes no touch, wheel or key, and
 * no screen reader's press either. Pointer input stops at the layer itself; keys stop at it once it has the
 * focus; a control asks `covers()` before it acts on a press that comes from no pointer (the kit's controls
 * do, through `TapGuard.reachable()`).
 */
class InputCover : public QQuickItem {
    Q_OBJECT

public:
    explicit InputCover(QQuickItem *parent = nullptr);
    ~InputCover() override;

    /** Whether a shown cover lies over `control`: laid over a branch that holds it, stacked above that branch. */
    [[nodiscard]] static bool covers(const QQuickItem *control);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

} // namespace kv
