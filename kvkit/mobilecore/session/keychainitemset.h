#pragma once

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QString>

#include <memory>
#include <optional>

namespace kv {

class KeychainBackend;

/**
 * One set of keychain items: a service name and an optional access group over a backend. On this
 * platform an access group is part of the service name ("<group>/<service>"), so the app and its
 * extensions, which resolve the same group, share the items.
 */
class KeychainItemSet {
public:
    KeychainItemSet(std::shared_ptr<KeychainBackend> backend, QString service, std::optional<QString> accessGroup);

    /**
     * The set with the access group, unless a probe read of the empty key is refused by the service
     * (the executable may not use the group): then the same service without a group. A missing
     * item or a successful probe keeps the grouped set; a service that is not there at all is
     * thrown as KeychainError.
     */
    [[nodiscard]] static QCoro::Task<KeychainItemSet> instanceWithGroupSafety(
        std::shared_ptr<KeychainBackend> backend, QString service, std::optional<QString> accessGroup);

    [[nodiscard]] const QString &service() const { return m_service; }
    [[nodiscard]] const std::optional<QString> &accessGroup() const { return m_accessGroup; }
    /** The service name the backend stores the items under. */
    [[nodiscard]] QString storedServiceName() const;

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> read(QString key) const;
    [[nodiscard]] QCoro::Task<void> write(QString key, QByteArray data) const;
    [[nodiscard]] QCoro::Task<void> remove(QString key) const;

private:
    std::shared_ptr<KeychainBackend> m_backend;
    QString m_service;
    std::optional<QString> m_accessGroup;
};

} // namespace kv
