/*
 * Ties the setup types of the two journals to their JSON keys and works out the display names of
 * staff-journal topics, actions and types. Each jsonFields() describes its own type, and a setup's
 * table reaches the nested ones through its modules or types. The localizedValue() methods leave
 * the stored name as the server's term and look up its translation on each call. The employee list
 * is in no table: it arrives through its setter, which puts it in chooser order.
 */
#include "models/storelogsetups.h"

#include "models/mappedfields.h"
#include "models/storelogsmodel.h"

#include <algorithm>

namespace kv::older {

const json::Fields<DailyLogSubjectDTO> &DailyLogSubjectDTO::jsonFields()
{
    using T = DailyLogSubjectDTO;
    // Built on the first call and kept for the life of the program, so callers may hold on to the
    // returned reference. The same holds for the other tables here.
    static const json::Fields<T> fields(
        "DailyLogSubjectDTO", {json::optional("id", &T::subjectId), json::optional("name", &T::name)});
    return fields;
}

const json::Fields<DailyLogIssueDTO> &DailyLogIssueDTO::jsonFields()
{
    using T = DailyLogIssueDTO;
    static const json::Fields<T> fields(
        "DailyLogIssueDTO", {json::optional("id", &T::issueId), json::optional("name", &T::name)});
    return fields;
}

const json::Fields<DailyLogModuleDTO> &DailyLogModuleDTO::jsonFields()
{
    using T = DailyLogModuleDTO;
    // The elements of "subjects" and "issues" have field tables of their own, so a key added to
    // either belongs there and not here.
    static const json::Fields<T> fields("DailyLogModuleDTO",
        {json::optional("id", &T::setupId), json::optional("name", &T::name), json::optional("active", &T::active),
            json::optional("subjects", &T::subjects), json::optional("issues", &T::issues)});
    return fields;
}

// With canTranslate off the name comes back as stored. With it on, a name that is not among the
// translatable terms still comes back unchanged, and an absent name stays absent.
std::optional<QString> StaffJournalTopicDTO::localizedValue() const
{
    return KVQTLStoreLogsModel::translateValue(name, KVQTLStoreLogsModel::localizationDataSource(), canTranslate);
}

const json::Fields<StaffJournalTopicDTO> &StaffJournalTopicDTO::jsonFields()
{
    using T = StaffJournalTopicDTO;
    static const json::Fields<T> fields("StaffJournalTopicDTO",
        {json::optional("id", &T::topicId), json::optional("name", &T::name),
            json::optional("canTranslate", &T::canTranslate)});
    return fields;
}

std::optional<QString> StaffJournalActionDTO::localizedValue() const
{
    return KVQTLStoreLogsModel::translateValue(name, KVQTLStoreLogsModel::localizationDataSource(), canTranslate);
}

const json::Fields<StaffJournalActionDTO> &StaffJournalActionDTO::jsonFields()
{
    using T = StaffJournalActionDTO;
    static const json::Fields<T> fields("StaffJournalActionDTO",
        {json::optional("id", &T::actionId), json::optional("name", &T::name),
            json::optional("canTranslate", &T::canTranslate)});
    return fields;
}

std::optional<QString> StaffJournalTypeDTO::localizedValue() const
{
    // A type has no flag of its own, so it borrows one, and a type without topics and actions
    // keeps its name untranslated.
    bool canTranslate = false;
    // Topics take precedence even when their flag is off: with a first topic of false and a first
    // action of true the result is false, and the actions are not consulted.
    if (!topics.empty())
        canTranslate = topics.front().canTranslate;
    else if (!actions.empty())
        canTranslate = actions.front().canTranslate;
    return KVQTLStoreLogsModel::translateValue(name, KVQTLStoreLogsModel::localizationDataSource(), canTranslate);
}

const json::Fields<StaffJournalTypeDTO> &StaffJournalTypeDTO::jsonFields()
{
    using T = StaffJournalTypeDTO;
    static const json::Fields<T> fields("StaffJournalTypeDTO",
        {json::optional("id", &T::typeId), json::optional("ordinal", &T::ordinal), json::optional("name", &T::name),
            json::optional("topics", &T::topics), json::optional("actions", &T::actions)});
    return fields;
}

const json::Fields<DailyLogSetupDTO> &DailyLogSetupDTO::jsonFields()
{
    using T = DailyLogSetupDTO;
    using B = StoreLogsSetupDTO;
    // The business-day fields are declared in the base, so their member pointers go through
    // inherited<T> to fit a table of the derived type.
    static const json::Fields<T> fields("DailyLogSetupDTO",
        {json::optional("businessHour", inherited<T>(&B::businessHour)),
            json::optional("businessMinute", inherited<T>(&B::businessMinute)),
            json::optional("supportBusinessHours", inherited<T>(&B::supportBusinessHours)),
            json::optional("modules", &T::modules)});
    return fields;
}

void StaffJournalSetupDTO::setKvqtlEmployees(std::vector<TaskListEmployeeDTO> employees)
{
    std::stable_sort(employees.begin(), employees.end(), [](const auto &a, const auto &b) {
        // Two employees with different `active` values are decided here, and names count only
        // within one group: "bob" (1), "Al" (0) and "Ann" (1) end up as Ann, bob, Al.
        if (a.active != b.active)
            return a.active > b.active;
        return a.fullName().compare(b.fullName(), Qt::CaseInsensitive) < 0;
    });
    // This replaces the whole list, so references to elements got earlier through kvqtlEmployees()
    // no longer hold.
    m_kvqtlEmployees = std::move(employees);
}

const json::Fields<StaffJournalSetupDTO> &StaffJournalSetupDTO::jsonFields()
{
    using T = StaffJournalSetupDTO;
    using B = StoreLogsSetupDTO;
    // The employees are left out, so they have to be set separately from reading this JSON.
    static const json::Fields<T> fields("StaffJournalSetupDTO",
        {json::optional("businessHour", inherited<T>(&B::businessHour)),
            json::optional("businessMinute", inherited<T>(&B::businessMinute)),
            json::optional("supportBusinessHours", inherited<T>(&B::supportBusinessHours)),
            json::optional("types", &T::types)});
    return fields;
}

} // namespace kv::older
