#pragma once

#include "testserver/tokenregistry.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

namespace kv::testserver {

class TestServer;

/** One account of the test server's user directory (fixture "auth/users.json"). */
struct AuthUser {
    QString username;
    QString password;
    std::optional<QString> pod; ///< none: the pod look-up answers null
    std::int64_t clientId = 0; ///< the home store
    std::int64_t userId = 0;
    std::optional<QString> idmUsername;
    bool locked = false; ///< credential logins answer the temporary-lock error
    std::optional<QString> idmFixture; ///< credential logins answer this identity-management configuration
    QString profileFixture; ///< the store profile (client info) served to the user
    std::map<QString, QString> stores; ///< store id -> name
    int preloadCount = 0;

    /** An account as the user fixtures write it; the profile defaults to "client/info.json". */
    [[nodiscard]] static AuthUser fromJson(const QJsonObject &o);
};

/**
 * The accounts and sessions behind the auth, client and employee routes of one server: users
 * from the fixture, refresh tokens and single-sign-on tokens (access tokens live in the
 * server's own registry, so protected routes check them). Access tokens carry
 * "<username>@<store id>" as their user. Safe to use from any thread.
 */
class AuthDirectory : public QObject {
    Q_OBJECT

public:
    explicit AuthDirectory(TestServer &server);

    /** The directory of a server whose auth routes are registered; null otherwise. */
    [[nodiscard]] static AuthDirectory *of(TestServer &server);
    /** The server's directory, made on first use (owned by the server). */
    [[nodiscard]] static AuthDirectory &ensure(TestServer &server);

    [[nodiscard]] std::optional<AuthUser> user(const QString &username) const;
    void addUser(AuthUser user);

    [[nodiscard]] TokenRegistry &refreshTokens() { return m_refreshTokens; }
    [[nodiscard]] TokenRegistry &ssoTokens() { return m_ssoTokens; }

    void setAccessTokenLifetime(std::chrono::milliseconds lifetime);
    void setRefreshTokenLifetime(std::chrono::milliseconds lifetime);

    /** A new session of the user in the store: {"token", "refresh_token", expiries, ...} as the login answers it. */
    [[nodiscard]] QJsonObject openSession(const AuthUser &user, std::int64_t clientId);

    /** "<username>@<store id>" of an access token's user, split; none for a malformed one. */
    [[nodiscard]] static std::optional<std::pair<QString, std::int64_t>> splitSessionUser(const QString &tokenUser);
    /** The account behind an access token's user; none for a malformed token user or an unknown account. */
    [[nodiscard]] std::optional<AuthUser> sessionUser(const QString &tokenUser) const;
    /**
     * The store profile of an access token's session: the user's profile fixture for the store the
     * session opened, with that store's own entries of "storeProfiles" laid over it (a store on another
     * design or with other rights); none for an unknown session.
     */
    [[nodiscard]] std::optional<QJsonObject> storeProfile(const QString &tokenUser) const;

private:
    TestServer &m_server;
    mutable QMutex m_mutex;
    QHash<QString, AuthUser> m_users;
    TokenRegistry m_refreshTokens;
    TokenRegistry m_ssoTokens;
    std::chrono::milliseconds m_accessLifetime{std::chrono::hours(1)};
    std::chrono::milliseconds m_refreshLifetime{std::chrono::hours(24 * 30)};
};

} // namespace kv::testserver
