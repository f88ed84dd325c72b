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
    /** The device's locale identifier in the server's form ("en-US", "es-419"). */
    [[nodiscard]] static QString serverCompatibleDeviceLocaleId();
    /**
     * The same rule for a given identifier: every "_" written as "-", then at most its first six
     * characters ("zh_Hans_CN" gives "zh-Han"). This is the form the session sends after a login and
     * the server keeps, so a comparison with the server's value must build it the same way.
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
