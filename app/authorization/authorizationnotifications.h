#pragma once

#include <QMetaType>

#include <exception>

namespace kv {

/** The names of the notifications the session facade posts. */
struct AuthorizationNotifications {
    AuthorizationNotifications() = delete;

    /** The session must end (time-out, failed token refresh, return after the time-out). */
    static constexpr auto logoutRequest = u"KVAuthenticationLogoutRequestNotification";
    /** A login failed; user info "error" holds the std::exception_ptr. */
    static constexpr auto authFailure = u"KVAuthFailureNotification";
    /** A login succeeded; user info "Authorization" holds the access token. */
    static constexpr auto authDataDidChange = u"KVAuthDataDidChangeSuccessfully";
    /** The login screen is to show the time-out alert when it next shows. */
    static constexpr auto showAlertOnMobileTimeout = u"KVShowAlertOnMobileTimeout";
    /** The login screen is to say, when it next shows, that the server ended the session. */
    static constexpr auto showAlertOnSessionEnded = u"KVShowAlertOnSessionEnded";
};

} // namespace kv

Q_DECLARE_METATYPE(std::exception_ptr)
