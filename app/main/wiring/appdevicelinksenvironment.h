#pragma once

#include "shell/devicelinks/devicelinksenvironment.h"

#include <memory>

namespace kv {

class AlertPresenter;
class AppManagerInstance;
class JsonLinesAnalyticsClient;
class KVUserManager;
class Registry;
class ShellServices;

/**
 * The device links' environment over the graph's objects. The session facade, the data cache, the user
 * manager and the registry are made after the device links, so their slots are read at each call; the
 * graph owns them all for the run.
 */
class AppDeviceLinksEnvironment final : public DeviceLinksEnvironment {
public:
    /** The graph's objects the links read; every reference outlives this environment. */
    struct Objects {
        const std::shared_ptr<KVAuthorization> &authorization;
        const std::unique_ptr<KVDataCache> &dataCache;
        const KVWebServiceContext &olderRoads;
        AppManagerInstance &appManagers;
        const std::shared_ptr<KVUserManager> &userManager;
        const std::unique_ptr<Registry> &registry;
        AlertPresenter &alerts;
        std::shared_ptr<JsonLinesAnalyticsClient> analytics;
        ShellServices &shell;
    };

    explicit AppDeviceLinksEnvironment(Objects objects);

    [[nodiscard]] std::shared_ptr<KVAuthorization> authorization() override;
    [[nodiscard]] KVDataCache *dataCache() override;
    [[nodiscard]] KVWebServiceContext olderRoads() override;
    [[nodiscard]] QString serviceURL() override;
    [[nodiscard]] std::shared_ptr<KVUserSettings> userSettings() override;
    [[nodiscard]] std::shared_ptr<ShiftsCalendarSyncServiceProtocol> newerCalendarSync() override;
    void showAlert(const QString &title, const QString &message) override;
    void logEvent(const QString &event, const QVariantMap &parameters) override;
    void presentNotification(const LocalNotificationRequest &request) override;

private:
    Objects m_objects;
};

} // namespace kv
