#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace kv {

/** What the login traces read of the session and its keychain items. */
class TraceSession {
public:
    virtual ~TraceSession() = default;
    /** The configured server address. */
    [[nodiscard]] virtual std::optional<QUrl> baseURL() const = 0;
    [[nodiscard]] virtual std::optional<QString> clientPod() const = 0;
    [[nodiscard]] virtual std::optional<std::int64_t> clientID() const = 0;
    [[nodiscard]] virtual std::optional<std::int64_t> userID() const = 0;
    /** The keychain item "username" of the session. */
    [[nodiscard]] virtual std::optional<QString> username() const = 0;
    /** The keychain item "idmUsername" (users of the identity-management login). */
    [[nodiscard]] virtual std::optional<QString> idmUsername() const = 0;
};

} // namespace kv
