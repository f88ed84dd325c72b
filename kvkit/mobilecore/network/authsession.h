#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QCoro/QCoroFwd>

namespace kv {

/**
 * What the request layer needs of the login session. The session layer
 * implements it and is held by the request layer only weakly (std::weak_ptr),
 * so a session must be owned by a std::shared_ptr.
 */
class AuthSession {
public:
    virtual ~AuthSession();

    /** True while a user is signed in (the session holds a login result). */
    [[nodiscard]] virtual bool hasAuthenticated() const = 0;

    /**
     * The API headers for the next request, worked out anew on every call. The
     * session may renew its token first (a forced refresh, or no usable headers);
     * that goes over HTTP, so this is asynchronous and must never block the thread
     * that delivers the refresh. An empty map when nothing was built.
     */
    [[nodiscard]] virtual QCoro::Task<HttpHeaders> apiHeaders() = 0;

    /**
     * Marks a token refresh as due unless one is already pending, and starts it.
     * Returns at once and never fails towards the caller; the next apiHeaders()
     * waits for the refreshed token.
     */
    virtual void forceAccessTokenRefresh() = 0;
};

} // namespace kv
