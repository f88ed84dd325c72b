#pragma once

#include "datacache/tasklistsynchronizing.h"
#include "mobilecore/network/networkenvironment.h"

#include <QJsonObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class FollowUpCacheUpdating;
class KVDataManager;
class NotificationCenter;
class RequestQueueStore;
class TaskListOfflineEnvironment;
class TaskListSynchronizer;

/** What the app's task-list synchronizers are made with, besides what they read of the app. */
struct TaskListSynchronizerWiring {
    NetworkEnvironment environment;
    /** The queue's file; empty: the app's data folder. */
    QString queuePath;
    /** Where the logout request and the navigation to the module are posted. */
    NotificationCenter *notifications = nullptr;
    /** The log-book cache the follow-up writes keep in step; none: nothing to update. */
    FollowUpCacheUpdating *followUpCache = nullptr;
};

/** The offline queue, opened at the first call and kept; none when it could not be opened. */
using RequestQueueStoreOpener = std::function<std::shared_ptr<RequestQueueStore>()>;

/** The name of the first list of that id among the task lists of a day as the log-book cache holds them. */
[[nodiscard]] std::optional<QString> taskListNameIn(
    const std::optional<QJsonObject> &taskListLists, std::int64_t taskListId);

/**
 * The data manager's hold on the task-list synchronizer: it reports the unsaved-data state as the
 * manager's banner flag, lets the manager start and stop replays, and has the cached task lists reloaded
 * after a replay. Made for the server, user and store of its scope; while its scope names no user (nobody
 * signed in when the manager made it) it holds no synchronizer and takes the current user at the next
 * synchronize(). The queue is opened when the first synchronizer is made, so that is before any write is
 * kept or replayed, and a launch with nobody signed in opens no SQLite file before its first frame.
 */
class TaskListSynchronizerAdapter final : public TaskListSynchronizing {
public:
    TaskListSynchronizerAdapter(std::shared_ptr<const TaskListSynchronizerWiring> wiring,
        std::shared_ptr<TaskListOfflineEnvironment> app, RequestQueueStoreOpener openStore,
        TaskListSynchronizerScope scope, KVDataManager &manager);
    ~TaskListSynchronizerAdapter() override;

    [[nodiscard]] bool hasUnsavedData() const override;
    void synchronize() override;
    void stopSynchronization() override;

    /** The synchronizer the task-list screens send their writes through; none while nobody is signed in. */
    [[nodiscard]] TaskListSynchronizer *synchronizer() const { return m_synchronizer.get(); }

private:
    void build(const TaskListSynchronizerScope &scope);

    std::shared_ptr<const TaskListSynchronizerWiring> m_wiring;
    std::shared_ptr<TaskListOfflineEnvironment> m_app;
    RequestQueueStoreOpener m_openStore;
    TaskListSynchronizerScope m_scope;
    QPointer<KVDataManager> m_manager;
    std::unique_ptr<TaskListSynchronizer> m_synchronizer;
};

/**
 * The data manager's factory of task-list synchronizers. The queue's file is opened once, when the first
 * synchronizer for a signed-in user is made (not with the first adapter); when it cannot be opened the
 * synchronizers work without it (writes go out, failed ones cannot be kept, and the offline alert says so).
 */
[[nodiscard]] TaskListSynchronizerFactory makeTaskListSynchronizerFactory(
    TaskListSynchronizerWiring wiring, std::shared_ptr<TaskListOfflineEnvironment> app);

} // namespace kv
