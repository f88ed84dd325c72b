#pragma once

#include "dto/util/storeid.h"
#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/**
 * Login, token refresh, client pod and single sign-on configuration. The one
 * target whose requests keep their own headers: the session headers are never
 * merged into them, and a 401 of them forces no token refresh.
 */
class AuthTarget {
public:
    static constexpr const char *typeName = "AuthTarget";
    static constexpr bool isAuthenticationTarget = true;

    enum class Case { clientPod, auth, jwtRefresh, jwtAuth, ascToken, globalProfileConfig, samlCompanies, logout };

    [[nodiscard]] static AuthTarget clientPod(QString username);
    [[nodiscard]] static AuthTarget auth(
        std::optional<QString> pod, QString username, QString password, std::optional<StoreId> clientID);
    [[nodiscard]] static AuthTarget jwtRefresh(
        QString token, std::optional<QString> pod, std::optional<QString> clientID, std::optional<QString> employeeID);
    [[nodiscard]] static AuthTarget jwtAuth(std::optional<QString> pod, QString token, std::optional<StoreId> clientID);
    /** User name and password each form exactly one percent-encoded path segment. */
    [[nodiscard]] static AuthTarget ascToken(QString username, QString password);
    [[nodiscard]] static AuthTarget globalProfileConfig();
    [[nodiscard]] static AuthTarget samlCompanies();
    /** Ends the session on the server: GET "/kv/rest/auth/logout/" carrying the access token alone, no basic headers. */
    [[nodiscard]] static AuthTarget logout(QString token);

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;
    /** clientPod: the basic headers as indented JSON; empty for the other cases. */
    [[nodiscard]] QByteArray sampleData(const HttpHeaders &basicHeaders) const;
    /** ascToken carries the credentials in its path. */
    [[nodiscard]] bool pathCarriesSecret() const { return m_case == Case::ascToken; }

private:
    /** The credential value: "KVBasic " + Base64(user name) + ":" + Base64(password), each half encoded on its own. */
    [[nodiscard]] static QString transform(const QString &username, const QString &password);
    /** The basic headers with "Authorization" = transform(...) and "Client-Id" when a store id is given. */
    [[nodiscard]] static HttpHeaders authReqHeaders(const HttpHeaders &basicHeaders, const QString &username,
        const QString &password, const std::optional<StoreId> &clientID);

    explicit AuthTarget(Case c) : m_case(c) {}

    Case m_case;
    QString m_username;
    QString m_password;
    QString m_token;
    std::optional<QString> m_pod;
    std::optional<StoreId> m_clientID;
    std::optional<QString> m_clientIDText;
    std::optional<QString> m_employeeID;
};

} // namespace kv
