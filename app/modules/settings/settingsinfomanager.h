#pragma once

#include "shell/appmanager/modulemenuitem.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AppManagerProtocol;
class AuthCacheLayer;
class AuthorizationProtocol;
class KeychainGatewayProtocol;
class UserSettingsProtocol;
enum class KV_PERM : std::int64_t;

/** Whether a menu entry may be the module the app opens on after sign-in: a screen of its own, not Settings. */
[[nodiscard]] bool settingsMayLandOn(const ModuleMenuItem &item);

/**
 * The one place the settings screens read the signed-in user's session, the store's modules, the menu and
 * the settings kept on the device, and store changed credentials. It keeps nothing: each read goes to its
 * collaborator at that moment.
 */
class SettingsInfoManagerProtocol {
public:
    virtual ~SettingsInfoManagerProtocol();

    [[nodiscard]] virtual QString kelvaroServiceUrl() const = 0;
    [[nodiscard]] virtual QString userName() const = 0;
    /** The password kept with the device's credentials (in the keychain); empty when none is kept. */
    [[nodiscard]] virtual QString password() const = 0;
    [[nodiscard]] virtual QString bundleId() const = 0;
    [[nodiscard]] virtual std::int64_t userId() const = 0;
    [[nodiscard]] virtual std::int64_t clientId() const = 0;
    /** The title of the first menu entry; none without entries. */
    [[nodiscard]] virtual std::optional<QString> firstAppMenuItem() const = 0;
    /** The titles of the entries the app may open on, in menu order. */
    [[nodiscard]] virtual std::vector<QString> appMenuItems() const = 0;
    [[nodiscard]] virtual std::optional<QString> selectedShiftView() const = 0;
    virtual void setSelectedShiftView(const std::optional<QString> &value) = 0;
    [[nodiscard]] virtual bool hasEmail() const = 0;
    /** Schedule module 10, 11 or 42. */
    [[nodiscard]] virtual bool isMyScheduleEnabled() const = 0;
    /** The store-log module, 6. */
    [[nodiscard]] virtual bool isDigitalTarnleyEnabled() const = 0;
    [[nodiscard]] virtual bool isCalendarSyncEnabled() const = 0;
    [[nodiscard]] virtual bool isShiftLocationNotificationEnabled() const = 0;
    virtual void setIsShiftLocationNotificationEnabled(bool value) = 0;
    /** The session lists stores besides the signed-in one. */
    [[nodiscard]] virtual bool hasAdditionalStores() const = 0;
    [[nodiscard]] virtual bool hasEmployeePermission(KV_PERM permission) const = 0;
    [[nodiscard]] virtual bool hasClientPermission(KV_PERM permission) const = 0;
    /**
     * Keeps changed credentials on the device: the user name in the user's settings, and the password
     * (only in the keychain) where the login kept the old one; a new biometric credential in place of the
     * old one.
     */
    virtual void saveLocaly(const QString &username, const QString &password) = 0;
};

class SettingsInfoManager final : public SettingsInfoManagerProtocol {
public:
    struct Collaborators {
        std::shared_ptr<AuthorizationProtocol> auth;
        /** None before a session exists: modules read as off and the e-mail as absent. */
        std::shared_ptr<AuthCacheLayer> authCache;
        std::shared_ptr<AppManagerProtocol> appManager;
        std::shared_ptr<UserSettingsProtocol> userSettings;
        std::shared_ptr<KeychainGatewayProtocol> keychain;
    };

    explicit SettingsInfoManager(Collaborators collaborators);
    ~SettingsInfoManager() override;

    [[nodiscard]] QString kelvaroServiceUrl() const override;
    [[nodiscard]] QString userName() const override;
    [[nodiscard]] QString password() const override;
    [[nodiscard]] QString bundleId() const override;
    [[nodiscard]] std::int64_t userId() const override;
    [[nodiscard]] std::int64_t clientId() const override;
    [[nodiscard]] std::optional<QString> firstAppMenuItem() const override;
    [[nodiscard]] std::vector<QString> appMenuItems() const override;
    [[nodiscard]] std::optional<QString> selectedShiftView() const override;
    void setSelectedShiftView(const std::optional<QString> &value) override;
    [[nodiscard]] bool hasEmail() const override;
    [[nodiscard]] bool isMyScheduleEnabled() const override;
    [[nodiscard]] bool isDigitalTarnleyEnabled() const override;
    [[nodiscard]] bool isCalendarSyncEnabled() const override;
    [[nodiscard]] bool isShiftLocationNotificationEnabled() const override;
    void setIsShiftLocationNotificationEnabled(bool value) override;
    [[nodiscard]] bool hasAdditionalStores() const override;
    [[nodiscard]] bool hasEmployeePermission(KV_PERM permission) const override;
    [[nodiscard]] bool hasClientPermission(KV_PERM permission) const override;
    void saveLocaly(const QString &username, const QString &password) override;

private:
    Collaborators m_c;
};

} // namespace kv
