#pragma once

#include "dto/account/kvperm.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

class DomainError;

/**
 * What the login screens ask of the session facade. Completions run on the main thread; a failure
 * arrives as an error of the app's error domain (code, alert title, description, single-sign-on company).
 */
class AuthenticationSession {
public:
    using Completion = std::function<void(std::optional<DomainError> error)>;

    virtual ~AuthenticationSession();

    /** Credential login; `clientId` is the store to open (none: the user's home store). */
    virtual void authorize(const QString &username, const QString &password, std::optional<std::int64_t> clientId,
        bool checkForIdm, Completion completion)
        = 0;
    /** Token login for a store (`clientId` text that is not a number means no store). */
    virtual void authorizeWithToken(const QString &token, const std::optional<QString> &clientId, Completion completion)
        = 0;
    /**
     * Asks the session for its current token, which renews it first when it has expired; a session whose
     * renewal the server refuses is ended (its stored token removed). `done` runs once that has finished.
     */
    virtual void renewAccessToken(std::function<void()> done) = 0;
    /** Reloads the store and employee information of a remembered session; the result does not matter here. */
    virtual void refreshAuthInfo(std::function<void()> done) = 0;
    /** Reloads the store and employee information unconditionally. */
    virtual void forceRefreshAuthInfo(std::function<void()> done) = 0;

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
