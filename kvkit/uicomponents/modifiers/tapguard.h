#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace kv {

class TapGuardScene;

/**
 * One tap per control, and no tap on what has just come under the pointer. A control that starts a
 * write or moves the screen takes the first tap of a double tap only: the second one would land on
 * whatever the first one put in its place (the next card's Accept, the next screen's Edit). And a
 * control that has just moved, or just come up, takes no tap until it has been still for a double tap's
 * interval: the user cannot have meant it.
 *
 * The kit's buttons, bar buttons and rows switch it on:
 *
 *     T.Button { TapGuard.enabled: true }
 *
 * A control that takes its taps through a pointer handler asks before it acts:
 *
 *     TapHandler { onTapped: if (root.TapGuard.take()) root.tapped() }
 *
 * Keys and accessibility actions are not pointer taps and pass the guard; a control asks `reachable()`
 * before it acts on a screen reader's press, which no busy layer over it stops otherwise:
 *
 *     function accessiblePressAction() { if (root.enabled && root.TapGuard.reachable()) root.clicked() }
 */
class TapGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("TapGuard is an attached property")
    QML_ATTACHED(kv::TapGuard)

    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit TapGuard(QObject *parent = nullptr);
    ~TapGuard() override;

    static TapGuard *qmlAttachedProperties(QObject *object);

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    /**
     * For a tap that reached the control through a pointer handler: whether it counts. A tap that counts
     * holds off the next one, on this control and on every other guarded control of the window.
     */
    Q_INVOKABLE bool take();

    /**
     * For a press that reaches the control from no pointer (a screen reader's): whether it counts, which it
     * does unless an input cover lies over the control (a busy screen's).
     */
    Q_INVOKABLE bool reachable() const;

    /**
     * Whether a tap on `item` would be taken now: always, unless `item` is, lies inside or holds a guarded
     * control that is still settling.
     */
    [[nodiscard]] static bool takesTap(const QQuickItem *item);
    /** Whether a tap at that point of the window would be taken now by every guarded control there. */
    [[nodiscard]] static bool takesTapAt(const QQuickWindow *window, QPointF scenePoint);

Q_SIGNALS:
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QQuickWindow *window);
    [[nodiscard]] bool settled() const;

    QQuickItem *m_item = nullptr;
    QPointer<TapGuardScene> m_scene;
    bool m_enabled = false;
    // The press of the sequence now under way was refused: its moves and release go nowhere.
    bool m_swallowing = false;
    bool m_pressed = false;
};

} // namespace kv
