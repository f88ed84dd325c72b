#pragma once

#include "uicore/punchedits/puncheditsenvironment.h"

#include <memory>

namespace kv {

class KVAuthorization;
class ProductAnalyticsClient;

/** The punch-edit list over the session facade's store settings and the app's analytics client. */
class GraphPunchEditsEnvironment final : public PunchEditsEnvironment {
public:
    /** `analytics` lives as long as the graph. */
    GraphPunchEditsEnvironment(std::shared_ptr<KVAuthorization> authorization, ProductAnalyticsClient &analytics);

    [[nodiscard]] QString currencyCode() override;
    void track(const QString &name, const QVariantMap &parameters) override;

private:
    std::shared_ptr<KVAuthorization> m_authorization;
    ProductAnalyticsClient &m_analytics;
};

} // namespace kv
