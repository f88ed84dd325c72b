#pragma once

#include "shell/analytics/outsideservices.h"
#include "usernotifications/usernotification.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class EngagementMessagingEnvironment;
class PreferencesCacheLayerProtocol;
class ProductAnalyticsClient;

/**
 * The customer-engagement messaging client (in-app messages, content cards, its own pushes): made switched
 * off at launch, switched on after a login in a store that allows direct marketing, off again at logout.
 * It records what it is told as JSON lines in the data folder; its key and push tokens are never written.
 */
class EngagementMessaging final : public QObject {
    Q_OBJECT

public:
    /** The push preference that allows the client's notifications. */
    static constexpr std::int64_t pushPreferenceKey = 17;

    EngagementMessaging(
        QString recordPath, std::shared_ptr<EngagementMessagingEnvironment> environment, QObject *parent = nullptr);
    ~EngagementMessaging() override;

    [[nodiscard]] static QString defaultPath();

    /** Makes a new client, switched off; without valid settings there is none. */
    void initMessagingSDK(const OutsideServicesSettings &settings);
    [[nodiscard]] bool hasClient() const { return m_hasClient; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /** The user the client is tied to; empty before the first start. */
    [[nodiscard]] const QString &currentUser() const { return m_user; }

    void startMessagingSDK();
    void stopMessagingSDK();
    /** The client's own notification categories (registered with the app's). */
    [[nodiscard]] static QList<NotificationCategory> messagingSDKCategories();
    /** The push token is handed to the client; it is never recorded or logged. */
    void registerTokenForMessagingSDK(const QByteArray &token);
    /** A payload of the client's own: "ab" among its keys. */
    [[nodiscard]] static bool isMessagingSDKNotification(const QVariantMap &payload);
    /** True when the client took the payload (also while switched off). */
    bool handleBackgroundNotificationForMessagingSDK(const QVariantMap &payload);
    /** True when the client took the response. */
    bool handleUserNotificationForMessagingSDK(const NotificationResponse &response);
    void setupInAppMessageForMessagingSDK();
    [[nodiscard]] bool hasInAppMessagePresenter() const { return m_inAppPresenter; }
    void setupPushNotificationForMessagingSDK(bool isEnabled);
    [[nodiscard]] bool isMessagingSDKPushEnabled() const { return m_pushEnabled; }
    /** Whether a push may be shown: every one, but the client's own only while the push switch is on. */
    [[nodiscard]] bool mayPresentNotification(const QVariantMap &payload) const
    {
        return m_pushEnabled || !isMessagingSDKNotification(payload);
    }
    /** Loads the push preferences from the server (never the cache); a failed load changes nothing. */
    [[nodiscard]] QCoro::Task<void> setupPushPreferencesForMessagingSDK();

private:
    void record(const QString &type, const QJsonObject &details = {});

    JsonLinesRecord m_record;
    std::shared_ptr<EngagementMessagingEnvironment> m_env;
    bool m_hasClient = false;
    bool m_enabled = false;
    bool m_inAppPresenter = false;
    bool m_pushEnabled = false;
    QString m_user;
};

/**
 * Start-up of the product-analytics client: checked against the build's settings at launch, tied to the
 * user after login and reset at logout (a new anonymous identity).
 */
class ProductAnalyticsStartup {
public:
    ProductAnalyticsStartup(std::shared_ptr<ProductAnalyticsClient> client, std::function<QString()> userIdString);

    bool initAnalytics(const OutsideServicesSettings &settings);
    [[nodiscard]] bool isStarted() const { return m_started; }
    /** How often the app hands the client's events on. */
    [[nodiscard]] std::chrono::seconds flushInterval() const { return m_flushInterval; }
    void setupUserForAnalytics();
    void resetAnalytics();

private:
    std::shared_ptr<ProductAnalyticsClient> m_client;
    std::function<QString()> m_userIdString;
    bool m_started = false;
    std::chrono::seconds m_flushInterval{60};
};

} // namespace kv
