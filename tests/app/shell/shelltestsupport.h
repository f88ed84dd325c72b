#pragma once

#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/productanalyticsclient.h"

#include "support/testenv.h"

#include <QMutex>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kv::test {

/** The names of the steps a test's fake services ran, in order. */
class StepLog {
public:
    /** A fake service that only records that it ran. */
    [[nodiscard]] std::function<void()> step(const QString &name)
    {
        return [this, name] { steps << name; };
    }

    QStringList steps;
};

/** Records every tracked event in order. */
class RecordingAnalytics final : public ProductAnalyticsClient {
public:
    struct Event {
        QString name;
        AnalyticsProperties properties;
    };

    [[nodiscard]] QString distinctId() const override { return QStringLiteral("test"); }
    void identify(const QString &) override {}
    void track(const QString &event, const AnalyticsProperties &properties) override
    {
        const QMutexLocker lock(&m_mutex);
        m_events.push_back({event, properties});
    }
    void flush() override {}

    [[nodiscard]] std::vector<Event> events() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_events;
    }

private:
    mutable QMutex m_mutex;
    std::vector<Event> m_events;
};

/** The text of an analytics property, empty when absent or not text. */
inline QString textProperty(const RecordingAnalytics::Event &event, const QString &key)
{
    const auto it = event.properties.find(key);
    if (it == event.properties.end())
        return {};
    const auto *text = std::get_if<QString>(&it->second);
    return text ? *text : QString();
}

/** A defaults store in a fresh file of its own. */
inline std::unique_ptr<DefaultsStore> freshDefaults(const QString &name)
{
    return std::make_unique<DefaultsStore>(makeTempDir(name) + QStringLiteral("/defaults.ini"));
}

/** Session data for a bundle identifier and a stored server override. */
inline std::shared_ptr<SharedData> sharedDataFor(const QString &bundleId, const QString &standardOverride = {})
{
    SharedData::Environment env;
    env.bundle.bundleIdentifier = bundleId;
    env.bundle.shortVersion = QStringLiteral("3.2.1");
    env.standardBaseURL = [standardOverride] { return standardOverride; };
    env.sharedBaseURL = [] { return std::optional<QString>(); };
    env.deviceType = QStringLiteral("iPhone");
    env.systemVersion = QStringLiteral("17.0");
    env.hostedBundleId = [bundleId] { return bundleId; };
    return std::make_shared<SharedData>(std::move(env));
}

/** Collects the Qt log while it lives. */
class LogCapture {
public:
    LogCapture()
    {
        captured().clear();
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    [[nodiscard]] static QString text() { return captured().join(u'\n'); }

private:
    static QStringList &captured()
    {
        static QStringList lines;
        return lines;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message) { captured() << message; }
    QtMessageHandler m_previous = nullptr;
};

} // namespace kv::test
