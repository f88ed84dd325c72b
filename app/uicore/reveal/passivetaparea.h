#pragma once

#include <QPointF>
#include <QQuickItem>
#include <qqmlregistration.h>

namespace kv {

/**
 * An area that reports a tap on it or on anything it holds, and takes no tap from what it holds: a row's button
 * still gets its tap, after the area reported it. A press that moves farther than a drag starts is no tap.
 */
class PassiveTapArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PassiveTapArea(QQuickItem *parent = nullptr);
    ~PassiveTapArea() override;

Q_SIGNALS:
    void tapped();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    void pressed(QPointF scenePosition);
    void released(QPointF scenePosition);

    bool m_pressed = false;
    QPointF m_pressedAt;
};

} // namespace kv
