#pragma once

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kv {

class DefaultsStore;

/**
 * What the application delegate asks of the app: the stored data its launch reads and moves, the launch
 * and lifecycle steps owned by other facilities, and the switches the login and the logout reach through
 * it. A facility this platform or this build lacks answers with an empty step. The app gives the one over
 * its graph; tests give their own.
 */
class AppDelegateEnvironment {
public:
    virtual ~AppDelegateEnvironment();

    // Stored data.
    /** The suite shared with the extensions; may answer null. */
    [[nodiscard]] virtual DefaultsStore *groupDefaults() = 0;
    /** Removes every session keychain item; throws on failure. */
    [[nodiscard]] virtual QCoro::Task<void> resetKeychain() = 0;
    [[nodiscard]] virtual std::optional<QString> storedUsername() = 0;
    [[nodiscard]] virtual std::optional<QString> storedPassword() = 0;
    [[nodiscard]] virtual bool hasBiometricPassword(const QString &username) = 0;
    virtual void saveBiometricPassword(const QString &username, const QString &password) = 0;
    /** The session holds an access token. */
    [[nodiscard]] virtual bool hasSessionToken() = 0;

    // Launch steps owned by other facilities.
    virtual void initCrashReporting() = 0;
    virtual void initAnalytics() = 0;
    virtual void applyObjectStoreMigrationConfiguration() = 0;
    virtual void setIconBadgeNumber(int number) = 0;
    virtual void initAppearance() = 0;
    virtual void createShiftLocationManager() = 0;
    virtual void initWatchSession() = 0;
    virtual void initMessagingSDK() = 0;
    virtual void registerPushNotificationCategories() = 0;
    virtual void incrementRatingPromptOpenCount() = 0;

    // Lifecycle.
    /** Employee permission 181 of the signed-in user. */
    [[nodiscard]] virtual bool hasInactivityLogoutPermission() = 0;
    /** The session facade's consent key ("consentRequired" + client id + user id). */
    [[nodiscard]] virtual QString consentRequiredKey() = 0;
    virtual void resetShiftRatingsAutoCheck() = 0;
    virtual void disconnectThermometersIfNeeded() = 0;
    /** The thermometer paths forget their device in the background and look again in the foreground. */
    virtual void thermometersDidEnterBackground() = 0;
    virtual void thermometersWillEnterForeground() = 0;
    [[nodiscard]] virtual QDateTime now() = 0;

    // After login and on logout.
    virtual void setupUserForAnalytics() = 0;
    virtual void setupInAppMessageForMessagingSDK() = 0;
    virtual void startMessagingSDK() = 0;
    virtual void setupPushPreferencesForMessagingSDK() = 0;
    virtual void stopMessagingSDK() = 0;
    virtual void resetAnalytics() = 0;
    virtual void reloadWidgetTimelines() = 0;
    /** Sends a dictionary to the watch companion. */
    virtual void sendWatchMessage(const QVariantMap &message) = 0;
    /** Delivers a deep link kept from launch once the side menu has loaded. */
    virtual void deliverPendingDeepLink(const QVariantMap &payload) = 0;
    /** Shows a received push on the desktop (its text and buttons); a silent push shows nothing. */
    virtual void presentNotification(const QVariantMap &payload) = 0;
    /** Offers a received push to the engagement messaging client; true when it took it. */
    virtual bool handleBackgroundNotificationForMessagingSDK(const QVariantMap &payload) = 0;
    /** Donates the upcoming-shift intent to the voice assistant (schedule-change silent push). */
    virtual void donateUpcomingShift() = 0;
    /**
     * Shows, above every screen and sheet, how long until (or since) the shift the shift-location reminder
     * tracks starts; false when no shift is tracked.
     */
    [[nodiscard]] virtual bool presentTrackedShiftAlert() = 0;
    /** The shift-location reminder is planned again for the next shift. */
    virtual void updateShiftToLatest() = 0;
};

} // namespace kv
