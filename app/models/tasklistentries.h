#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"
#include "models/kvdto.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** One task list of a day's overview: its counts, schedule window and completion. */
class TaskListsEntryDTO : public KVDTO {
public:
    /** One entry per element of the list, in order. */
    [[nodiscard]] static std::vector<TaskListsEntryDTO> buildTaskListsEntriesWithArray(const JSONArray &array);

    std::uint64_t taskListID = 0;
    std::optional<QString> name;
    std::uint64_t complete = 0;
    std::uint64_t incomplete = 0;
    std::uint64_t optional = 0;
    std::uint64_t attachmentCount = 0;
    std::uint64_t commentCount = 0;
    std::uint64_t followupCount = 0;
    std::optional<QString> scheduleType;
    /** Read only for a finished list: some tasks complete and none left open. */
    std::optional<Instant> completionDate;
    std::optional<Instant> dayFromTime;
    std::optional<Instant> dayToTime;
    std::optional<Instant> scheduleDate;
    std::optional<Instant> scheduleEnd;
    std::optional<Instant> instantiationDate;
    // Carried by the key map only.
    std::uint64_t employeeCount = 0;
    std::uint64_t completedOfflineCount = 0;
    bool completedOffline = false;

    /** The key map: every field under its own name, "id" for the list id; dates as milliseconds, 0 for none. */
    static const json::Fields<TaskListsEntryDTO> &jsonFields();

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/** An employee who can be picked in a task list, a to-do or a staff-journal entry. */
class TaskListEmployeeDTO : public KVDTO {
public:
    /** One employee per {"employee": {...}} element; an element without it gives an employee with the defaults. */
    [[nodiscard]] static std::vector<TaskListEmployeeDTO> buildTaskListEmployeesWithJSONArray(const JSONArray &array);
    /** The same for JSON bytes; bytes that are no JSON list give an empty list. */
    [[nodiscard]] static std::vector<TaskListEmployeeDTO> buildTaskListEmployeesWithJSONData(QByteArrayView data);

    std::uint64_t employeeID = 0;
    /** 0 inactive, -1 terminated, anything else active. */
    std::int64_t active = 0;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    bool optional = false;
    bool visible = false;

    /** The non-empty names joined by one space. */
    [[nodiscard]] QString fullName() const;
    /** The full name, marked " [T]" for a terminated and " [I]" for an inactive employee. */
    [[nodiscard]] QString chooserItemText() const;

    /** Employees are the same person when their ids are. */
    bool operator==(const TaskListEmployeeDTO &other) const { return employeeID == other.employeeID; }

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/** The follow-up state of one task of a list. */
class TaskListTaskMetaDTO : public KVDTO {
public:
    /** A meta with that task id and nothing else. */
    [[nodiscard]] static TaskListTaskMetaDTO initWithID(std::uint64_t taskID);
    /** A meta of the JSON object in the bytes; throws MappingError for bytes that are no JSON object. */
    [[nodiscard]] static TaskListTaskMetaDTO initWithJSONData(QByteArrayView data);

    std::uint64_t taskID = 0;
    std::uint64_t followupID = 0;
    std::optional<QString> followupStatus;

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

} // namespace kv::older
