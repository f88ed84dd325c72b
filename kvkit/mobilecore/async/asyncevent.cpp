#include "mobilecore/async/asyncevent.h"

#include "mobilecore/async/threadhop.h"

#include <QMutexLocker>

namespace kv {

void AsyncEvent::set()
{
    decltype(m_waiting) waiting;
    {
        const QMutexLocker lock(&m_mutex);
        if (m_set)
            return;
        m_set = true;
        waiting.swap(m_waiting);
    }
    for (auto &[coroutine, context] : waiting) {
        // Queued even on the awaiter's own thread: it never goes on inside the call that set the event.
        if (context)
            toThreadOf(context.data()).post([coroutine = coroutine] { coroutine.resume(); });
    }
}

bool AsyncEvent::isSet() const
{
    const QMutexLocker lock(&m_mutex);
    return m_set;
}

bool AsyncEvent::suspend(std::coroutine_handle<> coroutine)
{
    const QMutexLocker lock(&m_mutex);
    if (m_set)
        return false;
    m_waiting.emplace_back(coroutine, detail::contextOfCurrentThread());
    return true;
}

} // namespace kv
