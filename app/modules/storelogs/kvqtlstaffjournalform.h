#pragma once

#include "foundation/instant.h"
#include "models/storelogjournals.h"
#include "models/storelogsetups.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

/**
 * What the staff-journal form holds while an entry about one employee is written: the employee, the
 * evaluation type with its topic and action from the store's staff-journal setup, the priority and the
 * message. Choosing a type fills its first topic and action and sets the priority back to "Low"; Save
 * waits for an employee, a type, a topic and a message. An edit keeps the entry's creation date.
 */
class KVQTLStaffJournalForm {
public:
    KVQTLStaffJournalForm(older::StaffJournalSetupDTO setup, Instant startDate);
    /** An edit of `entry`; none when its employee, type, topic or action is not in the setup. */
    [[nodiscard]] static std::optional<KVQTLStaffJournalForm> forEdit(
        older::StaffJournalSetupDTO setup, const older::StaffJournalEntryDTO &entry);

    [[nodiscard]] bool isEditMode() const { return m_editMode; }
    [[nodiscard]] QStringList employeeNames() const;
    [[nodiscard]] QStringList typeNames() const;
    [[nodiscard]] QStringList topicNames() const;
    [[nodiscard]] QStringList actionNames() const;
    [[nodiscard]] bool employeeChosen() const { return m_employee.has_value(); }
    [[nodiscard]] bool typeChosen() const { return m_type.has_value(); }

    void chooseEmployee(int index);
    void chooseType(int index);
    void chooseTopic(int index);
    void chooseAction(int index);
    void choosePriority(int index);
    /** A new entry's business day; an edited entry keeps its own. */
    void chooseDate(Instant day);
    /** Refused (false, nothing kept) beyond the message limit. */
    bool setMessage(const QString &message);

    [[nodiscard]] bool canSave() const;
    [[nodiscard]] const older::StaffJournalEntryDTO &entry() const { return m_entry; }
    /**
     * The entry to send: with its author, off the roster, and created on the day of `now` at 12:00 on the
     * device's calendar, a new entry and an edited one alike.
     */
    [[nodiscard]] older::StaffJournalEntryDTO entryToSend(const QString &author, Instant now) const;
    /** From now on the form edits the entry the server saved (its id and days), keeping what was chosen. */
    void keepSaved(const older::StaffJournalEntryDTO &saved);

private:
    older::StaffJournalSetupDTO m_setup;
    bool m_editMode = false;
    // A type that left its topic or action empty holds Save off until the message changes again.
    bool m_choiceLeftEmpty = false;
    std::optional<std::size_t> m_employee;
    std::optional<std::size_t> m_type;
    older::StaffJournalEntryDTO m_entry;
};

} // namespace kv
