#pragma once

#include <QLoggingCategory>
#include <QString>

namespace kv {

Q_DECLARE_LOGGING_CATEGORY(lcOffline)

/** Plain functions, so coroutines log without a logging macro in their body. */
void offlineDebug(const QString &line);
void offlineWarning(const QString &line);

} // namespace kv
