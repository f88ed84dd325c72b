#pragma once

#include "foundation/instant.h"
#include "models/kvdto.h"
#include "models/tasklistcontrol.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv::older {

class TaskListLabelControlDTO;
class TaskListRowDTO;
using TaskListRowPtr = std::shared_ptr<TaskListRowDTO>;

/**
 * A line of the task-list grid. A row object has one key, the row's kind ("header", "subheader",
 * "instruction", "spacer", "taskRow", "hidden"), whose value is the row's own object.
 */
class TaskListRowDTO : public KVDTO {
public:
    /** The rows of a list, in order, leaving out objects that build none. */
    [[nodiscard]] static std::vector<TaskListRowPtr> buildTaskListRowsWithArray(
        const JSONArray &array, std::uint64_t taskListId);
    /** The row of one object, keeping that object as its `originalJSON`; none for an empty object or an unknown kind. */
    [[nodiscard]] static TaskListRowPtr buildTaskListRowFromDictionary(
        const JSONObject &dictionary, std::uint64_t taskListId);
    /** The rows exactly as received. */
    [[nodiscard]] static JSONArray buildOriginalJSONWithArray(const std::vector<TaskListRowPtr> &rows);

    virtual void cleanDirtyControls() {}
    [[nodiscard]] virtual bool hasDirtyControls() const { return false; }
    /** The save body; none for rows that save nothing. */
    [[nodiscard]] virtual std::optional<JSONObject> JSONDictionary() const { return std::nullopt; }

    std::uint64_t rowId = 0;
    QString rowType;
    std::uint64_t taskListId = 0;
    JSONObject originalJSON;

protected:
    /** Reads "id". */
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/** An instruction line, or a spacer: "text". */
class TaskListInstructionRowDTO : public TaskListRowDTO {
public:
    TaskListInstructionRowDTO();
    std::optional<QString> text;

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/** A header or sub-header: "heading" and the labels of its columns ("labels"). */
class TaskListHeaderRowDTO : public TaskListRowDTO {
public:
    TaskListHeaderRowDTO();
    std::optional<QString> heading;
    std::vector<std::shared_ptr<TaskListLabelControlDTO>> labels;

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/** A row the list keeps but does not show. */
class TaskListHiddenRowDTO : public TaskListRowDTO {
public:
    TaskListHiddenRowDTO();
};

/** A row of tasks: "taskId", its controls ("controls") and its completion. */
class TaskListTaskRowDTO : public TaskListRowDTO {
public:
    TaskListTaskRowDTO();

    void cleanDirtyControls() override;
    [[nodiscard]] bool hasDirtyControls() const override;
    /** {"id": task id, "controlValues": each changed control's value, "completionDate" when set}; none when nothing changed. */
    [[nodiscard]] std::optional<JSONObject> JSONDictionary() const override;
    /** The row as a server object again, its controls restored with their current values. */
    [[nodiscard]] JSONObject restoredJSON() const;
    /** The first not-applicable box that is ticked; null when none is. */
    [[nodiscard]] TaskListControlPtr selectedNAControl() const;

    std::uint64_t taskID = 0;
    std::optional<Instant> completionDate;
    bool completedOffline = false;
    std::vector<TaskListControlPtr> controls;

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

} // namespace kv::older
