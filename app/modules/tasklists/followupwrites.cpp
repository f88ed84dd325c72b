/*
 * Passes one follow-up change to the synchronizer call that matches its kind, waits for it to end,
 * and then reports back through the callback. Exceptions from the write end here, so a caller may
 * drop the returned task.
 */
#include "followupwrites.h"

#include "tasklistmodel.h"
#include "tasklistslog.h"

#include "offline/tasklistitems.h"
#include "offline/tasklistsynchronizer.h"

namespace kv {

// The parameters are taken by value because the coroutine can outlive its caller's locals while it
// is suspended.
QCoro::Task<void> sendFollowUpWrite(QPointer<TaskListSynchronizer> synchronizer, FollowUpWriteKind kind,
    std::shared_ptr<TaskListFollowUp> followUp, QPointer<TaskListModel> model,
    std::function<void(const TaskListFollowUp &)> creationEnded)
{
    if (!synchronizer) {
        if (creationEnded)
            creationEnded(*followUp);
        co_return;
    }
    try {
        switch (kind) {
        case FollowUpWriteKind::status: {
            auto write = synchronizer->updateStatus(followUp);
            co_await std::move(write);
            break;
        }
        case FollowUpWriteKind::update: {
            auto write = synchronizer->update(followUp);
            co_await std::move(write);
            break;
        }
        case FollowUpWriteKind::create: {
            auto write = synchronizer->create(followUp);
            const bool created = co_await std::move(write);
            // The model is tested after the wait because it may have been destroyed meanwhile; its
            // QPointer is then null. An id of 0 means there is nothing to pass on.
            if (created && model && followUp->followUpID != 0)
                model->followUpCreated(*followUp);
            break;
        }
        case FollowUpWriteKind::remove: {
            auto write = synchronizer->deleteFollowUp(followUp);
            co_await std::move(write);
            break;
        }
        }
    } catch (...) {
        qCInfo(lcTaskLists) << "A follow-up write waits in the offline queue";
    }
    // This sits after the catch so that it runs after failures too, and for whichever kind was
    // sent.
    if (creationEnded)
        creationEnded(*followUp);
}

} // namespace kv
