#pragma once

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

namespace kv {

class RequestPlugin;

enum class NetworkActivityChange { began, ended };

/** A diagnostic helper: request-layer plugins and a network-activity callback. */
class KVBaseTargetHelper {
public:
    using ActivityIndicatorClosure = std::function<void(NetworkActivityChange)>;

    virtual ~KVBaseTargetHelper();
    [[nodiscard]] virtual const std::vector<std::shared_ptr<RequestPlugin>> &plugins() const = 0;
    [[nodiscard]] virtual const ActivityIndicatorClosure &activityIndicatorClosure() const = 0;
    virtual void setActivityIndicatorClosure(ActivityIndicatorClosure closure) = 0;
};

/** The kit's helper: a verbose, redacting network logger and a JSON pretty printer. */
class KVTargetHelper : public KVBaseTargetHelper {
public:
    /** One verbose NetworkLoggerPlugin; the default activity callback. */
    KVTargetHelper();
    explicit KVTargetHelper(std::vector<std::shared_ptr<RequestPlugin>> plugins);
    ~KVTargetHelper() override;

    [[nodiscard]] const std::vector<std::shared_ptr<RequestPlugin>> &plugins() const override { return m_plugins; }
    [[nodiscard]] const ActivityIndicatorClosure &activityIndicatorClosure() const override { return m_activity; }
    void setActivityIndicatorClosure(ActivityIndicatorClosure closure) override { m_activity = std::move(closure); }

    /** JSON (an object or an array) re-written indented; anything else comes back unchanged. */
    [[nodiscard]] static QByteArray JSONResponseDataFormatter(const QByteArray &data);

private:
    std::vector<std::shared_ptr<RequestPlugin>> m_plugins;
    ActivityIndicatorClosure m_activity;
};

} // namespace kv
