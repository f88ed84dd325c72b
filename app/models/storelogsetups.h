#pragma once

#include "dto/coding/json.h"
#include "models/tasklistentries.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** A subject a daily-log entry can be filed under. */
struct DailyLogSubjectDTO {
    std::optional<std::int64_t> subjectId;
    std::optional<QString> name;

    /** The text choosers show: the name. */
    [[nodiscard]] QString chooserItemText() const { return name.value_or(QString()); }

    static const json::Fields<DailyLogSubjectDTO> &jsonFields();
};

/** An issue a daily-log entry can report. */
struct DailyLogIssueDTO {
    std::optional<std::int64_t> issueId;
    std::optional<QString> name;

    static const json::Fields<DailyLogIssueDTO> &jsonFields();
};

/** A module of the daily-log setup with its subjects and issues. */
struct DailyLogModuleDTO {
    std::optional<std::int64_t> setupId;
    std::optional<QString> name;
    bool active = false;
    std::vector<DailyLogSubjectDTO> subjects;
    std::vector<DailyLogIssueDTO> issues;

    static const json::Fields<DailyLogModuleDTO> &jsonFields();
};

/** A topic of a staff-journal type; its name is translated when the server allows it. */
struct StaffJournalTopicDTO {
    std::optional<std::int64_t> topicId;
    std::optional<QString> name;
    bool canTranslate = false;

    [[nodiscard]] std::optional<QString> localizedValue() const;

    static const json::Fields<StaffJournalTopicDTO> &jsonFields();
};

/** An action of a staff-journal type; its name is translated when the server allows it. */
struct StaffJournalActionDTO {
    std::optional<std::int64_t> actionId;
    std::optional<QString> name;
    bool canTranslate = false;

    [[nodiscard]] std::optional<QString> localizedValue() const;

    static const json::Fields<StaffJournalActionDTO> &jsonFields();
};

/** A staff-journal entry type (an evaluation kind) with its topics and actions. */
struct StaffJournalTypeDTO {
    std::optional<std::int64_t> typeId;
    std::optional<std::int64_t> ordinal;
    std::optional<QString> name;
    std::vector<StaffJournalTopicDTO> topics;
    std::vector<StaffJournalActionDTO> actions;

    /** The name, translated when the first topic (or, without topics, the first action) allows it. */
    [[nodiscard]] std::optional<QString> localizedValue() const;

    static const json::Fields<StaffJournalTypeDTO> &jsonFields();
};

/** What the two journal setups share: the store's business day start. */
struct StoreLogsSetupDTO {
    std::uint64_t businessHour = 0;
    std::uint64_t businessMinute = 0;
    bool supportBusinessHours = false;
};

/** The daily log's setup: its modules. */
struct DailyLogSetupDTO : StoreLogsSetupDTO {
    std::vector<DailyLogModuleDTO> modules;

    static const json::Fields<DailyLogSetupDTO> &jsonFields();
};

/** The staff journal's setup: its entry types, and the employees who can be written about. */
class StaffJournalSetupDTO : public StoreLogsSetupDTO {
public:
    std::vector<StaffJournalTypeDTO> types;

    [[nodiscard]] const std::vector<TaskListEmployeeDTO> &kvqtlEmployees() const { return m_kvqtlEmployees; }
    /**
     * Keeps the employees sorted for the chooser: active before inactive before terminated (greater
     * `active` first), then by full name ignoring case; the order of equal ones is kept.
     */
    void setKvqtlEmployees(std::vector<TaskListEmployeeDTO> employees);

    static const json::Fields<StaffJournalSetupDTO> &jsonFields();

private:
    std::vector<TaskListEmployeeDTO> m_kvqtlEmployees;
};

} // namespace kv::older
