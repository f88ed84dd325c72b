/*
 * Gives posters and observers one shared source for each notification name, so a mistyped name
 * fails to compile instead of silently never matching. The functions are independent and hold no
 * state; each builds its string from a compile-time literal.
 */
#pragma once

#include <QString>

namespace kv::ShellNotifications {

/** Names of the notifications the side-menu shell posts and observes. */
inline QString authFailure()
{
    return QStringLiteral("KVAuthFailureNotification");
}
inline QString tokenExpire()
{
    return QStringLiteral("KVTokenExpireNotification");
}
inline QString dataManagerDataLoadComplete()
{
    // This value has no "Notification" suffix, unlike most of the others, so a name can't be
    // derived from its function's name.
    return QStringLiteral("KVDataManagerDataLoadComplete");
}
inline QString revealFrontDidMoveRight()
{
    return QStringLiteral("KVRevealFrontDidMoveRightNotification");
}
inline QString revealFrontDidMoveRightMost()
{
    return QStringLiteral("KVRevealFrontDidMoveRightMostNotification");
}
inline QString revealFrontDidStoreChanged()
{
    return QStringLiteral("KVRevealFrontDidStoreChangedNotification");
}
inline QString revealFrontDitTapOnMenue()
{
    // The spelling is part of the name: code that uses the text directly must match it letter for
    // letter.
    return QStringLiteral("KVRevealFrontDitTapOnMenueNotification");
}
inline QString appDidReceiveDeepLinkingPush()
{
    return QStringLiteral("KVAppDidReceiveDeepLinkingPushNotification");
}
inline QString appShouldNavigateToModule()
{
    return QStringLiteral("KVAppShouldNavigateToModuleNotification");
}
inline QString appShouldReloadMySchedule()
{
    return QStringLiteral("KVAppShouldReloadMyScheduleNotification");
}
inline QString appDidLoadMagicMenu()
{
    return QStringLiteral("KVAppDidLoadMagicMenu");
}
inline QString applicationDidBecomeActive()
{
    return QStringLiteral("KVApplicationDidBecomeActive");
}
inline QString appConsentRequried()
{
    return QStringLiteral("KVAppConsentRequriedNotification");
}

} // namespace kv::ShellNotifications
