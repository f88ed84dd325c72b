#pragma once

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QString>

#include <optional>

namespace kv {

/**
 * Where keychain items live: items are bytes under a service name and a key. Operations are
 * asynchronous (the platform services answer over IPC) and throw KeychainError; a missing item is
 * not an error. Implementations: the Secret Service through qtkeychain, and an in-memory one.
 */
class KeychainBackend {
public:
    virtual ~KeychainBackend();

    /** The item's bytes, or none when there is no such item. */
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> read(QString service, QString key) = 0;
    /** Stores the bytes, replacing an earlier item of the same key. */
    [[nodiscard]] virtual QCoro::Task<void> write(QString service, QString key, QByteArray data) = 0;
    /** Removes the item; an item that does not exist counts as removed. */
    [[nodiscard]] virtual QCoro::Task<void> remove(QString service, QString key) = 0;
};

} // namespace kv
