#pragma once

// How a follow-up's change reaches the synchronizer: one write of a kind, never waiting for the server.

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>

namespace kv {

struct TaskListFollowUp;
class TaskListModel;
class TaskListSynchronizer;

/** What a follow-up write asks of the synchronizer. */
enum class FollowUpWriteKind { status, update, create, remove };

/**
 * Sends one follow-up write. A failed one is kept by the synchronizer and replayed later; a creation the
 * server answered gives the listed follow-up its id. `creationEnded`, when given, is called once the write
 * has ended either way (at once when there is no synchronizer).
 */
QCoro::Task<void> sendFollowUpWrite(QPointer<TaskListSynchronizer> synchronizer, FollowUpWriteKind kind,
    std::shared_ptr<TaskListFollowUp> followUp, QPointer<TaskListModel> model,
    std::function<void(const TaskListFollowUp &)> creationEnded = {});

} // namespace kv
