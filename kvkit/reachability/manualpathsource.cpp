/*
 * Keeps one path and at most one handler under a mutex that stays locked while the handler runs,
 * so paths set from several threads are reported one after the other.
 */
#include "reachability/manualpathsource.h"

namespace kv {

ManualPathSource::ManualPathSource(NetworkPath initial) : m_path(initial)
{
}

NetworkPath ManualPathSource::start(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
    ++m_starts;
    return m_path;
}

void ManualPathSource::cancel()
{
    std::lock_guard lock(m_mutex);
    m_handler = nullptr;
}

void ManualPathSource::setPath(const NetworkPath &path)
{
    std::lock_guard lock(m_mutex);
    m_path = path;
    // Without a handler the path is only stored, for the next start() to return.
    if (m_handler)
        m_handler(path);
}

bool ManualPathSource::isStarted() const
{
    std::lock_guard lock(m_mutex);
    return bool(m_handler);
}

int ManualPathSource::startCount() const
{
    std::lock_guard lock(m_mutex);
    return m_starts;
}

} // namespace kv
