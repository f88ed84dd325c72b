#pragma once

#include "dto/coding/json.h"
#include "models/jsonvalue.h"

#include <QString>

#include <optional>

namespace kv::older {

/** The language-and-region identifier under which the server sends the user's push notifications. */
struct PushLocaleDTO {
    std::optional<QString> pushLocaleId;

    /** A model holding the device's identifier in the server's form. */
    [[nodiscard]] static PushLocaleDTO initWithServerCompatibleLocaleId();
    /** The device's locale identifier as language and region joined by "-" ("en-US", "es-419"). */
    [[nodiscard]] static QString serverCompatibleDeviceLocaleId();
    /**
     * The same rule for a given identifier: whole subtags only, so a script or a variant is left out
     * rather than cut ("zh_Hans_CN" gives "zh-CN", "en_US_POSIX" "en-US").
     */
    [[nodiscard]] static QString serverCompatibleLocaleId(const QString &localeIdentifier);
    /** True exactly when the value is a text equal to the device's identifier in the server's form. */
    [[nodiscard]] static bool doesDeviceInSameLocaleWith(const JSONValue *value);

    static const json::Fields<PushLocaleDTO> &jsonFields();
};

/** A client id and the server pod that serves it. */
struct KVClientPod {
    std::optional<QString> clientId;
    std::optional<QString> pod;

    static const json::Fields<KVClientPod> &jsonFields();
};

/** The token pair that opens the server's web clock. Both are credentials: never described. */
struct SSOTokenDTO {
    std::optional<QString> tokenKey;
    std::optional<QString> refreshToken;

    static const json::Fields<SSOTokenDTO> &jsonFields();
};

/** An account of the identity-management service. The password is never described. */
struct IdmUserDTO {
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> email;

    static const json::Fields<IdmUserDTO> &jsonFields();
};

} // namespace kv::older
