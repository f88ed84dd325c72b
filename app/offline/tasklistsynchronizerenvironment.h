#pragma once

#include "mobilecore/session/appmodule.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>

namespace kv {

/** What a task-list synchronizer asks of the app and the device. The data manager's adapter gives the app's. */
class TaskListSynchronizerEnvironment {
public:
    virtual ~TaskListSynchronizerEnvironment();

    /** The name of a cached task list, for the sync message; none when the list is not cached. */
    [[nodiscard]] virtual std::optional<QString> taskListName(std::int64_t taskListId) const = 0;
    /** Reloads the cached task lists after a replay. */
    [[nodiscard]] virtual QCoro::Task<void> refreshCachedTaskLists(QList<std::int64_t> taskListIds) = 0;
    /** The module in front; the sync alert is only asked for when it is another one. */
    [[nodiscard]] virtual AppModule selectedModule() const = 0;
    [[nodiscard]] virtual QDateTime clock() const = 0;
    /** The store's zone: the sync messages name today at the store. */
    [[nodiscard]] virtual QTimeZone storeTimeZone() const = 0;
    /** The free space where the queue is kept. */
    [[nodiscard]] virtual qint64 freeDiskBytes() const = 0;
};

} // namespace kv
