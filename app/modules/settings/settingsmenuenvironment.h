#pragma once

namespace kv {

class TaskListSynchronizing;
struct Alert;

/** What the settings root menu asks of the app: the task lists' pending writes and its window-wide alerts. */
class SettingsMenuEnvironment {
public:
    virtual ~SettingsMenuEnvironment();

    /** The task-list synchronizer when the task-list module is enabled; none otherwise. */
    [[nodiscard]] virtual TaskListSynchronizing *taskListSynchronizer() = 0;
    /** Shows the log-out question over the whole window; false: the app cannot, and the menu shows it itself. */
    virtual bool presentAlert(const Alert &alert) = 0;
};

} // namespace kv
