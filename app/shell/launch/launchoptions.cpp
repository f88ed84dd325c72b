/*
 * Builds one line from whichever launch sources are set: payload keys a and b with activity X give
 * `remoteNotification keys=[a,b]; userActivity=X`.
 */
#include "shell/launch/launchoptions.h"

using namespace Qt::StringLiterals;

namespace kv {

QString LaunchOptions::description() const
{
    if (isEmpty())
        return u"(none)"_s;
    QStringList parts;
    if (remoteNotification)
        parts << u"remoteNotification keys=[%1]"_s.arg(remoteNotification->keys().join(u','));
    if (userActivityType)
        parts << u"userActivity=%1"_s.arg(*userActivityType);
    return parts.join(u"; "_s);
}

} // namespace kv
