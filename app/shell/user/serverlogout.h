#pragma once

#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace kv {

/**
 * Tells the server that the user signs out: GET "<server>/kv/rest/auth/logout/" carrying only the
 * access token as "Authorization". Without a token nothing is sent. `done` runs once, on the caller's
 * thread, whatever the answer; the answer itself is not read.
 */
void sendServerLogout(QNetworkAccessManager &network, const QString &serverAddress,
    const std::optional<QString> &accessToken, std::function<void()> done);

} // namespace kv
