/*
 * Declares the implementation of the login screen's session interface, which shares ownership of
 * its three collaborators and forwards to them. Sign-in goes through the coroutines, and the const
 * getters answer from what the collaborators hold at the time of the call.
 */
#pragma once

#include "login/authenticationsession.h"

#include <exception>
#include <memory>

namespace kv {

// Forward declarations are enough because these appear only behind pointers or as a return type;
// code that calls domainError() needs the full DomainError.
class DomainError;
class KVAuthorization;
class KeychainGatewayProtocol;
class SharedData;

/** The login screen's session: the app's session facade and the keychain's remembered token. */
class KVAuthorizationSession final : public AuthenticationSession {
public:
    // All three pointers must be non-null.
    KVAuthorizationSession(std::shared_ptr<KVAuthorization> authorization,
        std::shared_ptr<KeychainGatewayProtocol> keychain, std::shared_ptr<SharedData> sharedData);
    ~KVAuthorizationSession() override;

    /** A failure as the login screen reads it: the app's error domain, a code, the alert title and message. */
    [[nodiscard]] static DomainError domainError(const std::exception_ptr &error);

    [[nodiscard]] QCoro::Task<void> authorize(
        QString username, QString password, std::optional<std::int64_t> clientId, bool checkForIdm) override;
    [[nodiscard]] QCoro::Task<void> authorizeWithToken(QString token, std::optional<QString> clientId) override;
    [[nodiscard]] QCoro::Task<void> renewAccessToken() override;
    // Neither refresh reports a failed refresh to the caller; the failure is only logged.
    [[nodiscard]] QCoro::Task<void> refreshAuthInfo() override;
    [[nodiscard]] QCoro::Task<void> forceRefreshAuthInfo() override;

    // Read from the keychain, while accessToken() comes from the cached login record; one may be
    // present without the other.
    [[nodiscard]] std::optional<QString> storedAccessToken() const override;
    [[nodiscard]] std::optional<QString> accessToken() const override;
    [[nodiscard]] QString serviceUrl() const override;

    [[nodiscard]] bool hasEmployeePermission(KV_PERM permission) const override;
    [[nodiscard]] bool hasASCAccess() const override;
    [[nodiscard]] int additionalClientCount() const override;
    // Nullopt rather than an empty string when there is no name.
    [[nodiscard]] std::optional<QString> clientName() const override;
    [[nodiscard]] QString clientIdString() const override;
    [[nodiscard]] bool shouldShowStartUpForm() const override;
    [[nodiscard]] bool isDirectMarketingEnabled() const override;
    [[nodiscard]] bool usesIdentityManagement() const override;
    [[nodiscard]] std::uint64_t itunesId() const override;

private:
    // Coroutines copy what they need from here before suspending.
    std::shared_ptr<KVAuthorization> m_authorization;
    std::shared_ptr<KeychainGatewayProtocol> m_keychain;
    std::shared_ptr<SharedData> m_sharedData;
};

} // namespace kv
