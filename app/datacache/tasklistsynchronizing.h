#pragma once

#include "mobilecore/session/appmodule.h"

#include <QString>

#include <functional>
#include <memory>

namespace kv {

class KVDataManager;

/**
 * What the data manager needs of the offline task-list synchronizer. The synchronizer tells the manager
 * when its unsaved-data state changes (KVDataManager::setShowNoNetworkConnectionBanner, from any thread)
 * and, after it has sent stored writes, asks it to reload the cached task lists
 * (KVDataManager::refreshCachedTaskList).
 */
class TaskListSynchronizing {
public:
    virtual ~TaskListSynchronizing();

    /** True while writes made offline wait to be sent. */
    [[nodiscard]] virtual bool hasUnsavedData() const = 0;
    /** Sends the stored writes now (when the network allows). */
    virtual void synchronize() = 0;
    /** Stops sending; the stored writes are being dropped with the offline state. */
    virtual void stopSynchronization() = 0;
};

/** Whom a synchronizer works for: it is made again when any of these change (a purge of everything). */
struct TaskListSynchronizerScope {
    QString baseURL;
    QString employeeId;
    QString storeId;
    AppModule module = AppModule::taskList;
};

/** Makes the synchronizer of a scope; the manager owns what it returns. None: no offline queue. */
using TaskListSynchronizerFactory
    = std::function<std::unique_ptr<TaskListSynchronizing>(const TaskListSynchronizerScope &, KVDataManager &)>;

} // namespace kv
