/*
 * Answers the settings screens' questions about the session, the store's modules, the menu and the
 * device settings by passing each to the collaborator that knows it. A collaborator may be null:
 * reads then fall back to an empty string, zero, false or nullopt, and writes to it are skipped.
 * Changed credentials go the other way through saveLocaly(), which treats the user settings and
 * the keychain independently, so one is still written when the other is absent.
 */
#include "settingsinfomanager.h"

#include "shell/appmanager/appmanager.h"
#include "shell/user/usersetting.h"

#include "dto/account/kvperm.h"
#include "dto/util/clientitem.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/util/userdefaults.h"

namespace kv {

// All three tests must hold: an entry with a storyboard name is still refused when it is a header
// or Settings itself.
bool settingsMayLandOn(const ModuleMenuItem &item)
{
    // Entries the side menu runs itself (web clock, labour dashboard, headers) open no screen to land on.
    return item.storyboardName.has_value() && !item.isOstrelHeader && item.moduleID != AppModule::settings;
}

SettingsInfoManagerProtocol::~SettingsInfoManagerProtocol() = default;

SettingsInfoManager::SettingsInfoManager(Collaborators collaborators) : m_c(std::move(collaborators))
{
}

SettingsInfoManager::~SettingsInfoManager() = default;

QString SettingsInfoManager::kelvaroServiceUrl() const
{
    return m_c.appManager ? m_c.appManager->kelvaroServiceURL() : QString();
}

QString SettingsInfoManager::userName() const
{
    return m_c.userSettings ? m_c.userSettings->username().value_or(QString()) : QString();
}

QString SettingsInfoManager::password() const
{
    return m_c.userSettings ? m_c.userSettings->password().value_or(QString()) : QString();
}

QString SettingsInfoManager::bundleId() const
{
    return m_c.appManager ? m_c.appManager->bundleId() : QString();
}

std::int64_t SettingsInfoManager::userId() const
{
    return m_c.auth ? m_c.auth->userId() : 0;
}

std::int64_t SettingsInfoManager::clientId() const
{
    return m_c.auth ? m_c.auth->clientId() : 0;
}

// Looks at the front entry alone and does not apply settingsMayLandOn(), so the title may be one
// that appMenuItems() leaves out. An untitled first entry gives nullopt even when later entries
// have titles.
std::optional<QString> SettingsInfoManager::firstAppMenuItem() const
{
    if (!m_c.appManager)
        return std::nullopt;
    const std::vector<ModuleMenuItem> items = m_c.appManager->menuItems();
    if (items.empty() || items.front().menuTitle.isEmpty())
        return std::nullopt;
    return items.front().menuTitle;
}

// Equal titles are not merged: two eligible entries with the same title give two elements. An
// empty result means either no menu or no eligible entry.
std::vector<QString> SettingsInfoManager::appMenuItems() const
{
    std::vector<QString> titles;
    if (!m_c.appManager)
        return titles;
    for (const ModuleMenuItem &item : m_c.appManager->menuItems())
        if (settingsMayLandOn(item) && !item.menuTitle.isEmpty())
            titles.push_back(item.menuTitle);
    return titles;
}

std::optional<QString> SettingsInfoManager::selectedShiftView() const
{
    return m_c.userSettings ? m_c.userSettings->selectedShiftView() : std::nullopt;
}

void SettingsInfoManager::setSelectedShiftView(const std::optional<QString> &value)
{
    if (m_c.userSettings)
        m_c.userSettings->setSelectedShiftView(value);
}

bool SettingsInfoManager::hasEmail() const
{
    return m_c.authCache && !m_c.authCache->userEmail().isEmpty();
}

bool SettingsInfoManager::isMyScheduleEnabled() const
{
    if (!m_c.authCache)
        return false;
    return m_c.authCache->isEnabled(AppModule::mySchedule) || m_c.authCache->isEnabled(AppModule::myScheduleV1)
        || m_c.authCache->isEnabled(AppModule::myScheduleNewUI);
}

bool SettingsInfoManager::isDigitalTarnleyEnabled() const
{
    return m_c.authCache && m_c.authCache->isEnabled(AppModule::storeLogs);
}

bool SettingsInfoManager::isCalendarSyncEnabled() const
{
    // Read from UserDefaults per user rather than from a collaborator. Without a session object
    // userId() is 0, so the lookup is then made for user 0.
    return UserDefaults::getCalSyncPreferenceName(userId());
}

bool SettingsInfoManager::isShiftLocationNotificationEnabled() const
{
    return m_c.userSettings && m_c.userSettings->isShiftLocationNotificationEnabled();
}

void SettingsInfoManager::setIsShiftLocationNotificationEnabled(bool value)
{
    if (m_c.userSettings)
        m_c.userSettings->setIsShiftLocationNotificationEnabled(value);
}

bool SettingsInfoManager::hasAdditionalStores() const
{
    if (!m_c.auth)
        return false;
    // A missing list and an empty one both count as no further stores.
    const auto others = m_c.auth->additionalClients();
    return others && !others->empty();
}

bool SettingsInfoManager::hasEmployeePermission(KV_PERM permission) const
{
    // Without a session object every permission reads as not granted.
    return m_c.auth && m_c.auth->hasEmployeePermission(permission);
}

bool SettingsInfoManager::hasClientPermission(KV_PERM permission) const
{
    return m_c.auth && m_c.auth->hasClientPermission(permission);
}

void SettingsInfoManager::saveLocaly(const QString &username, const QString &password)
{
    if (m_c.userSettings) {
        m_c.userSettings->setUsername(username);
        // Replaced only where the login kept one (for the store console's hand-off).
        if (m_c.userSettings->password())
            m_c.userSettings->setPassword(password);
    }
    if (m_c.keychain) {
        // The delete has to come first: both calls use the same name, so the other order would
        // remove the credential just saved.
        m_c.keychain->deleteTouchId(username);
        m_c.keychain->saveTouchId(username, password);
    }
}

} // namespace kv
