#pragma once

#include "login/authenticationsession.h"

#include <exception>
#include <memory>

namespace kv {

class DomainError;
class KVAuthorization;
class KeychainGatewayProtocol;
class SharedData;

/** The login screen's session: the app's session facade and the keychain's remembered token. */
class KVAuthorizationSession final : public AuthenticationSession {
public:
    KVAuthorizationSession(std::shared_ptr<KVAuthorization> authorization,
        std::shared_ptr<KeychainGatewayProtocol> keychain, std::shared_ptr<SharedData> sharedData);
    ~KVAuthorizationSession() override;

    /** A failure as the login screen reads it: the app's error domain, a code, the alert title and message. */
    [[nodiscard]] static DomainError domainError(const std::exception_ptr &error);

    void authorize(const QString &username, const QString &password, std::optional<std::int64_t> clientId,
        bool checkForIdm, Completion completion) override;
    void authorizeWithToken(
        const QString &token, const std::optional<QString> &clientId, Completion completion) override;
    void renewAccessToken(std::function<void()> done) override;
    void refreshAuthInfo(std::function<void()> done) override;
    void forceRefreshAuthInfo(std::function<void()> done) override;

    [[nodiscard]] std::optional<QString> storedAccessToken() const override;
    [[nodiscard]] std::optional<QString> accessToken() const override;
    [[nodiscard]] QString serviceUrl() const override;

    [[nodiscard]] bool hasEmployeePermission(KV_PERM permission) const override;
    [[nodiscard]] bool hasASCAccess() const override;
    [[nodiscard]] int additionalClientCount() const override;
    [[nodiscard]] std::optional<QString> clientName() const override;
    [[nodiscard]] QString clientIdString() const override;
    [[nodiscard]] bool shouldShowStartUpForm() const override;
    [[nodiscard]] bool isDirectMarketingEnabled() const override;
    [[nodiscard]] bool usesIdentityManagement() const override;
    [[nodiscard]] std::uint64_t itunesId() const override;

private:
    std::shared_ptr<KVAuthorization> m_authorization;
    std::shared_ptr<KeychainGatewayProtocol> m_keychain;
    std::shared_ptr<SharedData> m_sharedData;
};

} // namespace kv
