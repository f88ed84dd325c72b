/*
 * Hands out one metric object per request, which collects its values under its own mutex and
 * appends itself as a JSON line when stopped. A metric holds a copy of the path and no reference
 * to the monitor, so it can outlive the monitor that made it. A second, process-wide mutex keeps
 * the appends of different metrics apart.
 */
#include "mobilecore/util/jsonlinesperformancemonitor.h"

#include "dto/coding/json.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <map>
#include <optional>

namespace kv {

namespace {

// Shared by all metrics, since each opens the file for itself and its own mutex cannot hold back
// another metric.
QMutex &fileMutex()
{
    static QMutex mutex;
    return mutex;
}

class RecordedHttpMetric final : public HttpMetric {
public:
    RecordedHttpMetric(QString path, QUrl url, QString method)
        : m_path(std::move(path)), m_url(std::move(url)), m_method(std::move(method))
    {
    }

    void start() override
    {
        const QMutexLocker lock(&m_mutex);
        // A second start restarts the timer, so the duration runs from the latest one.
        m_timer.start();
    }

    void stop() override
    {
        QByteArray line;
        {
            const QMutexLocker lock(&m_mutex);
            // Only the first stop writes, which keeps it to one line per metric; values set
            // afterwards do not reach the file.
            if (m_stopped)
                return;
            m_stopped = true;
            line = encodeLocked();
        }
        // The metric's own mutex is already released here, so its setters do not wait for the disk
        // and the two locks are not held together.
        const QMutexLocker lock(&fileMutex());
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(line + '\n');
    }

    void setResponseCode(int code) override
    {
        const QMutexLocker lock(&m_mutex);
        m_code = code;
    }

    void setResponsePayloadSize(std::int64_t bytes) override
    {
        const QMutexLocker lock(&m_mutex);
        m_size = bytes;
    }

    void setAttribute(const QString &name, const QString &value) override
    {
        const QMutexLocker lock(&m_mutex);
        m_attributes.insert_or_assign(name, value);
    }

private:
    // The caller must hold m_mutex. It is not recursive, so locking it again in here would
    // deadlock.
    QByteArray encodeLocked() const
    {
        json::Writer w;
        w.beginObject();
        w.key("type");
        w.string(std::string_view("httpMetric"));
        w.key("url");
        // Credentials, query and fragment are left out of the record: "/orders?id=5#top" is
        // written as "/orders".
        w.string(m_url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
        w.key("method");
        w.string(m_method);
        // A value that was not set is left out rather than written as 0, so a reader can tell the
        // two apart.
        if (m_code) {
            w.key("responseCode");
            w.integer(*m_code);
        }
        if (m_size) {
            w.key("responsePayloadSize");
            w.integer(*m_size);
        }
        // The timer is invalid until start() has run, so a metric stopped without it has no
        // duration.
        if (m_timer.isValid()) {
            w.key("durationMs");
            w.integer(m_timer.elapsed());
        }
        w.key("attributes");
        w.beginObject();
        for (const auto &[name, value] : m_attributes) {
            w.key(name.toStdString());
            w.string(value);
        }
        w.endObject();
        w.endObject();
        return w.take();
    }

    QString m_path;
    QUrl m_url;
    QString m_method;
    mutable QMutex m_mutex;
    QElapsedTimer m_timer;
    std::optional<int> m_code;
    std::optional<std::int64_t> m_size;
    std::map<QString, QString> m_attributes;
    bool m_stopped = false;
};

} // namespace

QString JsonLinesPerformanceMonitor::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("performance.jsonl"));
}

JsonLinesPerformanceMonitor::JsonLinesPerformanceMonitor(QString path) : m_path(std::move(path))
{
}

std::shared_ptr<HttpMetric> JsonLinesPerformanceMonitor::httpMetric(const QUrl &url, const QString &method)
{
    // Callers have to expect null for an invalid URL.
    if (!url.isValid())
        return nullptr;
    return std::make_shared<RecordedHttpMetric>(m_path, url, method);
}

} // namespace kv
