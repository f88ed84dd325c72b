#pragma once

#include <QString>

#include <optional>

namespace kv {

/** The string-valued keys of the session item set; each is stored under its raw value. */
enum class KeychainKeys {
    authToken,
    refreshToken,
    username,
    idmUsername,
    password,
    ssoClient,
    userId,
    clientId,
    authInfo,
    zantoOnboardingToken,
};

/** Every key, in case order. */
inline constexpr KeychainKeys allKeychainKeys[] = {
    KeychainKeys::authToken,
    KeychainKeys::refreshToken,
    KeychainKeys::username,
    KeychainKeys::idmUsername,
    KeychainKeys::password,
    KeychainKeys::ssoClient,
    KeychainKeys::userId,
    KeychainKeys::clientId,
    KeychainKeys::authInfo,
    KeychainKeys::zantoOnboardingToken,
};

[[nodiscard]] QString keychainKeyRawValue(KeychainKeys key);
/** The key of a raw value (exact, case-sensitive); none for any other text. */
[[nodiscard]] std::optional<KeychainKeys> keychainKeyFromRawValue(const QString &rawValue);

} // namespace kv
