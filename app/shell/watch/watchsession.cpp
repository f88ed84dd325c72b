/*
 * Refuses every context update, giving the reason only if the caller passed a string for it.
 */
#include "watch/watchsession.h"

namespace kv {

WatchSession::~WatchSession() = default;

bool NoWatchSession::updateApplicationContext(const QVariantMap &, QString *error)
{
    if (error)
        *error = QString::fromLatin1(notPairedError);
    return false;
}

} // namespace kv
