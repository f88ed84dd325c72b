#pragma once

#include <QLoggingCategory>

namespace kv {

/** The session and keychain log. Never given a token, a password or a URL that carries one. */
Q_DECLARE_LOGGING_CATEGORY(lcSession)

} // namespace kv
