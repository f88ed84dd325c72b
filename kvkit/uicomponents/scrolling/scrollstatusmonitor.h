#pragma once

#include <QObject>
#include <QTimer>
#include <qqmlregistration.h>

#include <chrono>

namespace kv {

/**
 * Whether the user is scrolling a monitored view: `isScrolling` follows the view's `moving` (dragged or
 * still decelerating), sampled every tenth of a second while the view is on screen (`active`), and is
 * announced only when it flips, so one gesture gives two changes. Off screen nothing is sampled and the
 * last value stays.
 *
 *     ScrollStatusMonitor { id: monitor; moving: list.moving; active: list.visible }
 */
class ScrollStatusMonitor : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool moving READ isMoving WRITE setMoving NOTIFY movingChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool isScrolling READ isScrolling NOTIFY isScrollingChanged)

public:
    static constexpr std::chrono::milliseconds sampleInterval{100};

    explicit ScrollStatusMonitor(QObject *parent = nullptr);
    ~ScrollStatusMonitor() override;

    [[nodiscard]] bool isMoving() const { return m_moving; }
    void setMoving(bool moving);
    [[nodiscard]] bool isActive() const { return m_sampler.isActive(); }
    void setActive(bool active);
    [[nodiscard]] bool isScrolling() const { return m_isScrolling; }

Q_SIGNALS:
    void movingChanged();
    void activeChanged();
    void isScrollingChanged();

private:
    void sample();

    QTimer m_sampler;
    bool m_moving = false;
    bool m_isScrolling = false;
};

} // namespace kv
