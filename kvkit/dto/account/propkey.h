#pragma once

#include <QLatin1String>

namespace kv {

/** Names of the stored session items: keychain items, defaults keys and shared group-defaults keys. */
struct PropKey {
    PropKey() = delete;

    static constexpr QLatin1String authToken{"authToken"};
    static constexpr QLatin1String refreshToken{"refreshToken"};
    static constexpr QLatin1String expiration{"expiration"};
    static constexpr QLatin1String authInfo{"authInfo"};
    static constexpr QLatin1String username{"username"};
    static constexpr QLatin1String idmUsername{"idmUsername"};
    static constexpr QLatin1String password{"password"};
    static constexpr QLatin1String ssoClient{"ssoClient"};
    static constexpr QLatin1String clientPod{"clientPod"};
    static constexpr QLatin1String clientID{"KVAuthInfoClientID"};
    static constexpr QLatin1String baseUrl{"baseURL"};
};

} // namespace kv
