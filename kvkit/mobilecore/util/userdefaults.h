#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

class DefaultsStore;

/**
 * The app's small persisted preferences under their fixed keys, so no caller spells a key itself. All
 * accessors work on the standard store of this executable; `groupHostedAppUserDefaults` opens the suite
 * shared with the extensions, which none of the accessors touch.
 */
class UserDefaults {
public:
    /** The keys; the last four are completed by a parameter (see keyName). */
    enum class Keys {
        clientId,
        baseURL,
        isSSOUser,
        appStoreRatingPromptNumberOfOpens,
        notifyBeforeSeconds,
        acceptTermOfUseFlag,
        availableShiftsFilter,
        directShiftReleaseOnboardingShown,
        myScheduleAnnounceWidgetViewShown,
        landingPage,
        touchIdItemForUsername,
        calSyncPreferenceName,
        lastSelectedStoreFor,
        lastShownShiftDefaultsKeyPrefix,
    };

    /** The stored key of an entry; `parameter` completes the four parameterised ones and is ignored by the rest. */
    [[nodiscard]] static QString keyName(Keys key, const QString &parameter = {});

    /** The standard store: an INI file in this executable's config folder. */
    [[nodiscard]] static DefaultsStore &standard();
    /** A key that belongs to one user: completed by a user name or id ("lastSelectedStoreFor…" and the like). */
    [[nodiscard]] static bool isPerUserKey(const QString &key);
    /** Removes every key of `store` that belongs to a user (a logout leaves none of them behind). */
    static void removePerUserKeys(DefaultsStore &store);
    /** The suite "group." + hosting app's bundle id in the app-group folder; null when that folder cannot be had. */
    [[nodiscard]] static DefaultsStore *groupHostedAppUserDefaults();

    [[nodiscard]] static std::int64_t clientId();
    static void setClientId(std::int64_t value);
    [[nodiscard]] static QString baseURL();
    static void setBaseURL(const QString &value);
    [[nodiscard]] static bool isSSOUser();
    static void setIsSSOUser(bool value);
    [[nodiscard]] static std::int64_t appStoreRatingPromptNumberOfOpens();
    static void setAppStoreRatingPromptNumberOfOpens(std::int64_t value);
    [[nodiscard]] static std::int64_t notifyBeforeSeconds();
    static void setNotifyBeforeSeconds(std::int64_t value);
    [[nodiscard]] static bool acceptTermOfUseFlag();
    static void setAcceptTermOfUseFlag(bool value);
    [[nodiscard]] static std::optional<QByteArray> availableShiftsFilter();
    /** No value removes the key. */
    static void setAvailableShiftsFilter(const std::optional<QByteArray> &value);
    [[nodiscard]] static bool directShiftReleaseOnboardingShown();
    static void setDirectShiftReleaseOnboardingShown(bool value);
    [[nodiscard]] static bool myScheduleAnnounceWidgetViewShown();
    static void setMyScheduleAnnounceWidgetViewShown(bool value);

    [[nodiscard]] static QString getLandingPage();
    static void setLandingPage(const QString &value);
    [[nodiscard]] static std::optional<QString> getTouchIdItemForUsername(const QString &username);
    static void setTouchIdItemForUsername(const QString &username, const std::optional<QString> &value);
    [[nodiscard]] static bool getCalSyncPreferenceName(std::int64_t userId);
    static void setCalSyncPreferenceName(std::int64_t userId, bool enabled);
    /** An absent user name counts as the empty one. */
    [[nodiscard]] static std::optional<QString> getLastSelectedStoreFor(const std::optional<QString> &username);
    static void setLastSelectedStoreFor(const std::optional<QString> &username, const std::optional<QString> &storeId);
    [[nodiscard]] static std::optional<QString> getLastShownShiftDefaultsKeyPrefix(const QString &userId);
    static void setLastShownShiftDefaultsKeyPrefix(const QString &userId, const std::optional<QString> &shiftId);
};

} // namespace kv
