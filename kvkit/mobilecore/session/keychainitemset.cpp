#include "mobilecore/session/keychainitemset.h"

#include "mobilecore/session/keychainbackend.h"
#include "mobilecore/session/keychainerror.h"

#include <QCoro/QCoroTask>

namespace kv {

KeychainItemSet::KeychainItemSet(
    std::shared_ptr<KeychainBackend> backend, QString service, std::optional<QString> accessGroup)
    : m_backend(std::move(backend)), m_service(std::move(service)), m_accessGroup(std::move(accessGroup))
{
}

QCoro::Task<KeychainItemSet> KeychainItemSet::instanceWithGroupSafety(
    std::shared_ptr<KeychainBackend> backend, QString service, std::optional<QString> accessGroup)
{
    KeychainItemSet grouped(backend, service, accessGroup);
    if (!accessGroup)
        co_return grouped;
    try {
        auto probe = grouped.read(QString());
        (void)co_await std::move(probe);
    } catch (const KeychainError &error) {
        if (error.kind() != KeychainError::Kind::accessDenied)
            throw;
        co_return KeychainItemSet(std::move(backend), std::move(service), std::nullopt);
    }
    co_return grouped;
}

QString KeychainItemSet::storedServiceName() const
{
    if (!m_accessGroup || m_accessGroup->isEmpty())
        return m_service;
    return *m_accessGroup + QLatin1Char('/') + m_service;
}

QCoro::Task<std::optional<QByteArray>> KeychainItemSet::read(QString key) const
{
    return m_backend->read(storedServiceName(), std::move(key));
}

QCoro::Task<void> KeychainItemSet::write(QString key, QByteArray data) const
{
    return m_backend->write(storedServiceName(), std::move(key), std::move(data));
}

QCoro::Task<void> KeychainItemSet::remove(QString key) const
{
    return m_backend->remove(storedServiceName(), std::move(key));
}

} // namespace kv
