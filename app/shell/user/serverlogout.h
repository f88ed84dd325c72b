#pragma once

#include <QCoro/QCoroFwd>
#include <QString>

#include <optional>

class QNetworkAccessManager;

namespace kv {

/**
 * Tells the server that the user signs out: GET "<server>/kv/rest/auth/logout/" carrying only the
 * access token as "Authorization". Without a token nothing is sent and it finishes at once. It never
 * fails: the answer, whatever it is, is not read.
 */
[[nodiscard]] QCoro::Task<void> sendServerLogout(
    QNetworkAccessManager *network, QString serverAddress, std::optional<QString> accessToken);

} // namespace kv
