#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace kv {

/** The app's analytics logger as the session sees it. */
class CustomLogProxyDelegate {
public:
    virtual ~CustomLogProxyDelegate();

    virtual void logCustomEventWithName(const QString &name, const std::optional<QMap<QString, QString>> &attributes)
        = 0;
    virtual void logLoginWithMethod(
        const QString &method, bool success, const std::optional<QMap<QString, QString>> &customAttributes)
        = 0;
};

} // namespace kv
