#pragma once

#include <QString>

#include <cstdint>

namespace kv {

struct TaskListFollowUp;

/**
 * What the follow-up writes keep in step in the log-book cache, on the main thread: the screens list
 * follow-ups from there, so a creation kept for later, a conflict the server settled and an edit it
 * answered show at once.
 */
class FollowUpCacheUpdating {
public:
    virtual ~FollowUpCacheUpdating();

    /** A creation that could not reach the server: listed (or merged, by its suffix) as an offline follow-up. */
    virtual void updateWithOfflineFollowUp(const TaskListFollowUp &followUp) = 0;
    /** The follow-up took the server's id, comments and photos after a conflict. */
    virtual void updateFollowUp(const TaskListFollowUp &followUp) = 0;
    /** The server's copy in place of the cached one (the same task list, task row and id). */
    virtual void replaceCachedFollowUp(const TaskListFollowUp &cached, const TaskListFollowUp &fresh) = 0;
    /** The task row's record of its follow-up: the id and status text; false when the row is not cached. */
    virtual bool updateTaskMeta(
        std::int64_t taskListId, std::int64_t taskId, std::int64_t followUpId, const QString &followUpStatus)
        = 0;
};

} // namespace kv
