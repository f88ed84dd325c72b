#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

class QObject;

namespace kv {

/** What the training page's address and analytics read of the app. */
class TrainingModelEnvironment {
public:
    virtual ~TrainingModelEnvironment();

    /** The server address. */
    [[nodiscard]] virtual QString serverURL() = 0;
    /** Records one analytics event. */
    virtual void track(const QString &name, const QVariantMap &parameters) = 0;
};

/** What the training screen asks of the session and the platform. The app gives the one over its graph. */
class TrainingEnvironment : public TrainingModelEnvironment {
public:
    [[nodiscard]] virtual std::optional<QString> clientPod() = 0;
    virtual void logTrainingViewed() = 0;
    virtual void openExternally(const QUrl &url) = 0;
    /**
     * Makes the page's browser profile, owned by `owner`, whose requests to the server carry the
     * "Client-Pod" header given by `clientPod`; none: the page has no browser.
     */
    [[nodiscard]] virtual QObject *makeProfile(QObject *owner, std::function<std::optional<QString>()> clientPod) = 0;
};

} // namespace kv
