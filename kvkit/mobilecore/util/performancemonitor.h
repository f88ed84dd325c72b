#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>

namespace kv {

/** One measured HTTP request of the performance-monitoring client. */
class HttpMetric {
public:
    virtual ~HttpMetric() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void setResponseCode(int code) = 0;
    virtual void setResponsePayloadSize(std::int64_t bytes) = 0;
    virtual void setAttribute(const QString &name, const QString &value) = 0;
};

/** The performance-monitoring client: makes HTTP metrics (or refuses with null). */
class PerformanceMonitor {
public:
    virtual ~PerformanceMonitor() = default;
    [[nodiscard]] virtual std::shared_ptr<HttpMetric> httpMetric(const QUrl &url, const QString &method) = 0;
};

} // namespace kv
