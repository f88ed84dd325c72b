#pragma once

#include "tasklistsummary.h"

#include "foundation/dateformatter.h"
#include "foundation/kvdatetimeformatter.h"

#include <QString>

namespace kv {

class TaskListModel;

namespace older {
class TaskListsEntryDTO;
} // namespace older

/** Makes task-list summaries in the store's zone; its formatters are made once. */
class TaskListSummaryTexts {
public:
    explicit TaskListSummaryTexts(const QString &storeTimeZone);

    /** The entry as it stands (its counts are not recomputed here); no comment mark. */
    [[nodiscard]] TaskListSummary summaryOf(const older::TaskListsEntryDTO &entry, const TaskListModel &model) const;

private:
    KVDateTimeFormatter m_dayTime;
    KVDateTimeFormatter m_longDate;
    KVDateTimeFormatter m_completedAt;
    DateFormatter m_dayPrefix;
};

} // namespace kv
