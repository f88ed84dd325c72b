/*
 * Maps each notification constant to its name text and back; the reverse lookup compares against
 * rawValue, so the names are spelled in one place.
 */
#include "mobilecore/util/notificationconstants.h"

namespace kv {

QString rawValue(NotificationConstants name)
{
    switch (name) {
    case NotificationConstants::revealFrontDitTapOnMenue:
        return QStringLiteral("KVRevealFrontDitTapOnMenueNotification");
    case NotificationConstants::revealFrontDidStoreChanged:
        return QStringLiteral("KVRevealFrontDidStoreChangedNotification");
    }
    return {};
}

std::optional<NotificationConstants> notificationConstantFromRaw(const QString &raw)
{
    // A constant left out of this list can't be found from its name.
    for (const auto name :
        {NotificationConstants::revealFrontDitTapOnMenue, NotificationConstants::revealFrontDidStoreChanged})
        if (rawValue(name) == raw)
            return name;
    return std::nullopt;
}

} // namespace kv
