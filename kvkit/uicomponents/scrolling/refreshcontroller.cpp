/*
 * Feeds the pull distances a view reports through refreshStep() and publishes the outcome as a
 * state and signals. setPullDistance() stores the distance at once but only queues judge(). Once
 * loading, the state goes back to waiting through finishRefresh() alone.
 */
#include "uicomponents/scrolling/refreshcontroller.h"

#include <QMetaObject>

namespace kv {

RefreshController::RefreshController(QObject *parent) : QObject(parent)
{
}

RefreshController::~RefreshController() = default;

void RefreshController::setThreshold(double threshold)
{
    if (m_threshold == threshold)
        return;
    m_threshold = threshold;
    Q_EMIT thresholdChanged();
}

void RefreshController::setPullDistance(double distance)
{
    if (m_pullDistance == distance)
        return;
    m_pullDistance = distance;
    Q_EMIT pullDistanceChanged();
    // A negative pull leaves the offset alone: after 30 and then -5, pullDistance is -5 and offset
    // is still 30.
    if (distance >= 0 && distance != m_offset) {
        m_offset = distance;
        Q_EMIT offsetChanged();
    }
    // A judgement queued before loading began can still arrive; refreshStep() then returns the
    // loading state unchanged.
    if (m_state.kind == RefreshState::Kind::loading)
        return;
    // The report comes in the middle of a layout pass: judge it once that is over.
    QMetaObject::invokeMethod(
        this, [this, distance] { judge(distance); }, Qt::QueuedConnection);
}

RefreshController::State RefreshController::state() const
{
    switch (m_state.kind) {
    case RefreshState::Kind::waiting:
        return State::Waiting;
    case RefreshState::Kind::primed:
        return State::Primed;
    case RefreshState::Kind::loading:
        return State::Loading;
    }
    return State::Waiting;
}

void RefreshController::judge(double pull)
{
    const RefreshStep step = refreshStep(m_state, pull, m_threshold);
    // The state moves before the signals, so a refreshRequested() handler that calls
    // finishRefresh() directly finds it loading and can end it.
    setState(step.next);
    if (step.feedback)
        Q_EMIT primedFeedback();
    if (step.startsRefresh)
        Q_EMIT refreshRequested();
}

void RefreshController::finishRefresh()
{
    if (m_state.kind == RefreshState::Kind::loading)
        setState(RefreshState::waiting(0));
}

void RefreshController::setState(RefreshState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

} // namespace kv
