#pragma once

#include "datacache/tasklistsynchronizing.h"
#include "mobilecore/session/appmodule.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AuthSession;

/**
 * What the app's task-list synchronizers read of the session and the screens: the session their writes
 * carry, whom they work for now, the module in front and the cached lists' names. The app gives the one
 * over its graph.
 */
class TaskListOfflineEnvironment {
public:
    virtual ~TaskListOfflineEnvironment();

    /** The session whose token the writes carry; none before the app has made it. */
    [[nodiscard]] virtual std::shared_ptr<AuthSession> session() = 0;
    /** Whom a synchronizer works for now: a synchronizer made before a sign-in takes the user on then. */
    [[nodiscard]] virtual TaskListSynchronizerScope currentScope() = 0;
    /** The module in front (the sync alert is asked for only when it is another one). */
    [[nodiscard]] virtual AppModule selectedModule() = 0;
    /** The signed-in store's time-zone name (the session's client zone); empty while none is known. */
    [[nodiscard]] virtual QString storeTimeZoneName() = 0;
    /** The cached name of a task list, for the sync message; none when it is not cached. */
    [[nodiscard]] virtual std::optional<QString> taskListName(std::int64_t taskListId) = 0;
    /**
     * Tells the user, wherever they are in the app, that their kept writes reached the server: the alert with
     * "Go to Task List", which runs `goToModule`, and "Cancel".
     */
    virtual void showSyncCompletedAlert(const QString &title, const QString &message, std::function<void()> goToModule)
        = 0;
    /** An alert about a follow-up the server did not take as sent ("One Follow Up Per Task"), with "OK". */
    virtual void showFollowUpAlert(const QString &title, const QString &message) = 0;
};

} // namespace kv
