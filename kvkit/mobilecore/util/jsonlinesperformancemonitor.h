#pragma once

#include "mobilecore/util/performancemonitor.h"

#include <QString>

namespace kv {

/**
 * The app's own performance monitor: a stopped metric (URL, method, response code and size, attributes,
 * duration) becomes one JSON line appended to a file in the app's data folder.
 */
class JsonLinesPerformanceMonitor final : public PerformanceMonitor {
public:
    /** "performance.jsonl" in the app's data folder. */
    [[nodiscard]] static QString defaultPath();

    explicit JsonLinesPerformanceMonitor(QString path = defaultPath());

    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] std::shared_ptr<HttpMetric> httpMetric(const QUrl &url, const QString &method) override;

private:
    QString m_path;
};

} // namespace kv
