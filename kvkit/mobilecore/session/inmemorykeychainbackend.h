#pragma once

#include "mobilecore/session/keychainbackend.h"
#include "mobilecore/session/keychainerror.h"

#include <QMutex>

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace kv {

/**
 * A keychain held in process memory, for unit tests and tools. Answers at once. Keys named with
 * failOn() make their writes and removals fail with the given error, as a refusing service would.
 */
class InMemoryKeychainBackend final : public KeychainBackend {
public:
    using ItemId = std::pair<QString, QString>; ///< service, key

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> read(QString service, QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString service, QString key, QByteArray data) override;
    [[nodiscard]] QCoro::Task<void> remove(QString service, QString key) override;

    /** Every stored item. */
    [[nodiscard]] std::map<ItemId, QByteArray> items() const;
    /** Writes and removals of this key (in any service) throw `error` from now on. */
    void failOn(const QString &key, KeychainError error);
    /** Every operation throws `error` until cleared (none), as when no service runs. */
    void failAll(std::optional<KeychainError> error);

private:
    void throwIfFailing(const QString &key) const;

    mutable QMutex m_mutex;
    std::map<ItemId, QByteArray> m_items;
    std::map<QString, KeychainError> m_failingKeys;
    std::optional<KeychainError> m_failAll;
};

} // namespace kv
