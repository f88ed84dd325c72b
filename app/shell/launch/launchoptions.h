#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace kv {

/** What the app was started with besides its own options: a push payload or a user activity. */
struct LaunchOptions {
    /** The payload of the notification the user opened to start the app. */
    std::optional<QVariantMap> remoteNotification;
    /** The type of the user activity that started the app ("Open_PTO_Request"). */
    std::optional<QString> userActivityType;

    [[nodiscard]] bool isEmpty() const { return !remoteNotification && !userActivityType; }
    /** A short description for the launch log line (payload keys only, no values). */
    [[nodiscard]] QString description() const;
};

} // namespace kv
