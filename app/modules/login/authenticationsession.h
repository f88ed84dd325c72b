#pragma once

#include "dto/account/kvperm.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

class DomainError;

/**
 * What the login screens ask of the session facade. A failed login throws an error of the app's error
 * domain, DomainError (code, alert title, description, single-sign-on company), and nothing else.
 */
class AuthenticationSession {
public:
    virtual ~AuthenticationSession();

    /** Credential login; `clientId` is the store to open (none: the user's home store). */
    [[nodiscard]] virtual QCoro::Task<void> authorize(
        QString username, QString password, std::optional<std::int64_t> clientId, bool checkForIdm)
        = 0;
    /** Token login for a store (`clientId` text that is not a number means no store). */
    [[nodiscard]] virtual QCoro::Task<void> authorizeWithToken(QString token, std::optional<QString> clientId) = 0;
    /**
     * Asks the session for its current token, which renews it first when it has expired; a session whose
     * renewal the server refuses is ended (its stored token removed). Never fails.
     */
    [[nodiscard]] virtual QCoro::Task<void> renewAccessToken() = 0;
    /** Reloads the store and employee information of a remembered session; never fails (the result does not matter here). */
    [[nodiscard]] virtual QCoro::Task<void> refreshAuthInfo() = 0;
    /** Reloads the store and employee information unconditionally; never fails. */
    [[nodiscard]] virtual QCoro::Task<void> forceRefreshAuthInfo() = 0;

    /** The access token kept in the keychain: a remembered session. */
    [[nodiscard]] virtual std::optional<QString> storedAccessToken() const = 0;
    /** The access token of the signed-in session, if any. */
    [[nodiscard]] virtual std::optional<QString> accessToken() const = 0;
    /** The server address in use, as text. */
    [[nodiscard]] virtual QString serviceUrl() const = 0;

    [[nodiscard]] virtual bool hasEmployeePermission(KV_PERM permission) const = 0;
    [[nodiscard]] virtual bool hasASCAccess() const = 0;
    [[nodiscard]] virtual int additionalClientCount() const = 0;
    [[nodiscard]] virtual std::optional<QString> clientName() const = 0;
    [[nodiscard]] virtual QString clientIdString() const = 0;
    /** The store asks the user to fill the first-login form. */
    [[nodiscard]] virtual bool shouldShowStartUpForm() const = 0;
    [[nodiscard]] virtual bool isDirectMarketingEnabled() const = 0;
    /** The store signs its users in through the identity-management service. */
    [[nodiscard]] virtual bool usesIdentityManagement() const = 0;
    /** The app store item of the running edition. */
    [[nodiscard]] virtual std::uint64_t itunesId() const = 0;
};

} // namespace kv
