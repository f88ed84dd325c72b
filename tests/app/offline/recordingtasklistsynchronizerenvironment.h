#pragma once

#include "offline/tasklistsynchronizerenvironment.h"

#include <QCoro/QCoroTask>

namespace kv::test {

/**
 * A synchronizer's environment as a test sets it up: the module in front, whether cached lists have names
 * ("List <id>"), the free disk space; the wall clock, and reloads that end at once.
 */
class RecordingTaskListSynchronizerEnvironment final : public TaskListSynchronizerEnvironment {
public:
    [[nodiscard]] std::optional<QString> taskListName(std::int64_t taskListId) const override
    {
        if (!namesLists)
            return std::nullopt;
        return QStringLiteral("List %1").arg(taskListId);
    }
    [[nodiscard]] QCoro::Task<void> refreshCachedTaskLists(QList<std::int64_t>) override { co_return; }
    [[nodiscard]] AppModule selectedModule() const override { return front; }
    [[nodiscard]] QDateTime clock() const override { return QDateTime::currentDateTimeUtc(); }
    [[nodiscard]] qint64 freeDiskBytes() const override { return freeBytes; }
    [[nodiscard]] QTimeZone storeTimeZone() const override { return QTimeZone::utc(); }

    bool namesLists = false;
    AppModule front = AppModule::notDefined;
    /** Plenty, unless a test says otherwise. */
    qint64 freeBytes = qint64(1) << 40;
};

} // namespace kv::test
