#pragma once

#include "mobilecore/session/keychainbackend.h"

namespace kv {

/**
 * The platform keychain through qtkeychain (the Secret Service on Linux). Never falls back to a
 * plain file: without a running service every operation throws KeychainError (noBackend). Jobs
 * answer through the event loop of the calling thread, which must run one.
 */
class QtKeychainBackend final : public KeychainBackend {
public:
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> read(QString service, QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString service, QString key, QByteArray data) override;
    [[nodiscard]] QCoro::Task<void> remove(QString service, QString key) override;
};

} // namespace kv
