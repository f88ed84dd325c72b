#pragma once

#include "models/tasklistcontrol.h"

#include <optional>
#include <vector>

namespace kv::older {

/**
 * Turns the server's control objects into controls and back. A control object has one key, the kind's
 * name ("number", "ph", ...), whose value is the control's own object; names outside the fourteen kinds
 * (matched exactly) build nothing.
 */
class TaskListControlFactory {
public:
    TaskListControlFactory() = delete;

    /** The control of one object, with that object as its `originalJSON`; none for an empty object or an unknown kind. */
    [[nodiscard]] static TaskListControlPtr buildTaskListControlFromDictionary(const JSONObject &dictionary);
    /** The controls of a row's list, stamped with the list and row ids; none (not empty) when nothing built. */
    [[nodiscard]] static std::optional<std::vector<TaskListControlPtr>> buildTaskListControlsFromArray(
        const JSONArray &array, std::int64_t taskListId, std::int64_t taskRowId);
    /**
     * The controls as server objects again: a label exactly as received; any other control as received
     * with its current value in place of the one it was read with, so reading the result again gives
     * the same controls.
     */
    [[nodiscard]] static JSONArray restoreJSONFromArray(const std::vector<TaskListControlPtr> &controls);
};

} // namespace kv::older
