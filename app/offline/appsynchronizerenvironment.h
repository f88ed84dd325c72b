#pragma once

#include <QDateTime>

namespace kv {

/** What a replay asks of the app: its clock, and a logout when a stored write may no longer be sent. */
class AppSynchronizerEnvironment {
public:
    virtual ~AppSynchronizerEnvironment();

    [[nodiscard]] virtual QDateTime clock() const = 0;
    /**
     * The stored write could not be given the session's authorization, or the server refused it (401).
     * Called on the replay's thread.
     */
    virtual void logoutRequested() = 0;
};

} // namespace kv
