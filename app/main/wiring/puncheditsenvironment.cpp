/*
 * Passes the punch-edit list's currency query to the authorization facade and its events to the
 * analytics client, converting the parameters to analytics properties on the way; a missing
 * currency code becomes an empty string.
 */
#include "main/wiring/puncheditsenvironment.h"

#include "authorization/kvauthorization.h"
#include "mobilecore/util/productanalyticsclient.h"

namespace kv {

GraphPunchEditsEnvironment::GraphPunchEditsEnvironment(
    std::shared_ptr<KVAuthorization> authorization, ProductAnalyticsClient &analytics)
    : m_authorization(std::move(authorization)), m_analytics(analytics)
{
}

QString GraphPunchEditsEnvironment::currencyCode()
{
    return m_authorization->currencyCode().value_or(QString());
}

void GraphPunchEditsEnvironment::track(const QString &name, const QVariantMap &parameters)
{
    m_analytics.track(name, analyticsProperties(parameters));
}

} // namespace kv
