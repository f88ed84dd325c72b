#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace kv {

class KVUserSettings;

/** The newer code's view of the per-user settings. */
class UserSettingsProtocol {
public:
    virtual ~UserSettingsProtocol();
    [[nodiscard]] virtual std::optional<QString> username() const = 0;
    virtual void setUsername(const std::optional<QString> &value) = 0;
    [[nodiscard]] virtual std::optional<QString> password() const = 0;
    virtual void setPassword(const std::optional<QString> &value) = 0;
    [[nodiscard]] virtual std::optional<QString> selectedShiftView() const = 0;
    virtual void setSelectedShiftView(const std::optional<QString> &value) = 0;
    [[nodiscard]] virtual bool isShiftLocationNotificationEnabled() const = 0;
    virtual void setIsShiftLocationNotificationEnabled(bool value) = 0;
};

/** Forwards every read and write to the user manager's settings object it was made with. */
class UserSetting final : public UserSettingsProtocol {
public:
    explicit UserSetting(std::shared_ptr<KVUserSettings> settings);

    [[nodiscard]] std::optional<QString> username() const override;
    void setUsername(const std::optional<QString> &value) override;
    [[nodiscard]] std::optional<QString> password() const override;
    void setPassword(const std::optional<QString> &value) override;
    [[nodiscard]] std::optional<QString> selectedShiftView() const override;
    /** None leaves the stored layout as it is (the layout has no "removed" state). */
    void setSelectedShiftView(const std::optional<QString> &value) override;
    [[nodiscard]] bool isShiftLocationNotificationEnabled() const override;
    void setIsShiftLocationNotificationEnabled(bool value) override;

private:
    std::shared_ptr<KVUserSettings> m_settings;
};

} // namespace kv
