/*
 * Builds metrics for the login requests. The two public methods differ only in the path they pass
 * to createTrace, which checks the session, monitor and server address before asking the monitor
 * for a POST metric.
 */
#include "mobilecore/util/performancetraceservice.h"

#include "mobilecore/util/performancemonitor.h"
#include "mobilecore/util/tracesession.h"

#include <QUrl>

namespace kv {

PerformanceTraceService::PerformanceTraceService(
    std::shared_ptr<const TraceSession> session, std::shared_ptr<PerformanceMonitor> monitor, QString productionServer)
    : m_session(std::move(session)), m_monitor(std::move(monitor)), m_productionServer(std::move(productionServer))
{
}

std::optional<PerformanceMetrtic> PerformanceTraceService::createAuthWithCredsCustomNetworkRequestTrace() const
{
    return createTrace(QStringLiteral("kv/rest/auth/v1"));
}

std::optional<PerformanceMetrtic> PerformanceTraceService::createAuthWithTokenCustomNetworkRequestTrace() const
{
    return createTrace(QStringLiteral("kv/rest/auth/v1/jwt"));
}

std::optional<PerformanceMetrtic> PerformanceTraceService::createTrace(const QString &pathComponent) const
{
    // An empty productionServer must stop here, as contains() finds an empty text in every
    // address.
    if (!m_session || !m_monitor || m_productionServer.isEmpty())
        return std::nullopt;
    const auto base = m_session->baseURL();
    if (!base || !base->toString().contains(m_productionServer))
        return std::nullopt;
    QUrl url = *base;
    QString path = url.path();
    // One slash joins the parts: a base path of "/api" or "/api/" gives "/api/kv/rest/auth/v1".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + pathComponent);
    return PerformanceMetrtic(m_monitor->httpMetric(url, QStringLiteral("POST")), m_session);
}

} // namespace kv
