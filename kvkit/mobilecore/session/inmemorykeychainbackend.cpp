/*
 * Keeps keychain items in a map behind a mutex, and throws chosen errors on request. The
 * coroutines never suspend, so the lock is not held across a wait.
 */
#include "mobilecore/session/inmemorykeychainbackend.h"

#include <QCoro/QCoroTask>
#include <QMutexLocker>

namespace kv {

QCoro::Task<std::optional<QByteArray>> InMemoryKeychainBackend::read(QString service, QString key)
{
    const QMutexLocker lock(&m_mutex);
    if (m_failAll)
        throw *m_failAll;
    const auto it = m_items.find({service, key});
    if (it == m_items.end())
        co_return std::nullopt;
    // A copy: QCoro's return_value moves from any other lvalue named in co_return, which would empty the item.
    std::optional<QByteArray> copy = it->second;
    co_return copy;
}

QCoro::Task<void> InMemoryKeychainBackend::write(QString service, QString key, QByteArray data)
{
    const QMutexLocker lock(&m_mutex);
    // Checked before the map is touched, so a failing write leaves the old item in place.
    throwIfFailing(key);
    m_items[{service, key}] = data;
    co_return;
}

QCoro::Task<void> InMemoryKeychainBackend::remove(QString service, QString key)
{
    const QMutexLocker lock(&m_mutex);
    throwIfFailing(key);
    // Removing an item that does not exist is no error.
    m_items.erase({service, key});
    co_return;
}

std::map<InMemoryKeychainBackend::ItemId, QByteArray> InMemoryKeychainBackend::items() const
{
    const QMutexLocker lock(&m_mutex);
    return m_items;
}

void InMemoryKeychainBackend::failOn(const QString &key, KeychainError error)
{
    const QMutexLocker lock(&m_mutex);
    // A second call for the same key replaces its error.
    m_failingKeys.insert_or_assign(key, std::move(error));
}

void InMemoryKeychainBackend::failAll(std::optional<KeychainError> error)
{
    const QMutexLocker lock(&m_mutex);
    // No value ends the general failure; errors set for single keys stay.
    m_failAll = std::move(error);
}

void InMemoryKeychainBackend::throwIfFailing(const QString &key) const
{
    // Callers must already hold m_mutex: it is not recursive, so locking here would deadlock. The
    // general error wins over a key's own.
    if (m_failAll)
        throw *m_failAll;
    const auto it = m_failingKeys.find(key);
    if (it != m_failingKeys.end())
        throw it->second;
}

} // namespace kv
