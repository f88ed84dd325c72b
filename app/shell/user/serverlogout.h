#pragma once

#include "mobilecore/network/networkenvironment.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <optional>

namespace kv {

/**
 * Tells the server that the user signs out: GET "<server>/kv/rest/auth/logout/" through the request
 * layer, carrying only the access token as "Authorization". Without a token nothing is sent and it
 * finishes at once. It never fails: the answer, whatever it is, is not read.
 */
[[nodiscard]] QCoro::Task<void> sendServerLogout(NetworkEnvironment network, std::optional<QString> accessToken);

/** Forgets every cookie the environment's requests collected (an identity provider's web session among them). */
void deleteAllCookies(const NetworkEnvironment &network);

} // namespace kv
