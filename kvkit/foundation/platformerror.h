#pragma once

#include <QString>

#include <optional>

namespace kv {

/** What the older screens read of an error to show it: its domain, code and user texts. */
struct PlatformError {
    QString domain;
    qint64 code = 0;
    QString localizedDescription;
    std::optional<QString> localizedFailureReason;
};

/** The platform's code of a request that timed out. */
inline constexpr qint64 requestTimedOutCode = -1001;

} // namespace kv
