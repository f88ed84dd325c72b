#include "mobilecore/session/keychainkeys.h"

namespace kv {

QString keychainKeyRawValue(KeychainKeys key)
{
    switch (key) {
    case KeychainKeys::authToken:
        return QStringLiteral("authToken");
    case KeychainKeys::refreshToken:
        return QStringLiteral("refreshToken");
    case KeychainKeys::username:
        return QStringLiteral("username");
    case KeychainKeys::idmUsername:
        return QStringLiteral("idmUsername");
    case KeychainKeys::password:
        return QStringLiteral("password");
    case KeychainKeys::ssoClient:
        return QStringLiteral("ssoClient");
    case KeychainKeys::userId:
        return QStringLiteral("userId");
    case KeychainKeys::clientId:
        return QStringLiteral("clientId");
    case KeychainKeys::authInfo:
        return QStringLiteral("authInfo");
    case KeychainKeys::zantoOnboardingToken:
        return QStringLiteral("zantoOnboardingToken");
    }
    return {};
}

std::optional<KeychainKeys> keychainKeyFromRawValue(const QString &rawValue)
{
    for (KeychainKeys key : allKeychainKeys)
        if (keychainKeyRawValue(key) == rawValue)
            return key;
    return std::nullopt;
}

} // namespace kv
