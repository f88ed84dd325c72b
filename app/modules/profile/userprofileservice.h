#pragma once

#include "models/userprofiledto.h"

#include "dto/security/newloginsetupdto.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kv {

class AuthSession;
class AuthorizationProtocol;
class KVDataCache;
struct NetworkEnvironment;

/**
 * The one road of the profile and login-details screens to the server: the profile record and the photo
 * upload through the data cache (whose profile the rest of the app reads), the login changes through the
 * request layer.
 */
class UserProfileServiceProtocol {
public:
    virtual ~UserProfileServiceProtocol();

    /** The whole login set-up, the current password with it; throws the request layer's error. */
    [[nodiscard]] virtual QCoro::Task<void> updateLogin(NewLoginSetupDTO data) = 0;
    /** Only the user name and password; throws the request layer's error. */
    [[nodiscard]] virtual QCoro::Task<void> updateCredentials(QString username, QString password) = 0;
    /** True when a fresh enough profile is held; false for a refusal; throws a broken transfer or a failed server. */
    [[nodiscard]] virtual QCoro::Task<bool> loadUserProfile(RefreshPolicy policy) = 0;
    /** A copy of the profile the data cache holds. */
    [[nodiscard]] virtual std::optional<older::UserProfileDTO> userProfile() const = 0;
    /** False for no profile (nothing is sent) or any failure. */
    [[nodiscard]] virtual QCoro::Task<bool> updateUserProfile(std::optional<older::UserProfileDTO> profile) = 0;
    /** The held profile's photo, downloaded once per path; none for any failure. */
    [[nodiscard]] virtual QCoro::Task<std::optional<QImage>> fetchProfileImage(QString baseUrl) = 0;
    /** True once the server took the photo. */
    [[nodiscard]] virtual QCoro::Task<bool> updateProfileImage(QImage image) = 0;
};

class UserProfileService final : public UserProfileServiceProtocol {
public:
    UserProfileService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache,
        std::shared_ptr<AuthorizationProtocol> auth, KVDataCache *dataCache);
    ~UserProfileService() override;

    [[nodiscard]] QCoro::Task<void> updateLogin(NewLoginSetupDTO data) override;
    [[nodiscard]] QCoro::Task<void> updateCredentials(QString username, QString password) override;
    [[nodiscard]] QCoro::Task<bool> loadUserProfile(RefreshPolicy policy) override;
    [[nodiscard]] std::optional<older::UserProfileDTO> userProfile() const override;
    [[nodiscard]] QCoro::Task<bool> updateUserProfile(std::optional<older::UserProfileDTO> profile) override;
    [[nodiscard]] QCoro::Task<std::optional<QImage>> fetchProfileImage(QString baseUrl) override;
    [[nodiscard]] QCoro::Task<bool> updateProfileImage(QImage image) override;

    /** What the service's waits hold. */
    struct Private;

private:
    std::shared_ptr<Private> d;
};

} // namespace kv
