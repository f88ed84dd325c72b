#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

class QUrl;

namespace kv {

/** What the first-time-login form asks of the session, the login screen and the platform. */
class FirstLoginEnvironment {
public:
    virtual ~FirstLoginEnvironment();

    /** The session's access token while it is valid. */
    [[nodiscard]] virtual std::optional<QString> accessToken() = 0;
    virtual void didFinishFirstTimeLoginWithArgs(QVariantMap args) = 0;
    virtual void cancelFirstTimeLogin() = 0;
    virtual bool openExternally(const QUrl &url) = 0;
};

} // namespace kv
