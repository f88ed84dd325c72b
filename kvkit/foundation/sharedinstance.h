#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace kv {

/**
 * What stands behind a process-wide name such as `shared` or `sharedInstance`: the one object the
 * object graph built and set, handed out as it is. Nothing is made here. Reading it before it is set,
 * or setting a second object while one is set, is a programming error and throws std::logic_error;
 * the owner clears it when it goes. Safe from any thread.
 */
template <class T> class SharedInstance {
public:
    /** `name` is what the errors call it ("KVAuthorization::sharedInstance"). */
    explicit SharedInstance(const char *name) : m_name(name) {}

    [[nodiscard]] std::shared_ptr<T> get() const
    {
        const QMutexLocker lock(&m_mutex);
        if (!m_value)
            throw std::logic_error(std::string(m_name) + " was asked for before the object graph set it");
        return m_value;
    }

    [[nodiscard]] bool isSet() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_value != nullptr;
    }

    /** Setting the object that is already set again is harmless. */
    void set(std::shared_ptr<T> value)
    {
        if (!value)
            throw std::logic_error(std::string(m_name) + " cannot be set to nothing; clear it instead");
        const QMutexLocker lock(&m_mutex);
        if (m_value && m_value != value)
            throw std::logic_error(std::string(m_name) + " is set already; the object graph builds it once");
        m_value = std::move(value);
    }

    /** Lets go of `value` when it is the one set; another object stays. */
    void clear(const T *value)
    {
        const QMutexLocker lock(&m_mutex);
        if (m_value.get() == value)
            m_value.reset();
    }

private:
    const char *m_name;
    mutable QMutex m_mutex;
    std::shared_ptr<T> m_value;
};

/** A shared pointer to an object its owner keeps alive (a member of the object graph), owning nothing. */
template <class T> [[nodiscard]] std::shared_ptr<T> unownedShared(T *object)
{
    return std::shared_ptr<T>(std::shared_ptr<T>(), object);
}

} // namespace kv
