#pragma once

#include "foundation/instant.h"
#include "models/tasklistcontrol.h"
#include "models/tasklistentries.h"
#include "models/tasklistrows.h"
#include "tldecimal.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

namespace older {
class TaskListCalculatedControlDTO;
class TaskListNumberControlDTO;
} // namespace older

/** Where a task row stands: "Optional" without required controls, else "Complete" or "Incomplete". */
enum class TaskRowStatus { optional, complete, incomplete };

/** A task row's completion, recomputed by `calculateCompletion`. */
struct TaskRowCompletion {
    unsigned completedCount = 0;
    unsigned notCompletedCount = 0;
    TaskRowStatus status = TaskRowStatus::optional;
};

/** The follow-up state of a task row as the list's meta records give it. */
struct TaskRowFollowUpMark {
    std::uint64_t followUpID = 0;
    /** 2 is "Complete". */
    unsigned status = 0;
};

/** A section of a task list: the header or subheader row that opens it (none before the first) and its rows. */
struct TaskListSection {
    older::TaskListRowPtr sectionHeader;
    std::vector<older::TaskListRowPtr> sectionRows;
};

/**
 * One task list as the screens work on it: its rows read from the log-book cache's JSON (the rows alone,
 * or an object with "rows", "name" and "taskMeta"), the spreadsheet names of its number and calculated
 * controls, each task row's completion and follow-up mark, and the comments and photos counted per row.
 */
class TaskListDTO {
public:
    /** None when the JSON holds no rows. */
    [[nodiscard]] static std::shared_ptr<TaskListDTO> fromCachedJSON(std::uint64_t taskListId, const QJsonValue &json);

    [[nodiscard]] std::vector<std::shared_ptr<older::TaskListTaskRowDTO>> taskRows() const;
    [[nodiscard]] std::shared_ptr<older::TaskListTaskRowDTO> taskRowWithID(std::uint64_t rowId) const;
    [[nodiscard]] std::vector<std::shared_ptr<older::TaskListCalculatedControlDTO>> calculatedControls() const;
    /**
     * Every number control of every task row under its spreadsheet name, with its value or 0 when empty.
     * Calculated controls add theirs as they are solved.
     */
    [[nodiscard]] QHash<QString, TLDecimal> variableControls() const;

    /**
     * Recomputes a task row's completion; `changeDate` lets its completion date move to `now` when a
     * changed required control (or a ticked not-applicable box) completes it.
     */
    TaskRowCompletion calculateCompletion(older::TaskListTaskRowDTO &row, bool changeDate, Instant now);
    [[nodiscard]] TaskRowCompletion completion(std::uint64_t rowId) const;
    [[nodiscard]] std::optional<TaskRowFollowUpMark> followUpOfTask(std::uint64_t taskID) const;
    void setFollowUpOfTask(std::uint64_t taskID, std::optional<TaskRowFollowUpMark> mark);
    /** A task row's employee control names the user. */
    [[nodiscard]] bool hasEmployeeControlAssignedTo(std::int64_t userId) const;

    /** The spreadsheet name of a control in a column (1-based) of the row at a position (1-based); none beyond "Z". */
    [[nodiscard]] static std::optional<QString> variableName(std::int64_t columnNumber, std::size_t rowPosition);

    std::uint64_t taskListId = 0;
    std::optional<QString> name;
    /** The grid's columns: "columnCount", or the highest column a control or label sits in. */
    int columnCount = 0;
    /** Each column's share of the grid's width in percent ("columnWidths"); what is left is one more column. */
    std::vector<int> columnWidths;
    std::vector<older::TaskListRowPtr> rows;
    /** List comments, the server's and those added on the device. */
    unsigned commentCount = 0;
    /** The list's comments as the server sent them, with the list and in its supplement. */
    QJsonArray comments;
    /** Per task row id: its comments and photos, the server's and the device's. */
    std::map<std::uint64_t, unsigned> rowCommentCounts;
    std::map<std::uint64_t, unsigned> rowPhotoCounts;

private:
    std::map<std::uint64_t, TaskRowCompletion> m_completions;
    std::map<std::uint64_t, TaskRowFollowUpMark> m_followUps;
};

} // namespace kv
