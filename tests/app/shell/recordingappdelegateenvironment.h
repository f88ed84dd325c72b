/*
 * Stands in for everything the app delegate reaches outside itself. Queries answer from public
 * fields that a test sets beforehand, while most actions only append their name to a log owned by
 * the caller, so a test can compare the order of steps across several fakes. Watch messages, deep
 * links and notifications are kept as payloads in vectors of their own and leave no entry in that
 * log. The keychain wipe is the one asynchronous step, and a test can hold it open with an event.
 */
#pragma once

#include "shell/launch/appdelegateenvironment.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/util/defaultsstore.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kv::test {

/**
 * The app delegate's environment as a test sets it up: the stored data it answers, and every step it was
 * asked to run, by name, in `steps` (which the test may share with its other fakes).
 */
class RecordingAppDelegateEnvironment final : public AppDelegateEnvironment {
public:
    // Binds to the caller's list without copying it, so the list must outlive this object.
    explicit RecordingAppDelegateEnvironment(QStringList &log) : steps(log) {}

    DefaultsStore *groupDefaults() override { return group; }
    QCoro::Task<void> resetKeychain() override
    {
        // Logged before the wait, so the step is visible while the wipe is still pending. A test
        // can then check what runs before the wipe ends and what runs after it.
        steps << QStringLiteral("resetKeychain");
        return waitFor(wiped);
    }
    std::optional<QString> storedUsername() override { return username; }
    std::optional<QString> storedPassword() override { return password; }
    bool hasBiometricPassword(const QString &) override { return biometricPasswordStored; }
    // Logs the step alone: the credentials are dropped and `biometricPasswordStored` stays as the
    // test set it.
    void saveBiometricPassword(const QString &, const QString &) override
    {
        steps << QStringLiteral("saveBiometricPassword");
    }
    bool hasSessionToken() override { return hasToken; }

    void initCrashReporting() override { steps << QStringLiteral("initCrashReporting"); }
    void initAnalytics() override { steps << QStringLiteral("initAnalytics"); }
    void applyObjectStoreMigrationConfiguration() override
    {
        steps << QStringLiteral("applyObjectStoreMigrationConfiguration");
    }
    // The number becomes part of the entry, so clearing the badge is logged as `badge=0` and can
    // be told from setting another count.
    void setIconBadgeNumber(int number) override { steps << QStringLiteral("badge=%1").arg(number); }
    void initAppearance() override { steps << QStringLiteral("initAppearance"); }
    void createShiftLocationManager() override { steps << QStringLiteral("createShiftLocationManager"); }
    void initWatchSession() override { steps << QStringLiteral("initWatchSession"); }
    void initMessagingSDK() override { steps << QStringLiteral("initMessagingSDK"); }
    void registerPushNotificationCategories() override
    {
        steps << QStringLiteral("registerPushNotificationCategories");
    }
    void incrementRatingPromptOpenCount() override { steps << QStringLiteral("incrementRatingPromptOpenCount"); }

    bool hasInactivityLogoutPermission() override { return inactivityLogoutPermission; }
    QString consentRequiredKey() override { return consentKey; }
    void resetShiftRatingsAutoCheck() override { steps << QStringLiteral("resetShiftRatingsAutoCheck"); }
    void disconnectThermometersIfNeeded() override { steps << QStringLiteral("disconnectThermometersIfNeeded"); }
    void thermometersDidEnterBackground() override { steps << QStringLiteral("thermometersDidEnterBackground"); }
    void thermometersWillEnterForeground() override { steps << QStringLiteral("thermometersWillEnterForeground"); }
    // Time stands still at the moment of construction until a test assigns `clock`, so elapsed
    // time can be set exactly and without waiting.
    QDateTime now() override { return clock; }

    void setupUserForAnalytics() override { steps << QStringLiteral("setupUserForAnalytics"); }
    void setupInAppMessageForMessagingSDK() override { steps << QStringLiteral("setupInAppMessageForMessagingSDK"); }
    void startMessagingSDK() override { steps << QStringLiteral("startMessagingSDK"); }
    void setupPushPreferencesForMessagingSDK() override
    {
        steps << QStringLiteral("setupPushPreferencesForMessagingSDK");
    }
    void stopMessagingSDK() override { steps << QStringLiteral("stopMessagingSDK"); }
    void resetAnalytics() override { steps << QStringLiteral("resetAnalytics"); }
    void reloadWidgetTimelines() override { steps << QStringLiteral("reloadWidgetTimelines"); }
    void sendWatchMessage(const QVariantMap &message) override { watchMessages.push_back(message); }
    void deliverPendingDeepLink(const QVariantMap &payload) override { delivered.push_back(payload); }
    void presentNotification(const QVariantMap &payload) override { presented.push_back(payload); }
    bool handleBackgroundNotificationForMessagingSDK(const QVariantMap &payload) override
    {
        steps << QStringLiteral("handleBackgroundNotificationForMessagingSDK");
        // The step is logged whether or not the push is taken. A payload with the key `ab` returns
        // true by default; one without it, or any payload once `messagingClientTakes` is false,
        // returns false. Only the presence of the key counts, not its value.
        return messagingClientTakes && payload.contains(QStringLiteral("ab"));
    }
    void donateUpcomingShift() override { steps << QStringLiteral("donateUpcomingShift"); }
    bool presentTrackedShiftAlert() override
    {
        // Logs only when an alert would really appear, so a missing entry means that no shift was
        // tracked, not that the method was never called.
        if (tracksShift)
            steps << QStringLiteral("presentTrackedShiftAlert");
        return tracksShift;
    }
    void updateShiftToLatest() override { steps << QStringLiteral("updateShiftToLatest"); }

    QStringList &steps;
    // Not owned. It stays null unless a test points it at a store, which must then outlive its use
    // here.
    DefaultsStore *group = nullptr;
    /** The keychain wipe ends when this is set; none: at once. */
    std::shared_ptr<AsyncEvent> wiped;
    std::optional<QString> username;
    std::optional<QString> password;
    bool biometricPasswordStored = false;
    bool hasToken = false;
    bool inactivityLogoutPermission = false;
    QString consentKey = QStringLiteral("consentRequired");
    QDateTime clock = QDateTime::currentDateTimeUtc();
    std::vector<QVariantMap> watchMessages;
    std::vector<QVariantMap> delivered;
    std::vector<QVariantMap> presented;
    /** Whether the engagement client takes its own pushes (those with "ab"). */
    bool messagingClientTakes = true;
    /** Whether the shift-location reminder tracks a shift (its alert is shown on a tap). */
    bool tracksShift = false;

private:
    // Static and given its own shared pointer, so a waiting coroutine depends neither on this
    // object nor on a later change to `wiped`.
    static QCoro::Task<void> waitFor(std::shared_ptr<AsyncEvent> event)
    {
        if (event)
            co_await *event;
    }
};

} // namespace kv::test
