#pragma once

#include "uicomponents/scrolling/refreshstate.h"

#include <QObject>
#include <qqmlregistration.h>

namespace kv {

/**
 * The engine of a pull-to-refresh scroll view. The view reports how far its content is pulled below its
 * top (`pullDistance`); each report is judged on the next turn of the event loop, against the state as it
 * is then (refreshStep). When a refresh starts, refreshRequested() is emitted and the state stays
 * `Loading` until the screen calls finishRefresh() — there is no time-out.
 */
class RefreshController : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
    Q_PROPERTY(double pullDistance READ pullDistance WRITE setPullDistance NOTIFY pullDistanceChanged)
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)

public:
    enum class State { Waiting, Primed, Loading };
    Q_ENUM(State)

    /** The kit's ready-made scroll view primes at this many points. */
    static constexpr double kitThreshold = 68;

    explicit RefreshController(QObject *parent = nullptr);
    ~RefreshController() override;

    [[nodiscard]] double threshold() const { return m_threshold; }
    void setThreshold(double threshold);
    [[nodiscard]] double pullDistance() const { return m_pullDistance; }
    void setPullDistance(double distance);
    /** The last pull distance that was not negative. */
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] State state() const;
    /** The waiting progress; 0 when primed or loading. */
    [[nodiscard]] double progress() const { return m_state.progress; }
    [[nodiscard]] RefreshState refreshState() const { return m_state; }

    /** The refresh action returned: back to waiting. */
    Q_INVOKABLE void finishRefresh();

Q_SIGNALS:
    void thresholdChanged();
    void pullDistanceChanged();
    void offsetChanged();
    void stateChanged();
    /** The pull passed the threshold (a haptic on devices that have one). */
    void primedFeedback();
    void refreshRequested();

private:
    void judge(double pull);
    void setState(RefreshState state);

    double m_threshold = kitThreshold;
    double m_pullDistance = 0;
    double m_offset = 0;
    RefreshState m_state;
};

} // namespace kv
