#pragma once

#include "datacache/kvdatacacheenvironment.h"

#include <memory>

namespace kv {

class AlertPresenter;
class AppManagerInstance;
class ProductAnalyticsClient;
class Registry;

/** The module data cache over the graph: the app manager's reachability, the one alert routine, the analytics and the schedule screens' caches. */
class AppDataCacheEnvironment final : public KVDataCacheEnvironment {
public:
    AppDataCacheEnvironment(AppManagerInstance &appManagers, AlertPresenter &alerts,
        std::shared_ptr<ProductAnalyticsClient> analytics, Registry &registry);

    void showAlert(const QString &title, const QString &message) override;
    void track(const QString &event, const QVariantMap &parameters) override;
    [[nodiscard]] bool isReachable() override;
    void purgeMyScheduleCache() override;

private:
    AppManagerInstance &m_appManagers;
    AlertPresenter &m_alerts;
    std::shared_ptr<ProductAnalyticsClient> m_analytics;
    Registry &m_registry;
};

} // namespace kv
