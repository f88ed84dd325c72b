/*
 * Translates segues to their identifiers and back. The reverse lookup compares against the forward
 * mapping, so each string is written once.
 */
#include "uicore/reveal/shellsegue.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The reverse lookup finds just the segues listed here, so a new enumerator belongs here too.
constexpr ShellSegue allShellSegues[] = {ShellSegue::logout, ShellSegue::ssoLogout};

} // namespace

QString shellSegueIdentifier(ShellSegue segue)
{
    switch (segue) {
    case ShellSegue::logout:
        return u"LogoutSegueID"_s;
    case ShellSegue::ssoLogout:
        return u"SSOLogoutSegueID"_s;
    }
    return {};
}

std::optional<ShellSegue> shellSegueFromIdentifier(QStringView identifier)
{
    for (const ShellSegue segue : allShellSegues) {
        if (identifier == shellSegueIdentifier(segue))
            return segue;
    }
    return std::nullopt;
}

} // namespace kv
