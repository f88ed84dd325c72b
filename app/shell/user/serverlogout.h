#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kv {

struct NetworkEnvironment;

/**
 * Tells the server that the user signs out: GET "<server>/kv/rest/auth/logout/" through the request
 * layer, carrying only the access token as "Authorization". Without a token nothing is sent. `done`
 * runs once, on the main thread, whatever the answer; the answer itself is not read.
 */
void sendServerLogout(
    const NetworkEnvironment &network, const std::optional<QString> &accessToken, std::function<void()> done);

/** Forgets every cookie the environment's requests collected (an identity provider's web session among them). */
void deleteAllCookies(const NetworkEnvironment &network);

} // namespace kv
