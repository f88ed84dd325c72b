#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <utility>

namespace kv {

/**
 * The process-wide instance of a type: made on first use, replaceable (tests and the extensions put
 * their own in). Safe from any thread.
 */
template <class T> class SharedInstance {
public:
    /**
     * The instance; the first call makes it with `make`. Made outside the lock, so that `make` may use
     * other shared instances; when two threads race, the first one stored wins.
     */
    template <class Make> [[nodiscard]] std::shared_ptr<T> get(Make &&make)
    {
        {
            const QMutexLocker lock(&m_mutex);
            if (m_value)
                return m_value;
        }
        std::shared_ptr<T> made = std::forward<Make>(make)();
        const QMutexLocker lock(&m_mutex);
        if (!m_value)
            m_value = std::move(made);
        return m_value;
    }

    void set(std::shared_ptr<T> value)
    {
        const QMutexLocker lock(&m_mutex);
        m_value = std::move(value);
    }

private:
    QMutex m_mutex;
    std::shared_ptr<T> m_value;
};

} // namespace kv
