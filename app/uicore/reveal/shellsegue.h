#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kv {

/** The segues the side-menu shell performs; the menu definition names them by identifier. */
enum class ShellSegue {
    logout, ///< "LogoutSegueID": the full logout back to the login screen
    ssoLogout, ///< "SSOLogoutSegueID": the single-sign-on logout
};

/** The identifier the menu definition uses for a segue. */
[[nodiscard]] QString shellSegueIdentifier(ShellSegue segue);
/** The segue an identifier names; none for one the shell does not know. */
[[nodiscard]] std::optional<ShellSegue> shellSegueFromIdentifier(QStringView identifier);

} // namespace kv
