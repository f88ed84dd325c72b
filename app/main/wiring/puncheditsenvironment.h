#pragma once

#include "uicore/punchedits/puncheditsenvironment.h"

#include <memory>

namespace kv {

class KVAuthorization;
class ProductAnalyticsClient;

/** The punch-edit list over the session facade's store settings and the app's analytics client. */
class GraphPunchEditsEnvironment final : public PunchEditsEnvironment {
public:
    GraphPunchEditsEnvironment(
        std::shared_ptr<KVAuthorization> authorization, std::shared_ptr<ProductAnalyticsClient> analytics);

    [[nodiscard]] QString currencyCode() override;
    void track(const QString &name, const QVariantMap &parameters) override;

private:
    std::shared_ptr<KVAuthorization> m_authorization;
    std::shared_ptr<ProductAnalyticsClient> m_analytics;
};

} // namespace kv
