#pragma once

#include "authorization/authorizationenvironment.h"

#include <memory>

namespace kv {

class DeviceLinks;
class ErrorAlerts;
class JsonLinesAnalyticsClient;
class KVUserManager;
class KVWebClientHost;

/**
 * The session facade's environment over the graph's objects. The user manager and the older web clients
 * are made after the facade, so their slots are read at each call; the graph owns them all for the run.
 * The facade may outlive the graph (a sign-in still waiting on the keychain): once the graph closes the
 * environment, each call does nothing.
 */
class AppAuthorizationEnvironment final : public AuthorizationEnvironment {
public:
    AppAuthorizationEnvironment(const std::shared_ptr<KVUserManager> &userManager, DeviceLinks &deviceLinks,
        std::shared_ptr<JsonLinesAnalyticsClient> analytics, ErrorAlerts &errorAlerts,
        const std::unique_ptr<KVWebClientHost> &webClients);

    [[nodiscard]] QCoro::Task<void> logoutUser() override;
    void setDefaultStoreID(const QString &storeId) override;
    void startCalendarSync(int type) override;
    void registerForNotifications() override;
    void disconnectThermometers() override;
    void logAnalyticsEvent(const QString &name, const QMap<QString, QString> &attributes) override;
    [[nodiscard]] QCoro::Task<std::pair<QString, QString>> webClockTokens() override;
    [[nodiscard]] BackgroundTaskId beginBackgroundTask(const QString &name) override;
    void endBackgroundTask(BackgroundTaskId task) override;
    void showErrorAlert(std::exception_ptr error) override;

    /** The graph's objects are going: nothing of them is reached from now on. */
    void close();

private:
    const std::shared_ptr<KVUserManager> &m_userManager;
    DeviceLinks &m_deviceLinks;
    std::shared_ptr<JsonLinesAnalyticsClient> m_analytics;
    ErrorAlerts &m_errorAlerts;
    const std::unique_ptr<KVWebClientHost> &m_webClients;
    bool m_open = true;
};

} // namespace kv
