/*
 * Gives the names under which notifications are posted and observed, each from an inline function
 * that returns a fixed string. A poster and its observers meet through that string alone, so both
 * sides should call the function here instead of repeating the text.
 */
#pragma once

#include <QString>

namespace kv::AppNotifications {

/** Names of the app-wide notifications the shell posts or observes. */
inline QString authenticationLogoutRequest()
{
    return QStringLiteral("KVAuthenticationLogoutRequestNotification");
}
inline QString clearAuthData()
{
    return QStringLiteral("KVClearAuthDataNotification");
}
// Posted by KVAppDelegate half a second after the app becomes active, with the delegate as the
// sender.
inline QString applicationDidBecomeActive()
{
    return QStringLiteral("KVApplicationDidBecomeActive");
}
inline QString appDidLoadMagicMenu()
{
    return QStringLiteral("KVAppDidLoadMagicMenu");
}
// Carries the link's payload as the notification's data.
inline QString appDidReceiveDeepLinkingPush()
{
    return QStringLiteral("KVAppDidReceiveDeepLinkingPushNotification");
}
inline QString scheduleChanged()
{
    return QStringLiteral("KVAppDelegateDidScheduleChangedNotification");
}
inline QString broadcastMessagesChanged()
{
    return QStringLiteral("KVAppDelegateDidBroadcastMessagesChangedNotification");
}
inline QString consentRequired()
{
    return QStringLiteral("KVAppConsentRequriedNotification");
}
inline QString appDidCleanCachedData()
{
    return QStringLiteral("KVAppDidCleanCachedData");
}
inline QString showAlertOnSessionEnded()
{
    return QStringLiteral("KVShowAlertOnSessionEnded");
}

inline QString showAlertOnMobileTimeout()
{
    return QStringLiteral("KVShowAlertOnMobileTimeout");
}
inline QString authDataDidChangeSuccessfully()
{
    return QStringLiteral("KVAuthDataDidChangeSuccessfully");
}

} // namespace kv::AppNotifications
