/*
 * Adapts the settings object to the abstract interface, holding a shared pointer to it and no
 * values of its own. The pointer is fixed at construction, so an adapter keeps using that same
 * object even after the user manager has made a fresh one.
 */
#include "shell/user/usersetting.h"

#include "shell/user/kvusersettings.h"

namespace kv {

UserSettingsProtocol::~UserSettingsProtocol() = default;

UserSetting::UserSetting(std::shared_ptr<KVUserSettings> settings) : m_settings(std::move(settings))
{
    Q_ASSERT(m_settings);
}

std::optional<QString> UserSetting::username() const
{
    return m_settings->username();
}
void UserSetting::setUsername(const std::optional<QString> &value)
{
    m_settings->setUsername(value);
}
std::optional<QString> UserSetting::password() const
{
    return m_settings->password();
}
void UserSetting::setPassword(const std::optional<QString> &value)
{
    m_settings->setPassword(value);
}
std::optional<QString> UserSetting::selectedShiftView() const
{
    // The wrapped getter falls back to a default layout, so this optional always holds a value.
    return m_settings->selectedShiftView();
}

void UserSetting::setSelectedShiftView(const std::optional<QString> &value)
{
    if (value)
        m_settings->setSelectedShiftView(*value);
}

bool UserSetting::isShiftLocationNotificationEnabled() const
{
    return m_settings->shiftLocationNotification();
}
void UserSetting::setIsShiftLocationNotificationEnabled(bool value)
{
    m_settings->setShiftLocationNotification(value);
}

} // namespace kv
