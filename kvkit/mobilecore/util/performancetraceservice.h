#pragma once

#include "mobilecore/util/performancemetrtic.h"

#include <QString>

#include <memory>
#include <optional>

namespace kv {

class PerformanceMonitor;
class TraceSession;

/** Makes the HTTP metrics of the two login calls, only while the session talks to the production server. */
class PerformanceTraceService {
public:
    /** `productionServer`: the address (or part of it) that the session's server address must contain. */
    PerformanceTraceService(std::shared_ptr<const TraceSession> session, std::shared_ptr<PerformanceMonitor> monitor,
        QString productionServer);

    /** POST "kv/rest/auth/v1" below the server address. */
    [[nodiscard]] std::optional<PerformanceMetrtic> createAuthWithCredsCustomNetworkRequestTrace() const;
    /** POST "kv/rest/auth/v1/jwt" below the server address. */
    [[nodiscard]] std::optional<PerformanceMetrtic> createAuthWithTokenCustomNetworkRequestTrace() const;

private:
    [[nodiscard]] std::optional<PerformanceMetrtic> createTrace(const QString &pathComponent) const;

    std::shared_ptr<const TraceSession> m_session;
    std::shared_ptr<PerformanceMonitor> m_monitor;
    QString m_productionServer;
};

} // namespace kv
