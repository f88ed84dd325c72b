#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace kv {

/** An identifier of a background task; invalidBackgroundTask means none. */
using BackgroundTaskId = long;
inline constexpr BackgroundTaskId invalidBackgroundTask = 0;

/** What the session tells the app's session facade. Called on the thread of the session's work. */
class KVAuthDelegate {
public:
    virtual ~KVAuthDelegate();

    /** A token refresh failed for good; the session has already been purged. */
    virtual void didFailedRefreshAuthTokenWithErr(std::exception_ptr error) = 0;
    /** Begins a background task that covers a header rebuild; returns its identifier. */
    [[nodiscard]] virtual BackgroundTaskId shouldStartBackgroundTaskWithName(
        const QString &name, BackgroundTaskId backgroundId)
        = 0;
    /** Ends that task; returns the identifier to keep (the invalid one). */
    [[nodiscard]] virtual BackgroundTaskId shouldFinishBackroundTaskWithBackgroundId(BackgroundTaskId backgroundId) = 0;
    /** A credential login succeeded. */
    virtual void didSuccessLoginWithUsername(
        const QString &username, const QString &password, std::optional<double> clientId)
        = 0;
};

} // namespace kv
