#pragma once

namespace kv {

/** How a call to the server treats a redirect. */
enum class RedirectRule {
    sameOrigin, ///< followed only to the same scheme, host and port; any other is refused
    none, ///< never followed: calls that carry credentials (a login, a token or refresh, a secret in the address)
};

} // namespace kv
