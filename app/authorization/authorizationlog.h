#pragma once

#include <QLoggingCategory>

namespace kv {

/** The session facade's log; never given a token, a password or a URL that carries one. */
Q_DECLARE_LOGGING_CATEGORY(lcAuthorization)

} // namespace kv
