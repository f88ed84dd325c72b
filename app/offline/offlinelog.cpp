/*
 * Writes the offline code's messages unquoted to one logging category, as debug or warning lines.
 */
#include "offline/offlinelog.h"

namespace kv {

Q_LOGGING_CATEGORY(lcOffline, "kelvaro.offline")

void offlineDebug(const QString &line)
{
    qCDebug(lcOffline).noquote() << line;
}

void offlineWarning(const QString &line)
{
    qCWarning(lcOffline).noquote() << line;
}

} // namespace kv
