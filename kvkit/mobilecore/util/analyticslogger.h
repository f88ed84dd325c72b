#pragma once

#include "mobilecore/util/analyticsevent.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace kv {

class AnalyticsSession;
class ProductAnalyticsClient;

/** A property map of one event; an absent value leaves the key out. */
using AnalyticsEventProperties = std::map<AnalyticsProperty, std::optional<QString>>;

/** What callers get from the registry to log product-analytics events. */
class AnalyticsLoggerProtocol {
public:
    virtual ~AnalyticsLoggerProtocol() = default;
    virtual void log(AnalyticsEvent event) = 0;
    virtual void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) = 0;
};

/**
 * Sends product-analytics events stamped with the signed-in store's identity. Page views and button clicks
 * are dropped; without a session or store profile nothing is sent.
 */
class AnalyticsLogger final : public AnalyticsLoggerProtocol {
public:
    AnalyticsLogger(
        std::shared_ptr<const AnalyticsSession> authCacheLayer, std::shared_ptr<ProductAnalyticsClient> client);

    void log(AnalyticsEvent event) override;
    void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override;

private:
    std::shared_ptr<const AnalyticsSession> m_authCacheLayer;
    std::shared_ptr<ProductAnalyticsClient> m_client;
};

} // namespace kv
