/*
 * Copies the moving flag to isScrolling on a repeating timer, so a movement that starts and ends
 * between two ticks never shows there.
 */
#include "uicomponents/scrolling/scrollstatusmonitor.h"

namespace kv {

ScrollStatusMonitor::ScrollStatusMonitor(QObject *parent) : QObject(parent)
{
    m_sampler.setInterval(sampleInterval);
    connect(&m_sampler, &QTimer::timeout, this, &ScrollStatusMonitor::sample);
    // Monitoring starts with the monitor, as the view it watches is being shown.
    m_sampler.start();
}

ScrollStatusMonitor::~ScrollStatusMonitor() = default;

void ScrollStatusMonitor::setMoving(bool moving)
{
    if (m_moving == moving)
        return;
    m_moving = moving;
    Q_EMIT movingChanged();
}

void ScrollStatusMonitor::setActive(bool active)
{
    // The timer's running state is itself the active flag, so there is no second one to keep in
    // step.
    if (m_sampler.isActive() == active)
        return;
    if (active)
        m_sampler.start();
    else
        m_sampler.stop();
    Q_EMIT activeChanged();
}

void ScrollStatusMonitor::sample()
{
    if (m_isScrolling == m_moving)
        return;
    m_isScrolling = m_moving;
    Q_EMIT isScrollingChanged();
}

} // namespace kv
