/*
 * Encodes each identify and track call as one JSON line in memory and writes the collected lines
 * to disk on flush. One mutex guards the distinct id, the pending lines and the file work, so a
 * reset cannot cut into a running flush of the same object. An event carries the id held at the
 * moment it is tracked, so identify has to come before the events meant for that user.
 */
#include "mobilecore/util/jsonlinesanalyticsclient.h"

#include "dto/coding/json.h"
#include "foundation/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QUuid>

Q_LOGGING_CATEGORY(lcAnalytics, "kv.mobilecore.analytics")

namespace kv {

QString JsonLinesAnalyticsClient::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("analytics.jsonl"));
}

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(QString path)
    : m_path(std::move(path)), m_distinctId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

QString JsonLinesAnalyticsClient::distinctId() const
{
    const QMutexLocker lock(&m_mutex);
    return m_distinctId;
}

void JsonLinesAnalyticsClient::identify(const QString &distinctId)
{
    json::Writer w;
    w.beginObject();
    w.key("type");
    w.string(std::string_view("identify"));
    w.key("distinctId");
    w.string(distinctId);
    w.key("people");
    w.boolean(true);
    w.endObject();
    // The line above needs only the argument, so it is built without the lock. The id and the line
    // then change together: an event tracked later carries the new id and also follows the
    // identify line in the file.
    const QMutexLocker lock(&m_mutex);
    m_distinctId = distinctId;
    m_pending.append(w.take());
}

void JsonLinesAnalyticsClient::track(const QString &event, const AnalyticsProperties &properties)
{
    // Taken before encoding, because the id read below must still be the current one when the line
    // is queued.
    const QMutexLocker lock(&m_mutex);
    json::Writer w;
    w.beginObject();
    w.key("type");
    w.string(std::string_view("track"));
    w.key("event");
    w.string(event);
    w.key("distinctId");
    w.string(m_distinctId);
    w.key("time");
    // The time of the event, not of the flush that may write it much later.
    w.string(clockNowUtc().toString(Qt::ISODateWithMs));
    w.key("properties");
    w.beginObject();
    for (const auto &[key, value] : properties) {
        w.key(key.toStdString());
        if (const auto *text = std::get_if<QString>(&value))
            w.string(*text);
        else
            w.integer(std::get<std::int64_t>(value));
    }
    w.endObject();
    w.endObject();
    m_pending.append(w.take());
}

void JsonLinesAnalyticsClient::flush()
{
    const QMutexLocker lock(&m_mutex);
    if (m_pending.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // Kept for the next flush; analytics never disturbs the app.
        qCWarning(lcAnalytics) << "could not write analytics events:" << file.errorString();
        return;
    }
    // The mode is narrowed before the first pending line is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QByteArray &line : std::as_const(m_pending)) {
        file.write(line);
        file.write("\n", 1);
    }
    m_pending.clear();
}

void JsonLinesAnalyticsClient::reset()
{
    {
        const QMutexLocker lock(&m_mutex);
        // The events of the user who left are theirs: none is kept for the next one.
        m_pending.clear();
        // Without the exists check, a reset before the first flush would log a warning for a file
        // that was never made.
        if (QFile::exists(m_path) && !QFile::remove(m_path))
            qCWarning(lcAnalytics) << "could not remove the analytics events of the last user";
        m_distinctId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
}

} // namespace kv
